// Fuzz target: two reports through vep, as any text and named as the input names them:
// their compare in every format, and their merge in every format with the sort, the top and
// the total that the input chooses, every output checked as what it claims to be.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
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
constexpr unsigned char CHANGED_FLAG = 8;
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

// The figures of a row in the order of the CSV's fields after the name and extension: the
// performed sectors, old, new and changed, where the file was found, then the executions
// and the requested sectors, old, new and changed.
std::vector<std::string> csv_figures(const CompareRow& row) {
  std::vector<std::string> figures;
  auto add = [&](std::uint64_t old_value, std::uint64_t new_value) {
    figures.push_back(std::to_string(old_value));
    figures.push_back(std::to_string(new_value));
    figures.push_back(std::to_string(CompareRow::change(old_value, new_value)));
  };
  add(row.old_sr, row.new_sr);
  add(row.old_sw, row.new_sw);
  figures.emplace_back(only_in(row));
  add(row.old_exec, row.new_exec);
  add(row.old_sr_requested, row.new_sr_requested);
  add(row.old_sw_requested, row.new_sw_requested);
  return figures;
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
  // The members of a row are the CSV's fields; the total has all but the name, the
  // extension and where the file was found.
  const std::vector<std::string> keys = parse_csv(compare_csv_header() + '\n', "the header").front();
  auto holds_figures = [&](const JsonValue& object, const CompareRow& row, bool total) {
    std::vector<std::string> expected = csv_figures(row);
    for (std::size_t field = 0; field < expected.size(); ++field) {
      if (total && keys[2 + field] == "only_in") continue;
      const JsonValue* value = object.member(keys[2 + field]);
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
    require(holds_figures(object, compare.rows[index], false), "a JSON row with other figures", output);
  }
  const JsonValue* total = document.member("total");
  require(total != nullptr && holds_figures(*total, compare.total, true), "the JSON total", output);
}

// The rows themselves: one per name found in either table and not excluded (with --changed
// not those of both whose figures are all the same), before the top cuts them; the larger
// change of reads or of writes first (with --reverse the smaller); and totals that are the
// sums of both tables.
void check_rows(const Compare& compare, const FileTable& old_table, const FileTable& new_table,
                const ExcludeList& excludes, const ReportOptions& options, CompareOptions compare_options) {
  std::map<std::string, CompareRow> files;
  CompareRow sums;
  for (const FileTable* table : {&old_table, &new_table}) {
    const bool old = table == &old_table;
    for (std::size_t slot = 0; slot < TABLE_SLOTS; ++slot) {
      const FileStats* stats = table->slot(slot);
      if (stats == nullptr || excludes.is_excluded(stats->name)) continue;
      auto [place, added] = files.try_emplace(stats->name);
      CompareRow& file = place->second;
      file.found_in = added ? (old ? FoundIn::old_only : FoundIn::new_only) : FoundIn::both;
      for (CompareRow* row : {&file, &sums}) {
        (old ? row->old_sr : row->new_sr) += stats->sr_performed;
        (old ? row->old_sw : row->new_sw) += stats->sw_performed;
        (old ? row->old_exec : row->new_exec) += stats->exec_count;
        (old ? row->old_sr_requested : row->new_sr_requested) += stats->sr_requested;
        (old ? row->old_sw_requested : row->new_sw_requested) += stats->sw_requested;
      }
    }
  }
  const CompareRow& total = compare.total;
  require(total.old_sr == sums.old_sr && total.new_sr == sums.new_sr && total.old_sw == sums.old_sw &&
              total.new_sw == sums.new_sw && total.old_exec == sums.old_exec && total.new_exec == sums.new_exec &&
              total.old_sr_requested == sums.old_sr_requested && total.new_sr_requested == sums.new_sr_requested &&
              total.old_sw_requested == sums.old_sw_requested && total.new_sw_requested == sums.new_sw_requested,
          "the compare's totals are not the sums of the reports");
  std::size_t shown = 0;
  for (const auto& [name, file] : files) {
    shown += compare_options.changed_only && file.found_in == FoundIn::both && file.unchanged() ? 0 : 1;
  }
  std::optional<std::uint32_t> top = options.top;
  if (options.format == ReportFormat::svg && !options.top_given) top = CHART_ROWS;
  if (top) shown = std::min<std::size_t>(shown, *top);
  require(compare.rows.size() == shown, "not one compare row per file");
  auto absolute = [](std::int64_t value) {
    return value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  };
  auto change = [&](const CompareRow& row) { return std::max(absolute(row.sr_change()), absolute(row.sw_change())); };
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
  // Bit 3 of the flags: --changed, which the compare alone takes.
  CompareOptions changed;
  changed.changed_only = input.size() >= OPTION_BYTES && (static_cast<unsigned char>(input[2]) & CHANGED_FLAG) != 0;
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
    Compare compare = compare_tables(*old_table, *new_table, choice.excludes, compare_options, changed);
    check_rows(compare, *old_table, *new_table, choice.excludes, compare_options, changed);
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
