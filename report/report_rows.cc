// The rows of a report.
#include "report/report_rows.h"

#include <algorithm>
#include <cstring>

#include "dos/dos_name.h"
#include "dos/printable_name.h"

namespace {
// The figures of a file's counters or of their sums, which have the same names.
template <typename Counts>
RowFigures figures_of(const Counts& counts) {
  return {counts.exec_count,
          counts.sr_requested,
          counts.sr_performed,
          percentage(counts.sr_performed, counts.sr_requested),
          counts.sw_requested,
          counts.sw_performed,
          percentage(counts.sw_performed, counts.sw_requested)};
}

std::uint64_t sort_value(const FileStats& stats, SortKey key) {
  if (const std::optional<NumberField> figure = sorted_figure(key)) {
    return row_figures(stats)[static_cast<std::size_t>(*figure)];
  }
  return key == SortKey::performed ? std::uint64_t{stats.sr_performed} + stats.sw_performed : 0;
}

}  // namespace

bool bytes_before(std::string_view a, std::string_view b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
  });
}

PrintedName printed_name(const char* name) {
  PrintedName printed;
  const char* c = name;
  for (; *c != '\0' && *c != '.'; ++c) printed.name_part += to_lower_ascii(*c);
  if (*c == '.') {
    for (++c; *c != '\0'; ++c) printed.extension += to_lower_ascii(*c);
  }
  replace_total_mark(printed.name_part);
  replace_total_mark(printed.extension);
  return printed;
}

std::uint64_t percentage(std::uint64_t performed, std::uint64_t requested) {
  if (requested == 0) return 0;
  return performed * 100 / requested;
}

RowFigures row_figures(const FileStats& stats) { return figures_of(stats); }

RowFigures row_figures(const ReportTotal& total) { return figures_of(total); }

ReportRows report_rows(const FileTable& table, const ExcludeList& excludes, const ReportOptions& options) {
  ReportRows result;
  for (std::size_t index = 0; index < TABLE_SLOTS; ++index) {
    const FileStats* stats = table.slot(index);
    if (stats == nullptr || stats->temporary != 0 || excludes.is_excluded(stats->name)) continue;
    result.rows.push_back(TableRow{stats, index});
    result.total.exec_count += stats->exec_count;
    result.total.sr_requested += stats->sr_requested;
    result.total.sr_performed += stats->sr_performed;
    result.total.sw_requested += stats->sw_requested;
    result.total.sw_performed += stats->sw_performed;
  }
  // A chart and a page are sorted by the sectors moved unless asked otherwise, and a chart
  // is cut to CHART_ROWS bands unless a --top says how many (--top=all: every row).
  const bool drawn = is_drawing(options.format);
  const std::optional<SortKey> sort = drawn ? chart_sort_key(options) : options.sort;
  const std::optional<std::uint32_t> top = rows_kept(options);
  if (sort) {
    struct Keyed {
      std::uint64_t value;
      PrintedName name;
      TableRow row;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(result.rows.size());
    for (const TableRow& row : result.rows)
      keyed.push_back({sort_value(*row.stats, *sort), printed_name(row.stats->name), row});
    // --reverse turns the numbers' order around, from the smallest up; ties stay in the
    // names' order, from the lowest.
    // A sort by name is the names' order: reversed, from the highest.
    const bool reverse = options.reverse;
    const bool by_name = *sort == SortKey::name;
    std::sort(keyed.begin(), keyed.end(), [reverse, by_name](const Keyed& a, const Keyed& b) {
      if (a.value != b.value) return reverse ? a.value < b.value : a.value > b.value;
      const Keyed& first = reverse && by_name ? b : a;
      const Keyed& second = reverse && by_name ? a : b;
      if (first.name.name_part != second.name.name_part) {
        return bytes_before(first.name.name_part, second.name.name_part);
      }
      if (first.name.extension != second.name.extension) {
        return bytes_before(first.name.extension, second.name.extension);
      }
      return first.row.slot < second.row.slot;
    });
    for (std::size_t index = 0; index < keyed.size(); ++index) result.rows[index] = keyed[index].row;
  } else if (options.reverse) {
    std::reverse(result.rows.begin(), result.rows.end());
  }
  result.listed = result.rows.size();
  if (top && result.rows.size() > *top) result.rows.resize(*top);
  return result;
}
