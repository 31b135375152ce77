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
  std::uint64_t old_sr = 0;  // sectors read, performed
  std::uint64_t new_sr = 0;
  std::uint64_t old_sw = 0;  // sectors written, performed
  std::uint64_t new_sw = 0;
  std::uint64_t old_exec = 0;
  std::uint64_t new_exec = 0;
  std::uint64_t old_sr_requested = 0;
  std::uint64_t new_sr_requested = 0;
  std::uint64_t old_sw_requested = 0;
  std::uint64_t new_sw_requested = 0;
  FoundIn found_in = FoundIn::both;

  static std::int64_t change(std::uint64_t old_value, std::uint64_t new_value) {
    return static_cast<std::int64_t>(new_value) - static_cast<std::int64_t>(old_value);
  }
  std::int64_t sr_change() const { return change(old_sr, new_sr); }
  std::int64_t sw_change() const { return change(old_sw, new_sw); }
  // True when no figure of the file changed, the requested sectors and executions included.
  bool unchanged() const {
    return old_sr == new_sr && old_sw == new_sw && old_exec == new_exec && old_sr_requested == new_sr_requested &&
           old_sw_requested == new_sw_requested;
  }
};

// The rows in their order and the sums over every row before a top cut them (in a
// CompareRow, found in both).
struct Compare {
  std::vector<CompareRow> rows;
  CompareRow total;
  std::size_t listed = 0;  // the rows before the top cut them
};

// How the compare chooses its rows beside the report's options: --changed leaves out the
// files of both reports whose figures are all the same.
struct CompareOptions {
  bool changed_only = false;
};

// One row per file found in either table (names matched as the tables keep them) that
// `excludes` does not match, sorted by the larger of the absolute changes of SR-Pfrm and of
// SW-Pfrm, largest first (--reverse: smallest first), ties by name part and extension as
// printed in byte order; with --changed without the files of both whose every figure is
// the same; then cut to `options.top` rows, or for the SVG chart without a --top to
// CHART_ROWS. The total is that of every row, before either cut.
Compare compare_tables(const FileTable& old_table, const FileTable& new_table, const ExcludeList& excludes,
                       const ReportOptions& options, CompareOptions compare_options = {});

// What the compare's chart and page say was compared.
struct CompareSource {
  std::string old_name;
  std::string new_name;
};
