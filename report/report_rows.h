// The rows that a report prints, in the order and number the options ask for, and their
// total.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "report/report_columns.h"
#include "report/report_options.h"
#include "stats/exclude_list.h"
#include "stats/file_table.h"

// The name field of the total row: no DOS name holds a '*', and no printed name either.
inline constexpr char TOTAL_ROW_NAME[] = "*total";

// What a report was made from, for the formats that say so.
struct ReportSource {
  std::string_view program;              // "vek" or "vep"
  std::optional<std::uint32_t> records;  // the records read, for vek
  std::uint16_t file_count = 0;          // the entries created, as the capacity line counts them
  std::vector<std::string> read_names;   // what was read: the log, or the reports in order
};

// One row: a file's figures as the table holds them, and its place in slot order.
struct TableRow {
  const FileStats* stats = nullptr;
  std::size_t slot = 0;
};

// The name part and the extension of a table name as the report prints them: in lower
// case (A-Z only), split at the first dot, which is not printed, and a '*' as '?'.
struct PrintedName {
  std::string name_part;
  std::string extension;
};
PrintedName printed_name(const char* name);

// True when `a` comes before `b` with their bytes compared as unsigned, from the lowest:
// the order of names among rows of equal figures.
bool bytes_before(std::string_view a, std::string_view b);

// The sums of every row a report prints before a top cuts it, in 64 bits.
struct ReportTotal {
  std::uint64_t exec_count = 0;
  std::uint64_t sr_requested = 0;
  std::uint64_t sr_performed = 0;
  std::uint64_t sw_requested = 0;
  std::uint64_t sw_performed = 0;
};

// performed x 100 / requested, truncated; 0 when nothing was requested. The product is
// formed in 64 bits, so large counters give the true percentage, printed whole.
std::uint64_t percentage(std::uint64_t performed, std::uint64_t requested);

// The seven figures of a row, or of the total, in the order of the report's columns: Exec,
// SR-Rqst, SR-Pfrm, SR-Pct, SW-Rqst, SW-Pfrm, SW-Pct.
using RowFigures = std::array<std::uint64_t, NUMBER_FIELDS>;
RowFigures row_figures(const FileStats& stats);
RowFigures row_figures(const ReportTotal& total);

// The rows of a report and what goes with them. `rows` may point into the table, which
// must outlive it.
struct ReportRows {
  std::vector<TableRow> rows;  // sorted and cut as asked
  ReportTotal total;           // over every row before the cut
  std::size_t listed = 0;      // the rows before the cut
};

// The entries of `table` in slot order, without empty slots, entries marked temporary and
// entries that `excludes` matches; sorted by `options.sort` when one is given (ties by
// name part and extension as printed, in byte order, then in slot order; with --reverse
// the numbers from the smallest up, ties as before, and without a sort the slot order
// turned around), then cut to
// `options.top` rows. The SVG chart and the HTML page are sorted by pfrm where no sort is
// given, and the chart is cut to CHART_ROWS rows where no --top is given (--top=all: none).
ReportRows report_rows(const FileTable& table, const ExcludeList& excludes, const ReportOptions& options);
