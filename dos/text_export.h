// DOS names as text for today's tools: the bytes as the characters a DOS screen shows
// (code page 437) in UTF-8, and the quoting of CSV fields, JSON strings and XML text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Which bytes become the characters of code page 437: those of 80h-FFh always, and with
// `control_glyphs` the control bytes 01h-1Fh and 7Fh too (as a DOS screen draws them:
// a smiling face for 01h, a house for 7Fh). Other bytes stay as they are; 00h, which
// no name holds, too.
enum class Glyphs { high, high_and_control };

// Appends `text` to `out` as UTF-8, every byte chosen by `glyphs` as its code page 437
// character.
void append_cp437_utf8(std::string& out, std::string_view text, Glyphs glyphs = Glyphs::high);

// Numbers appended to a growing text: the decimal digits, and the sign of a change ("+0",
// "-4") or its plain form ("0", "-4").
void append_decimal(std::string& out, std::uint64_t value);
void append_change(std::string& out, std::int64_t value);
void append_plain_signed(std::string& out, std::int64_t value);

// Appends one CSV field (RFC 4180): quoted, with every quote doubled, where it holds a
// comma, a quote, a CR, an LF or any byte below 20h, and only then. Bytes 80h-FFh become
// their code page 437 characters in UTF-8; control bytes are kept as they are.
void append_csv_field(std::string& out, std::string_view text);

// Appends a JSON string, quotes included: bytes 80h-FFh as their code page 437 characters
// in UTF-8, a quote and a backslash escaped with a backslash, a byte below 20h as \u00XX.
void append_json_string(std::string& out, std::string_view text);

// Appends a text of this machine (a file name from the command line) as a JSON string,
// quotes included: well-formed UTF-8 as it is, a quote and a backslash escaped with a
// backslash, a character below 20h as \u00XX, and U+FFFD for every maximal ill-formed
// subpart of UTF-8, so that the document is valid UTF-8 whatever the bytes.
void append_json_host_string(std::string& out, std::string_view text);

// Appends a text of this machine (a file name from the command line, a title made of
// them) as XML or HTML text that is well-formed whatever the bytes: well-formed UTF-8 as
// it is, <, >, &, the quote and the apostrophe escaped as their character references, and
// U+FFFD for every character that XML forbids (the C0 controls but TAB, LF and CR, U+FFFE,
// U+FFFF) and for every maximal ill-formed subpart of UTF-8, as Unicode recommends.
void append_xml_host_text(std::string& out, std::string_view text);
