// The merger `vep` as a whole run.
#include "merger/vep_main.h"

#include "merger/command_line.h"
#include "merger/report_reader.h"
#include "stats/exclude_list.h"
#include "stats/file_table.h"
#include "stats/program_run.h"
#include "stats/program_stop.h"
#include "stats/report.h"

namespace {
constexpr char PROGRAM_NAME[] = "vep";

int run_vep(const std::vector<std::string>& words, OutputSink& output, MessageStream& messages) {
  messages.write("vep 1.00\n");
  MergerCommandLine command_line = parse_merger_command_line(words);
  ExcludeList excludes;
  for (const std::string& exclude_file : command_line.exclude_files) {
    load_exclude_file(PROGRAM_NAME, exclude_file, excludes, messages);
  }
  if (command_line.usage_error) stop_with_message(VEP_USAGE);

  FileTable table;
  for (const std::string& report_file : command_line.report_files) read_report_file(report_file, table, messages);
  messages.write(capacity_line(table.file_count()));
  print_report(table, excludes, output);
  return 0;
}
}  // namespace

int vep_main(const std::vector<std::string>& words, OutputSink& output, MessageStream& messages) {
  return run_program(PROGRAM_NAME, output, messages, [&] { return run_vep(words, output, messages); });
}
