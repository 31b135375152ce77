// Two reports compared: the rows, and the compare as text, CSV and JSON.
#include "merger/compare.h"

#include <algorithm>
#include <map>
#include <string_view>

#include "dos/printable_name.h"
#include "dos/text_export.h"
#include "merger/compare_views.h"
#include "stats/report.h"
#include "stats/report_columns.h"
#include "stats/report_rows.h"

const char COMPARE_HEADER[] =
    "Name               SR-Old      SR-New      SR-Chg      SW-Old      SW-New      SW-Chg Only\n";
static_assert(sizeof COMPARE_HEADER == COMPARE_WIDTH + 2);

namespace {
bool bytes_before(const std::string& a, const std::string& b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
  });
}

std::uint64_t absolute(std::int64_t value) {
  return value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
}

// A change as CSV and JSON give it: a plain integer, a minus sign only where it fell.
std::string signed_number(std::int64_t value) { return std::to_string(value); }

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

void add_table(const FileTable& table, const ExcludeList& excludes, bool is_old,
               std::map<std::string, CompareRow>& rows) {
  for (std::size_t index = 0; index < TABLE_SLOTS; ++index) {
    const FileStats* stats = table.slot(index);
    if (stats == nullptr || stats->temporary != 0 || excludes.is_excluded(stats->name)) continue;
    auto [place, added] = rows.try_emplace(stats->name);
    CompareRow& row = place->second;
    if (added) {
      PrintedName printed = printed_name(stats->name);
      row.name_part = std::move(printed.name_part);
      row.extension = std::move(printed.extension);
      row.found_in = is_old ? FoundIn::old_only : FoundIn::new_only;
    } else {
      row.found_in = FoundIn::both;
    }
    (is_old ? row.old_sr : row.new_sr) = stats->sr_performed;
    (is_old ? row.old_sw : row.new_sw) = stats->sw_performed;
  }
}

// `text` after blanks that make it at least `width` long, and at least one blank: the
// totals' 64-bit sums can be wider than their column and must still stand apart.
void append_right(std::string& line, std::string_view text, std::size_t width) {
  line.append(text.size() < width ? width - text.size() : 1, ' ');
  line += text;
}

void write_text_row(const CompareRow& row, std::string_view name, OutputSink& output) {
  std::string line(name);
  if (line.size() < COMPARE_NAME_WIDTH) line.append(COMPARE_NAME_WIDTH - line.size(), ' ');
  const std::string numbers[COMPARE_NUMBERS] = {
      std::to_string(row.old_sr), std::to_string(row.new_sr), signed_change_text(row.sr_change()),
      std::to_string(row.old_sw), std::to_string(row.new_sw), signed_change_text(row.sw_change())};
  for (const std::string& number : numbers) append_right(line, number, COMPARE_NUMBER_WIDTH);
  if (row.found_in != FoundIn::both) append_right(line, found_in_text(row.found_in), COMPARE_ONLY_WIDTH);
  line += '\n';
  output.write(line);
}

void write_text(const Compare& compare, OutputSink& output) {
  output.write(COMPARE_HEADER);
  for (const CompareRow& row : compare.rows) {
    std::string name = row.name_part;
    if (!row.extension.empty()) {
      name += '.';
      name += row.extension;
    }
    make_printable_name(name);
    write_text_row(row, name, output);
  }
  write_text_row(compare.total, COMPARE_TOTAL_NAME, output);
}

void append_csv_line(std::string& line, const CompareRow& row, std::string_view name_part) {
  append_csv_field(line, name_part);
  line += ',';
  append_csv_field(line, row.extension);
  line += ',' + std::to_string(row.old_sr) + ',' + std::to_string(row.new_sr) + ',' + signed_number(row.sr_change());
  line += ',' + std::to_string(row.old_sw) + ',' + std::to_string(row.new_sw) + ',' + signed_number(row.sw_change());
  line += ',';
  line += found_in_text(row.found_in);
  line += '\n';
}

void write_csv(const Compare& compare, OutputSink& output) {
  output.write(COMPARE_CSV_HEADER);
  output.write("\n");
  std::string line;
  for (const CompareRow& row : compare.rows) {
    line.clear();
    append_csv_line(line, row, row.name_part);
    output.write(line);
  }
  line.clear();
  append_csv_line(line, compare.total, TOTAL_ROW_NAME);
  output.write(line);
}

void append_json_figures(std::string& text, const CompareRow& row) {
  text += "\"old_sr_performed\":" + std::to_string(row.old_sr) + ",\"new_sr_performed\":" + std::to_string(row.new_sr) +
          ",\"sr_change\":" + signed_number(row.sr_change()) + ",\"old_sw_performed\":" + std::to_string(row.old_sw) +
          ",\"new_sw_performed\":" + std::to_string(row.new_sw) + ",\"sw_change\":" + signed_number(row.sw_change());
}

void write_json(const Compare& compare, OutputSink& output) {
  std::string text = "{\"program\":\"vep\",\"version\":\"1.00\",\"rows\":[";
  output.write(text);
  for (std::size_t index = 0; index < compare.rows.size(); ++index) {
    const CompareRow& row = compare.rows[index];
    text = index == 0 ? "{\"name\":" : ",{\"name\":";
    append_json_string(text, row.name_part);
    text += ",\"extension\":";
    append_json_string(text, row.extension);
    text += ',';
    append_json_figures(text, row);
    text += ",\"only_in\":";
    append_json_string(text, found_in_text(row.found_in));
    text += '}';
    output.write(text);
  }
  text = "],\"total\":{";
  append_json_figures(text, compare.total);
  text += "}}\n";
  output.write(text);
}
}  // namespace

Compare compare_tables(const FileTable& old_table, const FileTable& new_table, const ExcludeList& excludes,
                       const ReportOptions& options) {
  std::map<std::string, CompareRow> by_name;
  add_table(old_table, excludes, true, by_name);
  add_table(new_table, excludes, false, by_name);
  Compare compare;
  compare.rows.reserve(by_name.size());
  for (auto& [name, row] : by_name) {
    compare.total.old_sr += row.old_sr;
    compare.total.new_sr += row.new_sr;
    compare.total.old_sw += row.old_sw;
    compare.total.new_sw += row.new_sw;
    compare.rows.push_back(std::move(row));
  }
  std::sort(compare.rows.begin(), compare.rows.end(), [](const CompareRow& a, const CompareRow& b) {
    const std::uint64_t a_change = absolute(a.sr_change() + a.sw_change());
    const std::uint64_t b_change = absolute(b.sr_change() + b.sw_change());
    if (a_change != b_change) return a_change > b_change;
    if (a.name_part != b.name_part) return bytes_before(a.name_part, b.name_part);
    return bytes_before(a.extension, b.extension);
  });
  std::optional<std::uint32_t> top = options.top;
  if (options.format == ReportFormat::svg && !options.top_given) top = CHART_ROWS;
  if (top && compare.rows.size() > *top) compare.rows.resize(*top);
  return compare;
}

void write_compare(const Compare& compare, const ReportOptions& options, const CompareSource& source,
                   OutputSink& output) {
  switch (options.format) {
    case ReportFormat::table:
      write_text(compare, output);
      return;
    case ReportFormat::csv:
      write_csv(compare, output);
      return;
    case ReportFormat::json:
      write_json(compare, output);
      return;
    case ReportFormat::svg:
      write_compare_svg(compare, source, output);
      return;
    case ReportFormat::html:
      write_compare_html(compare, options, source, output);
      return;
  }
}

std::string signed_change_text(std::int64_t value) {
  std::string text(1, value < 0 ? '-' : '+');
  text += std::to_string(absolute(value));
  return text;
}
