// The analyzer `vek` as a whole run.
#include "analyzer/vek_main.h"

#include <memory>

#include "analyzer/analysis.h"
#include "analyzer/command_line.h"
#include "analyzer/log_reader.h"
#include "analyzer/progress_flushing_source.h"
#include "dos/byte_source.h"
#include "report/program_start.h"
#include "run/program_run.h"
#include "run/program_stop.h"
#include "stats/exclude_list.h"

namespace {
constexpr ProgramTexts VEK_TEXTS{"vek 1.00\n", VEK_USAGE, false, VEK_OPTIONS_HELP, VEK_SORT_OPTION_HELP};

// The log: the named file, or standard input for "-" when no file has that name.
std::unique_ptr<ByteSource> open_log(const std::string& name) {
  if (name == "-" && !names_existing_file(name)) return std::make_unique<StandardInputSource>();
  std::unique_ptr<FileSource> file = FileSource::open(name);
  // The stop does not come back here but ends in vek_main, so the caller gets a non-null source
  // and dereferences it unchecked.
  if (file == nullptr) stop_with_error("can't find " + name);
  return file;
}

int run_vek(const std::vector<std::string>& words, OutputSink& output, MessageStream& messages) {
  AnalyzerCommandLine command_line;
  ExcludeList excludes;
  // False means that nothing is left to run: the exit status is 0 and no log is opened.
  if (!start_program(words, VEK_TEXTS, parse_command_line, command_line, excludes, output, messages)) return 0;

  std::unique_ptr<ByteSource> log_file = open_log(command_line.log_file_name);
  // Each layer is built over the one before, so the declaration order matters: locals are
  // destroyed in reverse, and the file outlives the source and the reader on top of it.
  ProgressFlushingSource log_source(*log_file, messages);
  LogReader reader(log_source);
  if (command_line.raw_mode) {
    // The raw listing takes only the format from the report options; the excludes, `by` and
    // `follow_handles` have no effect on it.
    run_raw_listing(reader, command_line.report.format, output, messages);
  } else {
    run_analysis(reader, excludes, {command_line.report, command_line.by, command_line.follow_handles}, output,
                 messages, command_line.log_file_name);
  }
  return 0;
}
}  // namespace

int vek_main(const std::vector<std::string>& words, OutputSink& output, MessageStream& messages) {
  // The whole run, opening the log included, happens inside the callback, so that run_program can
  // turn a stop at any depth into a message and an exit status.
  return run_program(output, messages, [&] { return run_vek(words, output, messages); });
}
