// Fuzz target: two reports through vep, as any text and named as the input names them:
// their compare in every format, and their merge in every format with the sort, the top and
// the total that the input chooses, every output checked as what it claims to be.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "dos/byte_source.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/output_checks.h"
#include "fuzz/view_checks.h"
#include "merger/compare.h"
#include "merger/compare_writer.h"
#include "merger/report_reader.h"
#include "report/report.h"
#include "run/message_stream.h"
#include "run/program_stop.h"
#include "stats/file_table.h"
#include "tests/support/memory_streams.h"

namespace {
constexpr ReportFormat FORMATS[] = {ReportFormat::table, ReportFormat::csv, ReportFormat::json, ReportFormat::svg,
                                    ReportFormat::html};

// A change as the text shows it: always signed, "+0" where nothing changed.
std::string signed_text(std::int64_t value) {
  return (value < 0 ? "-" : "+") +
         std::to_string(value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value));
}

const char* only_in(const CompareRow& row) {
  return row.found_in == FoundIn::old_only ? "old" : row.found_in == FoundIn::new_only ? "new" : "";
}

// The six figures of a row as the text shows them, then where the file was found.
std::vector<std::string> text_figures(const CompareRow& row) {
  std::vector<std::string> words = {std::to_string(row.old_sr),   std::to_string(row.new_sr),
                                    signed_text(row.sr_change()), std::to_string(row.old_sw),
                                    std::to_string(row.new_sw),   signed_text(row.sw_change())};
  if (row.found_in != FoundIn::both) words.emplace_back(only_in(row));
  return words;
}

std::vector<std::string> csv_figures(const CompareRow& row) {
  return {std::to_string(row.old_sr),
          std::to_string(row.new_sr),
          std::to_string(row.sr_change()),
          std::to_string(row.old_sw),
          std::to_string(row.new_sw),
          std::to_string(row.sw_change()),
          only_in(row),
          std::to_string(row.old_exec),
          std::to_string(row.new_exec),
          std::to_string(CompareRow::change(row.old_exec, row.new_exec)),
          std::to_string(row.old_sr_requested),
          std::to_string(row.new_sr_requested),
          std::to_string(CompareRow::change(row.old_sr_requested, row.new_sr_requested)),
          std::to_string(row.old_sw_requested),
          std::to_string(row.new_sw_requested),
          std::to_string(CompareRow::change(row.old_sw_requested, row.new_sw_requested))};
}

// The text: no control for a terminal, one line per row, the name (at most 12 characters,
// none a blank; empty for a file named ".") in the first 13 columns, and every figure a
// word of its own after it, so that a figure of any width stays apart.
void check_text(const Compare& compare, std::string_view output) {
  require_terminal_text(output, "a control byte in the compare");
  std::vector<std::string_view> lines = lines_of(output);
  require(lines.size() == 2 + compare.rows.size() && lines.front().size() == COMPARE_WIDTH,
          "not one compare line per row", output);
  for (std::size_t index = 0; index <= compare.rows.size(); ++index) {
    const bool total = index == compare.rows.size();
    const CompareRow& row = total ? compare.total : compare.rows[index];
    const std::string_view line = lines[1 + index];
    const std::vector<std::string> name = words_of(line.substr(0, COMPARE_NAME_WIDTH));
    require(line.size() > COMPARE_NAME_WIDTH && line[COMPARE_NAME_WIDTH - 1] == ' ' && name.size() <= 1,
            "a compare name that is not one word in its columns", line);
    require(!total || name == std::vector<std::string>{COMPARE_TOTAL_NAME}, "the compare's total row", line);
    require(words_of(line.substr(COMPARE_NAME_WIDTH)) == text_figures(row),
            "compare figures that run together or into the name", line);
  }
}

void check_csv(const Compare& compare, std::string_view output) {
  require_utf8(output, "the compare's CSV");
  std::vector<std::vector<std::string>> records = parse_csv(output, "the compare's CSV");
  require(records.size() == 2 + compare.rows.size(), "not one CSV line per row and the total", output);
  require(records.front() == parse_csv(compare_csv_header() + '\n', "the header").front(), "another CSV header",
          output);
  for (std::size_t index = 0; index <= compare.rows.size(); ++index) {
    const bool total = index == compare.rows.size();
    const CompareRow& row = total ? compare.total : compare.rows[index];
    const std::vector<std::string>& record = records[1 + index];
    require(total ? record[0] == COMPARE_TOTAL_NAME && record[1].empty() : free_of_total_marks({record[0], record[1]}),
            "a '*' in a CSV name, or not one total line", output);
    require(std::vector<std::string>(record.begin() + 2, record.end()) == csv_figures(row),
            "a CSV row with other figures", output);
  }
}

void check_json(const Compare& compare, std::string_view output) {
  require_utf8(output, "the compare's JSON");
  JsonValue document = parse_json(output, "the compare's JSON");
  const JsonValue* rows = document.member("rows");
  require(rows != nullptr && rows->kind == JsonValue::Kind::array && rows->items.size() == compare.rows.size(),
          "not one JSON object per row", output);
  constexpr const char* KEYS[] = {"old_sr_performed", "new_sr_performed", "sr_change",
                                  "old_sw_performed", "new_sw_performed", "sw_change"};
  auto holds_figures = [&](const JsonValue& object, const CompareRow& row) {
    std::vector<std::string> expected = csv_figures(row);
    for (std::size_t field = 0; field < 6; ++field) {
      const JsonValue* value = object.member(KEYS[field]);
      if (value == nullptr || value->text != expected[field]) return false;
    }
    return true;
  };
  for (std::size_t index = 0; index < compare.rows.size(); ++index) {
    const JsonValue& object = rows->items[index];
    const JsonValue* name = object.member("name");
    const JsonValue* extension = object.member("extension");
    require(name != nullptr && extension != nullptr && free_of_total_marks({name->text, extension->text}),
            "a JSON name missing or holding a '*'", output);
    require(holds_figures(object, compare.rows[index]), "a JSON row with other figures", output);
  }
  const JsonValue* total = document.member("total");
  require(total != nullptr && holds_figures(*total, compare.total), "the JSON total", output);
}

// The rows themselves: one per name found in either table and not excluded (before the
// top cuts them), the largest change first (with --reverse the smallest), and totals that are the sums of both tables.
void check_rows(const Compare& compare, const FileTable& old_table, const FileTable& new_table,
                const ExcludeList& excludes, const ReportOptions& options) {
  std::set<std::string> names;
  CompareRow sums;
  for (const FileTable* table : {&old_table, &new_table}) {
    for (std::size_t slot = 0; slot < TABLE_SLOTS; ++slot) {
      const FileStats* stats = table->slot(slot);
      if (stats == nullptr || excludes.is_excluded(stats->name)) continue;
      names.insert(stats->name);
      (table == &old_table ? sums.old_sr : sums.new_sr) += stats->sr_performed;
      (table == &old_table ? sums.old_sw : sums.new_sw) += stats->sw_performed;
    }
  }
  require(compare.total.old_sr == sums.old_sr && compare.total.new_sr == sums.new_sr &&
              compare.total.old_sw == sums.old_sw && compare.total.new_sw == sums.new_sw,
          "the compare's totals are not the sums of the reports");
  std::size_t shown = names.size();
  std::optional<std::uint32_t> top = options.top;
  if (options.format == ReportFormat::svg && !options.top_given) top = CHART_ROWS;
  if (top) shown = std::min<std::size_t>(shown, *top);
  require(compare.rows.size() == shown, "not one compare row per file");
  // The larger of the changes of reads and of writes.
  auto change = [](const CompareRow& row) {
    auto magnitude = [](std::int64_t value) {
      return value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    };
    return std::max(magnitude(row.sr_change()), magnitude(row.sw_change()));
  };
  for (std::size_t index = 1; index < compare.rows.size(); ++index) {
    const std::uint64_t first = change(compare.rows[index - 1]);
    const std::uint64_t second = change(compare.rows[index]);
    require(options.reverse ? first <= second : first >= second, "the compare not sorted by its change");
  }
}

void check_compare(const Compare& compare, const ReportOptions& options, std::string_view output) {
  switch (options.format) {
    case ReportFormat::table:
      check_text(compare, output);
      break;
    case ReportFormat::csv:
      check_csv(compare, output);
      break;
    case ReportFormat::json:
      check_json(compare, output);
      break;
    case ReportFormat::svg: {
      std::vector<std::string> names = check_markup(output, Markup::svg, "the compare's SVG");
      require(names.size() == compare.rows.size(), "not one band per row", output);
      require(free_of_total_marks(names), "a '*' in a drawn name", output);
      break;
    }
    case ReportFormat::html: {
      std::vector<std::string> names = check_markup(output, Markup::html, "the compare's page");
      std::size_t drawn =
          options.top_given ? compare.rows.size() : std::min<std::size_t>(compare.rows.size(), CHART_ROWS);
      require(names.size() == drawn + 2 * compare.rows.size(), "not one band per row drawn and one table row per row",
              output);
      require(free_of_total_marks(names), "a '*' in a drawn name", output);
      break;
    }
  }
  require_nothing_merged(output, "vep merged rows from a compare");
}

// Reads `report` into `table` as vep reads a report file; false where the table filled up.
bool read_into(FileTable& table, std::string_view report, const std::string& name) {
  MemorySource source(report);
  StringSink errors;
  MessageStream messages(errors, "vep");
  try {
    read_report(source, name, table, messages);
  } catch (const ProgramStop&) {
    return false;
  }
  return true;
}
}  // namespace

// The input: the option bytes, the old report's name, the new one's, the old report (each
// ended by a NUL), then the new report.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  ViewChoice choice = take_view_choice(input);
  const std::string old_name = take_field(input, "monday.rpt");
  const std::string new_name = take_field(input, "tuesday.rpt");
  const std::string old_report = take_field(input, "");
  const std::string_view new_report = input;

  auto old_table = std::make_unique<FileTable>();
  auto new_table = std::make_unique<FileTable>();
  auto merged = std::make_unique<FileTable>();
  if (!read_into(*old_table, old_report, old_name) || !read_into(*new_table, new_report, new_name) ||
      !read_into(*merged, old_report, old_name) || !read_into(*merged, new_report, new_name)) {
    return 0;
  }
  for (ReportFormat format : FORMATS) {
    // The compare has its own order: vep refuses --sort with it, and --total adds nothing.
    ReportOptions compare_options;
    compare_options.top = choice.options.top;
    compare_options.top_given = choice.options.top_given;
    compare_options.reverse = choice.options.reverse;
    compare_options.format = format;
    Compare compare = compare_tables(*old_table, *new_table, choice.excludes, compare_options);
    check_rows(compare, *old_table, *new_table, choice.excludes, compare_options);
    StringSink compared;
    write_compare(compare, compare_options, CompareSource{old_name, new_name}, compared);
    check_compare(compare, compare_options, compared.text());

    ReportOptions report_options = choice.options;
    report_options.format = format;
    ReportRows rows = report_rows(*merged, choice.excludes, report_options);
    StringSink report;
    write_report(rows, report_options, ReportSource{"vep", std::nullopt, merged->file_count(), {old_name, new_name}},
                 report);
    check_report_view(rows, report_options, report.text());
  }
  return 0;
}
