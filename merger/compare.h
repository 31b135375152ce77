// Two reports side by side: the performed sectors of every file in an old and a new report,
// and what changed.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "dos/output_sink.h"
#include "stats/exclude_list.h"
#include "stats/file_table.h"
#include "stats/report_options.h"

// The text header of the compare; its columns are described in stats/report_columns.h.
extern const char COMPARE_HEADER[];
// The name of the text's total row: not "*total", which vep skips as a report's total row
// and counts as a report.
inline constexpr char COMPARE_TOTAL_NAME[] = "*totals";
inline constexpr char COMPARE_CSV_HEADER[] =
    "name,extension,old_sr_performed,new_sr_performed,sr_change,old_sw_performed,new_sw_performed,sw_change,only_in";

// Where a file was found.
enum class FoundIn { both, old_only, new_only };

// One file of the compare: its name as the report prints it and its performed sectors in
// each report, 0 where it is not in that report.
struct CompareRow {
  std::string name_part;
  std::string extension;
  std::uint64_t old_sr = 0;
  std::uint64_t new_sr = 0;
  std::uint64_t old_sw = 0;
  std::uint64_t new_sw = 0;
  FoundIn found_in = FoundIn::both;

  std::int64_t sr_change() const { return static_cast<std::int64_t>(new_sr) - static_cast<std::int64_t>(old_sr); }
  std::int64_t sw_change() const { return static_cast<std::int64_t>(new_sw) - static_cast<std::int64_t>(old_sw); }
};

// The rows in their order and the sums over every row before a top cut them (in a
// CompareRow, found in both).
struct Compare {
  std::vector<CompareRow> rows;
  CompareRow total;
};

// One row per file found in either table (names matched as the tables keep them) that
// `excludes` does not match, sorted by the absolute value of the change of SR-Pfrm plus
// SW-Pfrm, largest first, ties by name part and extension as printed in byte order; then
// cut to `options.top` rows, or for the SVG chart without a --top to CHART_ROWS.
Compare compare_tables(const FileTable& old_table, const FileTable& new_table, const ExcludeList& excludes,
                       const ReportOptions& options);

// A change as the text, the chart and the page show it: "+12", "-4", and "+0" where
// nothing changed, so that every change has its sign.
std::string signed_change_text(std::int64_t value);

// What the compare's chart and page say was compared.
struct CompareSource {
  std::string old_name;
  std::string new_name;
};

// Writes the compare in `options.format`: the text layout (the header, the rows, the
// "*totals" row), CSV (COMPARE_CSV_HEADER, the rows, a last line named "*total"), JSON
// ({"program":"vep","version":"1.00","rows":[...],"total":{...}} with the CSV's keys), the
// SVG chart (a pair of bars per file: old and new performed sectors, and the change) or
// the HTML page (that chart and every row as a table).
void write_compare(const Compare& compare, const ReportOptions& options, const CompareSource& source,
                   OutputSink& output);
