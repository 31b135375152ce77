// The start that both programs share, before their own work: an answer to --help or
// --version, the banner, the command line taken apart, the exclude files and patterns
// loaded, and the usage stop.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "dos/output_sink.h"
#include "report/option_words.h"
#include "report/report_options.h"
#include "run/command_words.h"
#include "run/message_stream.h"
#include "run/program_stop.h"
#include "stats/exclude_list.h"

// What a program says of itself: its banner line and its usage text, whether the usage
// text ends with a line end of its own (vek's does not, as DOS printed it), and the lines
// of its own options that --help lists before the report's.
struct ProgramTexts {
  std::string_view banner;
  std::string_view usage;
  bool usage_ends_line = true;
  std::string_view own_options_help = {};
  std::string_view sort_option_help = SORT_OPTION_HELP;  // the line of --sort
};

// Writes the banner (and for --help the usage text, ended by a line end, a blank line and
// one line per long option) to standard output and returns true when the words are a
// lone --help, -h, /? or --version.
bool answer_info_request(const std::vector<std::string>& words, const ProgramTexts& texts, OutputSink& output);

// Loads `exclude_files` in order, with their messages, then adds `patterns`.
void load_excludes(const std::vector<std::string>& exclude_files, const std::vector<std::string>& patterns,
                   ExcludeList& excludes, MessageStream& messages);

// The usage stop: the line that names the wrong word (when one was wrong), then the usage
// text, status 1.
[[noreturn]] void stop_for_usage(const std::string& usage_fault, const ProgramTexts& texts, MessageStream& messages);

// The start of a run: false when an info request was answered (the run is over, status 0);
// otherwise the banner is written (unless quiet), `parse` has taken the words apart into
// `command_line`, the exclude files met are loaded (also those before a usage error), and a
// usage error has stopped the run. CommandLine has exclude_files, report.exclude_patterns,
// usage_error and usage_fault.
template <typename CommandLine, typename Parse>
bool start_program(const std::vector<std::string>& words, const ProgramTexts& texts, Parse&& parse,
                   CommandLine& command_line, ExcludeList& excludes, OutputSink& output, MessageStream& messages) {
  if (answer_info_request(words, texts, output)) return false;
  messages.set_quiet(wants_quiet(words, names_existing_file));
  messages.inform(texts.banner);
  command_line = parse(words, names_existing_file, names_existing_directory);
  load_excludes(command_line.exclude_files, command_line.report.exclude_patterns, excludes, messages);
  if (command_line.usage_error) stop_for_usage(command_line.usage_fault, texts, messages);
  return true;
}
