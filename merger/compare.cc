// Two reports compared: the rows and their order.
#include "merger/compare.h"

#include <algorithm>
#include <map>

#include "report/report_rows.h"

namespace {
// Joins two file tables by name into rows that hold the old and the new figures side by side, and
// adds them into a total. The old table goes into the map first and the new one second, which is
// how a row learns whether its file is in one report or in both. The joined rows are then
// filtered, sorted by the size of their change and cut to the top.
std::uint64_t absolute(std::int64_t value) {
  // The negation is done unsigned, where it wraps: -5 becomes 2^64 - 5, and 0 minus that is 5.
  // Negating the lowest int64 as a signed value would overflow.
  return value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
}

void add_table(const FileTable& table, const ExcludeList& excludes, bool is_old,
               std::map<std::string, CompareRow>& rows) {
  for (std::size_t index = 0; index < TABLE_SLOTS; ++index) {
    const FileStats* stats = table.slot(index);
    // What is skipped here gets no row, so it is missing from the total as well.
    if (stats == nullptr || stats->temporary != 0 || excludes.is_excluded(stats->name)) continue;
    auto [place, added] = rows.try_emplace(stats->name);
    CompareRow& row = place->second;
    if (added) {
      PrintedName printed = printed_name(stats->name);
      row.name_part = std::move(printed.name_part);
      row.extension = std::move(printed.extension);
      row.found_in = is_old ? FoundIn::old_only : FoundIn::new_only;
    } else {
      // An existing row can only mean the other report as long as a table holds each name once.
      row.found_in = FoundIn::both;
    }
    (is_old ? row.old_sr : row.new_sr) = stats->sr_performed;
    (is_old ? row.old_sw : row.new_sw) = stats->sw_performed;
    (is_old ? row.old_exec : row.new_exec) = stats->exec_count;
    (is_old ? row.old_sr_requested : row.new_sr_requested) = stats->sr_requested;
    (is_old ? row.old_sw_requested : row.new_sw_requested) = stats->sw_requested;
  }
}
}  // namespace

const char* found_in_text(FoundIn found_in) {
  switch (found_in) {
    case FoundIn::old_only:
      return "old";
    case FoundIn::new_only:
      return "new";
    case FoundIn::both:
      break;
  }
  return "";
}

namespace {
// How much a file's disk work changed: the larger of the changes of its reads and of its
// writes, so that reads turned into as many writes still rank.
std::uint64_t ranked_change(const CompareRow& row) {
  // Reads down by 60 and writes up by 60 rank as 60, where a sum of the signed changes would give
  // 0.
  return std::max(absolute(row.sr_change()), absolute(row.sw_change()));
}

void add_to_total(const CompareRow& row, CompareRow& total) {
  total.old_sr += row.old_sr;
  total.new_sr += row.new_sr;
  total.old_sw += row.old_sw;
  total.new_sw += row.new_sw;
  total.old_exec += row.old_exec;
  total.new_exec += row.new_exec;
  total.old_sr_requested += row.old_sr_requested;
  total.new_sr_requested += row.new_sr_requested;
  total.old_sw_requested += row.old_sw_requested;
  total.new_sw_requested += row.new_sw_requested;
}
}  // namespace

Compare compare_tables(const FileTable& old_table, const FileTable& new_table, const ExcludeList& excludes,
                       const ReportOptions& options, CompareOptions compare_options) {
  std::map<std::string, CompareRow> by_name;
  add_table(old_table, excludes, true, by_name);
  add_table(new_table, excludes, false, by_name);
  Compare compare;
  compare.rows.reserve(by_name.size());
  for (auto& [name, row] : by_name) {
    // Added before the filter and the cut, so the total also covers the rows that are not listed.
    add_to_total(row, compare.total);
    // A file found in one report only is kept whatever its figures, since its coming or going is
    // itself a change.
    if (compare_options.changed_only && row.found_in == FoundIn::both && row.unchanged()) continue;
    compare.rows.push_back(std::move(row));
  }
  // --reverse: the smallest change first, ties still by name from the lowest.
  const bool reverse = options.reverse;
  std::sort(compare.rows.begin(), compare.rows.end(), [reverse](const CompareRow& a, const CompareRow& b) {
    const std::uint64_t a_change = ranked_change(a);
    const std::uint64_t b_change = ranked_change(b);
    if (a_change != b_change) return reverse ? a_change < b_change : a_change > b_change;
    if (a.name_part != b.name_part) return bytes_before(a.name_part, b.name_part);
    return bytes_before(a.extension, b.extension);
  });
  // Counted after the filter but before the cut, so it can exceed the number of rows returned.
  compare.listed = compare.rows.size();
  const std::optional<std::uint32_t> top = rows_kept(options);
  // The size test keeps resize from padding a short list with empty rows.
  if (top && compare.rows.size() > *top) compare.rows.resize(*top);
  return compare;
}
