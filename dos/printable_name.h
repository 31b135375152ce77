// A file name as the text forms print it: without the bytes that a terminal or the
// report's own reader would take for something other than a character of the name.
#pragma once

#include <cstddef>
#include <string>

// What stands in a printed name for a byte that may not be printed as it is.
inline constexpr char NAME_BYTE_STAND_IN = '?';

// A log's name may hold any byte but 00h. None of these is one that DOS allows in a file
// name, and each would do harm where the name is printed as it is: the control bytes
// 01h-1Fh (an LF splits a report's row, a Ctrl-Z ends the report for its reader, an ESC
// starts a terminal's command), the blank (the reader splits a row's words at it), 7Fh,
// and '*', which would let a file pass for the total row.
constexpr bool is_unprintable_name_byte(unsigned char byte) { return byte < 0x21 || byte == 0x7F || byte == '*'; }

// Replaces, in the `size` bytes at `text`, every unprintable name byte by the stand-in,
// and so every byte C2h that 80h-9Fh follows: a terminal reading UTF-8 takes the pair for
// one of the controls U+0080-U+009F, which start commands as ESC does. `next` is the byte
// printed right after the text (0 for a blank, a digit or the line end, which make no such
// pair). Every other byte stays as it is.
void make_printable_name(char* text, std::size_t size, char next = '\0');
void make_printable_name(std::string& text);

// Replaces every '*' of `text` by the stand-in: the forms that keep a name's exact bytes
// (CSV, JSON, the chart and the page) still give no file the total row's name.
void replace_total_mark(std::string& text);
