// The merger `vep` as a whole run.
#include "merger/vep_main.h"

#include <memory>

#include "dos/byte_source.h"
#include "merger/command_line.h"
#include "merger/compare.h"
#include "merger/compare_writer.h"
#include "merger/report_reader.h"
#include "report/program_start.h"
#include "report/report.h"
#include "run/program_run.h"
#include "run/program_stop.h"
#include "stats/exclude_list.h"
#include "stats/file_table.h"

namespace {
constexpr ProgramTexts VEP_TEXTS{"vep 1.00\n", VEP_USAGE, true, "       --compare OLD NEW\n       --changed\n"};

// Reads the reports in order. "-", when no file has that name, is standard input; it can
// be read only once, so a second "-" reads an empty report. Returns true when every row of
// every report was added.
bool read_reports(const std::vector<std::string>& report_files, FileTable& table, MessageStream& messages,
                  bool& standard_input_read) {
  bool all_merged = true;
  for (const std::string& report_file : report_files) {
    if (report_file != "-" || names_existing_file(report_file)) {
      all_merged = read_report_file(report_file, table, messages) && all_merged;
      continue;
    }
    messages.say_info("reading -");
    StandardInputSource standard_input;
    EmptySource nothing;
    ByteSource& source = standard_input_read ? static_cast<ByteSource&>(nothing) : standard_input;
    all_merged = read_report(source, report_file, table, messages) && all_merged;
    standard_input_read = true;
  }
  return all_merged;
}

// A merge that left out a row, or a file that held no report, printed what it could but
// is no success.
int merge_status(bool all_merged) { return all_merged ? 0 : 1; }

// OLD and NEW, each of which may itself be a merge, read into tables of their own and
// compared. The tables live on the heap: a run short of memory then stops with the
// out-of-memory message, where two more tables on the stack could overrun it unseen.
int run_compare(const MergerCommandLine& command_line, const ExcludeList& excludes, OutputSink& output,
                MessageStream& messages) {
  bool standard_input_read = false;
  auto old_table = std::make_unique<FileTable>();
  auto new_table = std::make_unique<FileTable>();
  bool all_merged = read_reports({command_line.report_files[0]}, *old_table, messages, standard_input_read);
  all_merged = read_reports({command_line.report_files[1]}, *new_table, messages, standard_input_read) && all_merged;
  write_compare(compare_tables(*old_table, *new_table, excludes, command_line.report, {command_line.changed}),
                command_line.report, CompareSource{command_line.report_files[0], command_line.report_files[1]}, output);
  return merge_status(all_merged);
}

int run_vep(const std::vector<std::string>& words, OutputSink& output, MessageStream& messages) {
  MergerCommandLine command_line;
  ExcludeList excludes;
  if (!start_program(words, VEP_TEXTS, parse_merger_command_line, command_line, excludes, output, messages)) {
    return 0;
  }

  if (command_line.compare) return run_compare(command_line, excludes, output, messages);
  bool standard_input_read = false;
  FileTable table;
  const bool all_merged = read_reports(command_line.report_files, table, messages, standard_input_read);
  messages.inform(capacity_line(table.file_count()));
  const ReportOptions& options = command_line.report;
  write_report(report_rows(table, excludes, options), options,
               ReportSource{"vep", std::nullopt, table.file_count(), command_line.report_files}, output);
  return merge_status(all_merged);
}
}  // namespace

int vep_main(const std::vector<std::string>& words, OutputSink& output, MessageStream& messages) {
  return run_program(output, messages, [&] { return run_vep(words, output, messages); });
}
