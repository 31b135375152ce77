// What every output of the programs must be, whatever the log or the reports held: the
// checks that the fuzz targets of the views and the compare put each output through. A
// failed check writes what failed on standard error and aborts, which libFuzzer reports as
// a finding with its input.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// Aborts with `what` (and the output it was found in, escaped) when `holds` is false.
void require(bool holds, const char* what, std::string_view output = {});

// Well-formed UTF-8 only: shortest forms, no surrogates, nothing past U+10FFFF.
void require_utf8(std::string_view text, const char* what);

// The forms that a person reads on a terminal or vep reads back (vek's table, the raw
// listing, vep's table, the compare's text): no byte below 20h but LF, no 7Fh, and no C2h
// followed by 80h-9Fh, which a UTF-8 terminal takes for a C1 control.
void require_terminal_text(std::string_view text, const char* what);

// A parsed JSON value: the one document of a JSON output.
struct JsonValue {
  enum class Kind { null, boolean, number, string, array, object };
  Kind kind = Kind::null;
  std::string text;               // a string's value in UTF-8, a number's literal
  std::vector<JsonValue> items;   // an array's values, or an object's
  std::vector<std::string> keys;  // an object's keys, in the order of its values

  // The member named `key`, or null.
  const JsonValue* member(std::string_view key) const;
};

// Parses `text` as one JSON document (RFC 8259, UTF-8, whitespace around it) or aborts.
JsonValue parse_json(std::string_view text, const char* what);

// Parses `text` as RFC 4180 CSV with LF line ends, every record ended by LF, or aborts: a
// record with another number of fields than the header, a bare quote or CR, a control
// byte outside quotes. Returns the records, the header first.
std::vector<std::vector<std::string>> parse_csv(std::string_view text, const char* what);

// Which markup a view is: the SVG picture (XML declaration, one <svg>) or the page
// (doctype, one <html> that holds the picture inline).
enum class Markup { svg, html };

// Checks that `text` is well-formed XML of the program's own elements and attributes
// only: no script, no event attribute, no link or reference outside the document, only the
// references that XML defines, and characters that XML allows. Returns the names
// it shows for files: the label of every chart band and the name and extension cells of
// the page's table body.
std::vector<std::string> check_markup(std::string_view text, Markup markup, const char* what);

// Aborts unless vep's report reader, given `text` as a report, adds no row from it.
void require_nothing_merged(std::string_view text, const char* what);

// The lines of `text` without their LF, and the blank-separated words of a line.
std::vector<std::string_view> lines_of(std::string_view text);
std::vector<std::string> words_of(std::string_view line);

// A name byte that the text forms write as '?': below 21h, 7Fh and '*', which no DOS name
// holds; C2h may be one too, where 80h-9Fh follows it.
bool is_replaced_name_byte(unsigned char byte);
