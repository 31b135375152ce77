// The statistics report: the one product of both programs, and the merger's input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dos/output_sink.h"
#include "report/report_columns.h"
#include "report/report_options.h"
#include "report/report_rows.h"
#include "stats/exclude_list.h"
#include "stats/file_table.h"

// Each label of a number ends in the last column of its field.
inline constexpr char REPORT_HEADER[] = "Name     Ext    Exec   SR-Rqst SR-Pfrm  SR-Pct   SW-Rqst SW-Pfrm  SW-Pct\n";
static_assert(sizeof REPORT_HEADER == ROW_WIDTH + 2);

// Room for the name column of any table name: an 8.3 name gives at most 12 characters,
// a 12-character name that is not 8.3 at most 20 (9 for the padded name part and 11).
inline constexpr std::size_t NAME_COLUMN_SIZE = NAME_PART_WIDTH + (DOS_NAME_LENGTH_MAX - 1) + 1;

// Writes the name column text of `name` into `destination`: the name part in lower case
// padded with blanks to 9 characters, then the extension in lower case, without the '.';
// a byte that may not be printed as it is (make_printable_name) as '?'.
void format_name(char (&destination)[NAME_COLUMN_SIZE], const char* name);

// The report's CSV header, which also marks a file that vep must not read as a table:
// "name,extension,exec,sr_requested,sr_performed,sr_percent,sw_requested,sw_performed,sw_percent".
std::string report_csv_header();

// Writes the report of `rows` in the format the options ask for: the table (the header,
// one row per entry, with --total the total row; nothing after the last row), CSV (the
// header, the rows, with --total a last line named *total), JSON (one object on one line:
// "program", "version", for vek "records", "files", "rows" with the CSV's keys and "total"
// always), the SVG chart or the HTML page (the chart, then every row as a table with the
// total).
void write_report(const ReportRows& rows, const ReportOptions& options, const ReportSource& source, OutputSink& output);

// The table of every entry in slot order, passing over empty slots, entries marked
// temporary and entries that `excludes` matches: the report without options.
void print_report(const FileTable& table, const ExcludeList& excludes, OutputSink& output);

// "N% of intended max number of files used\n\n" for `file_count` entries, one decimal.
std::string capacity_line(std::uint16_t file_count);
