// The checks of a report in each of its formats.
#include "fuzz/view_checks.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "dos/dos_name.h"
#include "fuzz/output_checks.h"
#include "merger/report_reader.h"
#include "report/report.h"
#include "run/message_stream.h"
#include "run/program_stop.h"
#include "stats/file_table.h"
#include "tests/support/memory_streams.h"

namespace {
std::vector<std::string> figure_texts(const RowFigures& figures) {
  std::vector<std::string> texts;
  for (std::uint64_t figure : figures) texts.push_back(std::to_string(figure));
  return texts;
}

// A name that vep reads back as itself from a row of the standard width: a name part of 1
// to 8 characters and an extension of at most 3 (further dots included), or one name of 1
// to 12 characters without a dot.
bool is_8_3(const PrintedName& name, bool dotted) {
  if (!dotted) return !name.name_part.empty();
  return !name.name_part.empty() && name.name_part.size() <= NAME_PART_LENGTH_MAX &&
         name.extension.size() <= EXTENSION_LENGTH_MAX;
}

bool fits_its_columns(const RowFigures& figures) {
  for (std::size_t field = 0; field < NUMBER_FIELDS; ++field) {
    std::uint64_t limit = 1;
    for (std::size_t digit = 0; digit < NUMBER_FIELD_WIDTHS[field]; ++digit) limit *= 10;
    if (figures[field] >= limit) return false;
  }
  return true;
}

// True when `key`, what vep read from the row of `name`, is the name as printed, in upper
// case, with its dot: a byte that the table writes as '?' comes back as '?', a C2h as
// itself or, where the table found a C1 control after it, as '?', any other byte as itself.
bool key_reads_back(const char* name, std::string_view key) {
  PrintedName printed = printed_name(name);
  std::string expected = printed.name_part;
  if (!printed.extension.empty()) expected += '.' + printed.extension;
  if (key.size() != expected.size()) return false;
  for (std::size_t index = 0; index < key.size(); ++index) {
    auto raw = static_cast<unsigned char>(expected[index]);
    char shown = to_upper_ascii(expected[index]);
    bool must_be_replaced = is_replaced_name_byte(raw) && raw != 0xC2;
    if (must_be_replaced ? key[index] != '?' : key[index] != shown && !(raw == 0xC2 && key[index] == '?')) {
      return false;
    }
  }
  return true;
}

struct Sums {
  std::uint16_t exec_count = 0;
  std::uint32_t sr_requested = 0;
  std::uint32_t sr_performed = 0;
  std::uint32_t sw_requested = 0;
  std::uint32_t sw_performed = 0;

  // The sums wrap at the widths of the report's counters, as vep's own do.
  void add(std::uint64_t exec, std::uint64_t srq, std::uint64_t srp, std::uint64_t swq, std::uint64_t swp) {
    exec_count = static_cast<std::uint16_t>(exec_count + exec);
    sr_requested = static_cast<std::uint32_t>(sr_requested + srq);
    sr_performed = static_cast<std::uint32_t>(sr_performed + srp);
    sw_requested = static_cast<std::uint32_t>(sw_requested + swq);
    sw_performed = static_cast<std::uint32_t>(sw_performed + swp);
  }
  void add(const FileStats& stats) {
    add(stats.exec_count, stats.sr_requested, stats.sr_performed, stats.sw_requested, stats.sw_performed);
  }
  bool operator==(const Sums&) const = default;
};

// The table read back by vep, line by line and as a whole.
void check_table(const ReportRows& rows, const ReportOptions& options, std::string_view output) {
  require_terminal_text(output, "a control byte in the table");
  std::vector<std::string_view> lines = lines_of(output);
  require(lines.size() == 1 + rows.rows.size() + (options.total ? 1 : 0), "not one line per row", output);
  ReportRow read{};
  require(read_report_line(std::string(lines[0]) + '\n', read) == LineKind::header, "the header not read as one",
          output);

  std::map<std::string, Sums> merged;
  Sums skipped;
  std::string skip_messages;
  for (std::size_t index = 0; index < rows.rows.size(); ++index) {
    const FileStats& stats = *rows.rows[index].stats;
    const RowFigures figures = row_figures(stats);
    const std::string line = std::string(lines[1 + index]) + '\n';
    read = ReportRow{};
    LineKind kind = read_report_line(line, read);
    require(kind == LineKind::row || kind == LineKind::malformed_row, "a row that vep drops without a word", line);
    bool dotted = std::string_view(stats.name).find('.') != std::string_view::npos;
    bool eight_three = is_8_3(printed_name(stats.name), dotted);
    require(kind == LineKind::row || !eight_three || !fits_its_columns(figures), "a row that fits reported malformed",
            line);
    if (kind == LineKind::malformed_row) {
      skip_messages += "vep: VEK line " + std::to_string(2 + index) + ": not a well-formed report row, skipped\n";
      skipped.add(stats);
      continue;
    }
    require(read.exec_count == stats.exec_count && read.sr_requested == stats.sr_requested &&
                read.sr_performed == stats.sr_performed && read.sw_requested == stats.sw_requested &&
                read.sw_performed == stats.sw_performed,
            "a row merged with other figures than its own", line);
    require(!eight_three || key_reads_back(stats.name, read.key()), "an 8.3 row merged under another name", line);
    merged[std::string(read.key())].add(stats);
  }
  if (options.total) {
    std::string_view total_line = lines.back();
    require(read_report_line(std::string(total_line) + '\n', read) == LineKind::total_row, "the total row merged",
            total_line);
    std::vector<std::string> expected = figure_texts(row_figures(rows.total));
    expected.insert(expected.begin(), TOTAL_ROW_NAME);
    require(words_of(total_line) == expected, "the total row's figures run together", total_line);
  }

  // The whole text read as vep reads a file: the same rows merged, the malformed ones named.
  MemorySource source(output);
  FileTable table;
  StringSink errors;
  MessageStream messages(errors, "vep");
  read_report(source, "VEK", table, messages);
  require(errors.text() == skip_messages, "vep's messages not the malformed rows", errors.text());
  std::size_t entries = 0;
  Sums everything = skipped;
  for (std::size_t slot = 0; slot < TABLE_SLOTS; ++slot) {
    const FileStats* stats = table.slot(slot);
    if (stats == nullptr) continue;
    ++entries;
    auto place = merged.find(stats->name);
    Sums sums;
    sums.add(*stats);
    require(place != merged.end() && place->second == sums, "vep's merge differs from the rows", output);
    everything.add(*stats);
  }
  require(entries == merged.size(), "vep merged another number of names", output);
  // Uncut, every row is in the table, and what vep merged and skipped is the total.
  if (!options.top || rows.rows.size() < *options.top) {
    Sums total;
    total.add(rows.total.exec_count, rows.total.sr_requested, rows.total.sr_performed, rows.total.sw_requested,
              rows.total.sw_performed);
    require(everything == total, "vep's sums and the skipped rows are not the total", output);
  }
}

// A name as the sort by name sees it: the name part, then the extension, as printed, each
// in byte order.
std::pair<std::vector<unsigned char>, std::vector<unsigned char>> name_key(const FileStats& stats) {
  PrintedName name = printed_name(stats.name);
  return {std::vector<unsigned char>(name.name_part.begin(), name.name_part.end()),
          std::vector<unsigned char>(name.extension.begin(), name.extension.end())};
}

// The figure that a sort key other than name sorts by: a column, or for pfrm the sectors
// performed, read and written.
std::uint64_t sort_value(const FileStats& stats, SortKey key) {
  const RowFigures figures = row_figures(stats);
  auto figure = [&](NumberField field) { return figures[static_cast<std::size_t>(field)]; };
  switch (key) {
    case SortKey::exec:
      return figure(NumberField::exec);
    case SortKey::sr_requested:
      return figure(NumberField::sr_requested);
    case SortKey::sr_performed:
      return figure(NumberField::sr_performed);
    case SortKey::sr_percentage:
      return figure(NumberField::sr_percentage);
    case SortKey::sw_requested:
      return figure(NumberField::sw_requested);
    case SortKey::sw_performed:
      return figure(NumberField::sw_performed);
    case SortKey::sw_percentage:
      return figure(NumberField::sw_percentage);
    case SortKey::performed:
      return figure(NumberField::sr_performed) + figure(NumberField::sw_performed);
    case SortKey::name:
    case SortKey::runs:
    case SortKey::files:
      break;
  }
  return 0;
}

// The rows in the order the options ask for: by the key's value from the largest down (with
// --reverse from the smallest up), or by name part and extension as printed from the
// lowest (with --reverse from the highest); no more than the top.
void check_order(const ReportRows& rows, const ReportOptions& options) {
  require(!options.top || rows.rows.size() <= *options.top, "more rows than the top");
  if (!options.sort) return;
  for (std::size_t index = 1; index < rows.rows.size(); ++index) {
    const FileStats& before = *rows.rows[index - 1].stats;
    const FileStats& after = *rows.rows[index].stats;
    if (*options.sort == SortKey::name) {
      // --reverse turns the names' order around.
      require(options.reverse ? name_key(after) <= name_key(before) : name_key(before) <= name_key(after),
              "rows not sorted by name");
      continue;
    }
    const std::uint64_t first = sort_value(before, *options.sort);
    const std::uint64_t second = sort_value(after, *options.sort);
    require(options.reverse ? first <= second : first >= second, "rows not sorted by their key");
  }
}

void check_csv(const ReportRows& rows, const ReportOptions& options, std::string_view output) {
  require_utf8(output, "the report's CSV");
  std::vector<std::vector<std::string>> records = parse_csv(output, "the report's CSV");
  require(records.size() == 1 + rows.rows.size() + (options.total ? 1 : 0), "not one CSV line per row", output);
  std::vector<std::string> header = parse_csv(report_csv_header() + '\n', "the CSV header").front();
  require(records.front() == header, "another CSV header", output);
  for (std::size_t index = 0; index < rows.rows.size(); ++index) {
    const std::vector<std::string>& record = records[1 + index];
    require(record[0].find('*') == std::string::npos && record[1].find('*') == std::string::npos, "a '*' in a CSV name",
            output);
    std::vector<std::string> figures(record.begin() + 2, record.end());
    require(figures == figure_texts(row_figures(*rows.rows[index].stats)), "a CSV row with other figures", output);
  }
  if (options.total) {
    std::vector<std::string> expected = figure_texts(row_figures(rows.total));
    expected.insert(expected.begin(), {TOTAL_ROW_NAME, ""});
    require(records.back() == expected, "the CSV total line", output);
  }
}

void check_json(const ReportRows& rows, std::string_view output) {
  require_utf8(output, "the report's JSON");
  JsonValue document = parse_json(output, "the report's JSON");
  const JsonValue* listed = document.member("rows");
  require(listed != nullptr && listed->kind == JsonValue::Kind::array && listed->items.size() == rows.rows.size(),
          "not one JSON object per row", output);
  constexpr const char* FIGURE_KEYS[NUMBER_FIELDS] = {"exec",         "sr_requested", "sr_performed", "sr_percent",
                                                      "sw_requested", "sw_performed", "sw_percent"};
  auto holds_figures = [&](const JsonValue& object, const RowFigures& figures) {
    for (std::size_t field = 0; field < NUMBER_FIELDS; ++field) {
      const JsonValue* value = object.member(FIGURE_KEYS[field]);
      if (value == nullptr || value->text != std::to_string(figures[field])) return false;
    }
    return true;
  };
  for (std::size_t index = 0; index < rows.rows.size(); ++index) {
    const JsonValue& object = listed->items[index];
    const JsonValue* name = object.member("name");
    const JsonValue* extension = object.member("extension");
    require(name != nullptr && extension != nullptr && free_of_total_marks({name->text, extension->text}),
            "a JSON name missing or holding a '*'", output);
    require(holds_figures(object, row_figures(*rows.rows[index].stats)), "a JSON row with other figures", output);
  }
  const JsonValue* total = document.member("total");
  require(total != nullptr && holds_figures(*total, row_figures(rows.total)), "the JSON total", output);
}

void check_markup_view(const ReportRows& rows, const ReportOptions& options, std::string_view output) {
  std::vector<std::string> names;
  if (options.format == ReportFormat::svg) {
    names = check_markup(output, Markup::svg, "the report's SVG");
    require(names.size() == rows.rows.size(), "not one band per row", output);
  } else {
    names = check_markup(output, Markup::html, "the report's page");
    std::size_t drawn = options.top_given ? rows.rows.size() : std::min<std::size_t>(rows.rows.size(), CHART_ROWS);
    require(names.size() == drawn + 2 * rows.rows.size(), "not one band per row drawn and one table row per row",
            output);
  }
  require(free_of_total_marks(names), "a '*' in a drawn name", output);
}
}  // namespace

bool free_of_total_marks(const std::vector<std::string>& names) {
  return std::none_of(names.begin(), names.end(),
                      [](const std::string& name) { return name.find('*') != std::string::npos; });
}

void check_report_view(const ReportRows& rows, const ReportOptions& options, std::string_view output) {
  switch (options.format) {
    case ReportFormat::table:
      check_order(rows, options);
      check_table(rows, options, output);
      return;
    case ReportFormat::csv:
      check_csv(rows, options, output);
      break;
    case ReportFormat::json:
      check_json(rows, output);
      break;
    case ReportFormat::svg:
    case ReportFormat::html:
      check_markup_view(rows, options, output);
      break;
  }
  require_nothing_merged(output, "vep merged rows from a report that is no table");
}
