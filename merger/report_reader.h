// Reading a printed report back: the rows of `vek` and `vep` reports, added into a table.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "dos/byte_source.h"
#include "merger/row_columns.h"
#include "run/message_stream.h"
#include "stats/file_table.h"

enum class LineKind { not_a_row, header, row, malformed_row, total_row };

// Classifies one line (or 127-character piece) of a report and, for a row, reads it.
// First of all, a line whose name field is *total with no extension (columns 1-11 hold
// "*total" and blanks) is the total row of --total: a row that adds nothing. The header
// has "Exec" in columns 17-20. Any other line is a row when columns 38 and 56
// hold digits. A row of exactly 72 characters (its newline not counted) is read by its
// fixed columns, where a value that fills its field still stands apart; a row of any other
// width, pushed out of its columns, is read as blank-separated words: the name, the
// extension when column 10 holds one, and the seven numbers. A row whose fields do not
// all read as numbers that fit them (by words: a column filled to its edge joins two
// numbers) is malformed: reading it would misplace figures. So is a line that fails the
// column tests but is 72 characters or longer, ends in a digit and holds only digits and
// blanks in its last 60 characters: a row pushed out of its columns (by a name that is not
// 8.3, a value wider than its column, or a digit a column off). Any other line that fails
// the tests is not a row and is skipped without a word.
LineKind read_report_line(std::string_view line, ReportRow& row);

// Adds every row of the report text in `source` into `table`; a malformed row is
// skipped with "vep: NAME line N: not a well-formed report row, skipped\n". A text in
// which neither the header nor a row was found adds nothing and, once read, gets
// "vep: NAME holds no report, nothing merged from it\n"; so does a report written as CSV
// (its first line is the CSV header), JSON (its first byte is "{"), a chart (its XML
// declaration) or a page (its doctype), whose title may hold a name given on the command
// line, and so does a compare
// written as CSV (its first line is the compare's CSV header), which is not read further:
// a CSV row could pass for a table row. Returns true when every row was added: false
// after a malformed row or a text that holds no report, which the merge's exit status
// then tells. A read error throws ReadError.
bool read_report(ByteSource& source, const std::string& file_name, FileTable& table, MessageStream& messages);

// Opens the report file, writes "vep: reading NAME\n" and reads it; returns as
// read_report does. A file that cannot be opened stops the program with status 1 and
// "vep: can't open file NAME\n".
bool read_report_file(const std::string& file_name, FileTable& table, MessageStream& messages);
