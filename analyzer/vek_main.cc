// The analyzer `vek` as a whole run.
#include "analyzer/vek_main.h"

#include <memory>

#include "analyzer/analysis.h"
#include "analyzer/command_line.h"
#include "analyzer/log_reader.h"
#include "stats/byte_source.h"
#include "stats/exclude_list.h"
#include "stats/program_run.h"
#include "stats/program_stop.h"
#include "stats/progress_flushing_source.h"

namespace {
constexpr char PROGRAM_NAME[] = "vek";

int run_vek(const std::vector<std::string>& words, OutputSink& output, MessageStream& messages) {
  messages.write("vek 1.00\n");
  ExcludeList excludes;
  AnalyzerCommandLine command_line = parse_command_line(words);
  for (const std::string& exclude_file : command_line.exclude_files) {
    load_exclude_file(PROGRAM_NAME, exclude_file, excludes, messages);
  }
  if (command_line.usage_error) stop_with_message(VEK_USAGE);

  std::unique_ptr<FileSource> log_file = FileSource::open(command_line.log_file_name);
  if (log_file == nullptr) stop_with_message("vek: can't find " + command_line.log_file_name + "\n");
  ProgressFlushingSource log_source(*log_file, messages);
  LogReader reader(log_source);
  if (command_line.raw_mode) {
    run_raw_listing(reader, output, messages);
  } else {
    run_analysis(reader, excludes, output, messages);
  }
  return 0;
}
}  // namespace

int vek_main(const std::vector<std::string>& words, OutputSink& output, MessageStream& messages) {
  return run_program(PROGRAM_NAME, output, messages, [&] { return run_vek(words, output, messages); });
}
