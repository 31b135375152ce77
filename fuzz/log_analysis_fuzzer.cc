// Fuzz target: the log reader, the raw listing and the whole analysis over arbitrary bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "analyzer/analysis.h"
#include "analyzer/log_reader.h"
#include "analyzer/raw_listing.h"
#include "dos/byte_source.h"
#include "dos/output_sink.h"
#include "run/message_stream.h"
#include "run/program_run.h"
#include "run/program_stop.h"
#include "stats/exclude_list.h"
#include "tests/support/memory_streams.h"

namespace {
struct Outcome {
  std::string output;
  std::string messages;
  int status;
  bool operator==(const Outcome&) const = default;
};

// One run of vek's work on an opened log, ended as the program's run wrapper ends it: the
// raw listing, or the analysis in the view `options` ask for.
Outcome analyse(std::string_view bytes, std::size_t buffer_size, bool raw_mode, const ExcludeList& excludes,
                const AnalysisOptions& options = {}) {
  StringSink output;
  StringSink errors;
  MessageStream messages(errors, "vek");
  MemorySource source(bytes);
  int status = run_program(output, messages, [&] {
    LogReader reader(source, buffer_size);
    if (raw_mode) {
      run_raw_listing(reader, ReportFormat::table, output, messages);
    } else {
      run_analysis(reader, excludes, options, output, messages);
    }
    return 0;
  });
  return {output.text(), errors.text(), status};
}

// The records the reader decodes before the end of the log or its first invalid code,
// and the size of their raw listing: names may hold newlines, so lines are not counted.
struct Decoded {
  std::size_t records = 0;
  std::size_t listing_size = 0;
};

Decoded decode(std::string_view bytes) {
  Decoded decoded;
  decoded.listing_size = 2 * 52;  // the two header lines
  MemorySource source(bytes);
  LogReader reader(source);
  LogRecord record{};
  try {
    while (reader.read_record(record) != 0) {
      ++decoded.records;
      decoded.listing_size += 44 + record.name.view().size();  // 43 columns before the name, and '\n'
    }
  } catch (const ProgramStop&) {
  }
  return decoded;
}

// The final count of a finished analysis: the digits after the last six backspaces.
std::string final_count(const std::string& messages) {
  std::size_t start = messages.rfind("\b\b\b\b\b\b");
  if (start == std::string::npos) std::abort();
  start += 6;
  return messages.substr(start, messages.find('\n', start) - start);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  ExcludeList excludes;
  excludes.add_pattern("*.TMP");
  excludes.add_pattern("A?C");
  // The first byte also picks a tiny block size, so that every field and name of the log
  // meets a block border somewhere; the outcome must not depend on where the borders fall.
  std::size_t tiny_buffer = size > 0 ? 1 + data[0] % 16 : 1;
  Outcome analysis = analyse(bytes, BufferedInput::DEFAULT_BUFFER_SIZE, false, excludes);
  Outcome listing = analyse(bytes, BufferedInput::DEFAULT_BUFFER_SIZE, true, excludes);
  if (!(analyse(bytes, tiny_buffer, false, excludes) == analysis)) std::abort();
  if (!(analyse(bytes, tiny_buffer, true, excludes) == listing)) std::abort();
  // A log is either read to its end or stopped by its first invalid record code.
  if (analysis.status != listing.status ||
      (analysis.status != 0 && analysis.status != 1 && analysis.status != FATAL_STATUS)) {
    std::abort();
  }
  // Every record decoded is listed once and counted once.
  Decoded decoded = decode(bytes);
  if (listing.output.size() != decoded.listing_size) std::abort();
  if (analysis.status == 0 && std::to_string(decoded.records) != final_count(analysis.messages)) std::abort();
  // The views by program and the handles followed read the same records to the same end,
  // wherever the blocks end.
  for (int view = 0; view < 4; ++view) {
    AnalysisOptions options;
    options.by = view == 0   ? ViewBy::file
                 : view == 1 ? ViewBy::program
                 : view == 2 ? ViewBy::run
                             : ViewBy::program_file;
    options.follow_handles = view == 0;
    options.report.total = true;
    options.report.format = size > 1 && data[1] % 2 == 0 ? ReportFormat::json : ReportFormat::table;
    Outcome outcome = analyse(bytes, BufferedInput::DEFAULT_BUFFER_SIZE, false, excludes, options);
    if (outcome.status != analysis.status) std::abort();
    if (outcome.status == 0 && final_count(outcome.messages) != final_count(analysis.messages)) std::abort();
    if (!(analyse(bytes, tiny_buffer, false, excludes, options) == outcome)) std::abort();
  }
  return 0;
}
