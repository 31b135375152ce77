// Fuzz target: a log through every format of both modes of vek, the report with the sort,
// the top and the total that the input chooses and the log's name as the input gives it,
// every output checked as what it claims to be.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "analyzer/log_reader.h"
#include "analyzer/raw_listing.h"
#include "analyzer/record_pipeline.h"
#include "dos/byte_source.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/output_checks.h"
#include "fuzz/view_checks.h"
#include "report/report.h"
#include "run/message_stream.h"
#include "run/program_run.h"
#include "run/program_stop.h"
#include "stats/file_table.h"
#include "tests/support/memory_streams.h"

namespace {
constexpr ReportFormat REPORT_FORMATS[] = {ReportFormat::table, ReportFormat::csv, ReportFormat::json,
                                           ReportFormat::svg, ReportFormat::html};
constexpr ReportFormat LISTING_FORMATS[] = {ReportFormat::table, ReportFormat::csv, ReportFormat::json};

// The log read as the analysis reads it, into `table`. Returns the records read, or false
// where the log stopped the run (an unknown record code, a full table): then no report.
bool analyse(std::string_view log, FileTable& table, std::uint32_t& records) {
  MemorySource source(log);
  LogReader reader(source);
  RecordPipeline pipeline(table);
  LogRecord record;
  records = 0;
  try {
    while (reader.read_record(record) != 0) {
      pipeline.run(record);
      ++records;
    }
  } catch (const ProgramStop&) {
    return false;
  }
  return true;
}

// The records that the listing lists: those decoded before the end or the first stop.
std::size_t listed_records(std::string_view log) {
  MemorySource source(log);
  LogReader reader(source);
  LogRecord record;
  std::size_t records = 0;
  try {
    while (reader.read_record(record) != 0) ++records;
  } catch (const ProgramStop&) {
  }
  return records;
}

std::size_t line_count(std::string_view text) {
  std::size_t lines = 0;
  for (char c : text) lines += c == '\n' ? 1 : 0;
  return lines;
}

// The raw listing in `format`, run as vek runs it, checked: every record on one line of
// the table, one CSV record, one JSON object; the JSON one document however the run ended,
// with the stop's message as its "error"; nothing in it that vep merges.
void check_listing(std::string_view log, ReportFormat format, std::size_t records) {
  StringSink output;
  StringSink errors;
  MessageStream messages(errors, "vek");
  MemorySource source(log);
  int status = run_program(output, messages, [&] {
    LogReader reader(source);
    run_raw_listing(reader, format, output, messages);
    return 0;
  });
  const std::string& text = output.text();
  switch (format) {
    case ReportFormat::table:
      require_terminal_text(text, "a control byte in the raw listing");
      require(line_count(text) == 2 + records, "not one listing line per record", text);
      break;
    case ReportFormat::csv:
      require_utf8(text, "the raw listing's CSV");
      require(parse_csv(text, "the raw listing's CSV").size() == 1 + records, "not one CSV line per record", text);
      break;
    case ReportFormat::json: {
      require_utf8(text, "the raw listing's JSON");
      JsonValue document = parse_json(text, "the raw listing's JSON");
      const JsonValue* listed = document.member("records");
      require(listed != nullptr && listed->kind == JsonValue::Kind::array && listed->items.size() == records,
              "not one JSON object per record", text);
      const JsonValue* error = document.member("error");
      if (status == 0) {
        require(error == nullptr, "an error in the JSON of a listing that ended well", text);
      } else {
        const std::string& said = errors.text();
        bool one_message = said.starts_with("vek: ") && said.ends_with("\n");
        require(one_message && error != nullptr && error->kind == JsonValue::Kind::string &&
                    error->text == said.substr(5, said.size() - 6),
                "the JSON of a stopped listing without the stop's message", text + "\n" + said);
      }
      break;
    }
    case ReportFormat::svg:
    case ReportFormat::html:
      break;
  }
  require_nothing_merged(text, "vep merged rows from the raw listing");
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  ViewChoice choice = take_view_choice(input);
  const std::string log_name = take_field(input, "day.log");
  const std::string_view log = input;

  const std::size_t records = listed_records(log);
  for (ReportFormat format : LISTING_FORMATS) check_listing(log, format, records);

  FileTable table;
  std::uint32_t records_read = 0;
  if (!analyse(log, table, records_read)) return 0;
  const ReportSource source{"vek", records_read, table.file_count(), {log_name}};
  for (ReportFormat format : REPORT_FORMATS) {
    ReportOptions options = choice.options;
    options.format = format;
    ReportRows rows = report_rows(table, choice.excludes, options);
    StringSink output;
    write_report(rows, options, source, output);
    check_report_view(rows, options, output.text());
  }
  return 0;
}
