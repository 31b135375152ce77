// Two reports side by side: the performed sectors of every file in an old and a new report,
// and what changed. The model; compare_writer.h writes it, compare_chart.h draws it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "report/report_options.h"
#include "stats/exclude_list.h"
#include "stats/file_table.h"

// Where a file was found.
enum class FoundIn { both, old_only, new_only };

// "old" or "new" for a file of one report only, "" for one of both.
const char* found_in_text(FoundIn found_in);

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

// What the compare's chart and page say was compared.
struct CompareSource {
  std::string old_name;
  std::string new_name;
};
