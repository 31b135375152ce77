// The analyzer's command line: a log file name, /r, and /x with an exclude file.
#pragma once

#include <array>
#include <cstddef>
#include <iterator>
#include <string>
#include <vector>

#include "report/option_words.h"
#include "report/program_rows.h"
#include "report/report_options.h"
#include "run/command_words.h"

// The usage text; its last line has no newline.
inline constexpr char VEK_USAGE[] =
    "usage: vek filename [/xfilename] [/r]\n"
    "       /x  eXclude file list\n"
    "       /r  Raw records display";

// vek's long options: the report's, and those of its views by program.
inline constexpr LongOption VIEW_LONG_OPTIONS[] = {{"--by", true}, {"--follow-handles", false}};
inline constexpr auto VEK_LONG_OPTIONS = [] {
  std::array<LongOption, std::size(REPORT_LONG_OPTIONS) + std::size(VIEW_LONG_OPTIONS)> options{};
  std::size_t at = 0;
  for (const LongOption& option : REPORT_LONG_OPTIONS) options[at++] = option;
  for (const LongOption& option : VIEW_LONG_OPTIONS) options[at++] = option;
  return options;
}();

// The lines of vek's own options in its --help, and its line of --sort.
inline constexpr char VEK_OPTIONS_HELP[] =
    "       --by=file|program|run|program,file\n"
    "       --follow-handles\n";
inline constexpr char VEK_SORT_OPTION_HELP[] =
    "       --sort=name|exec|sr-rqst|sr-pfrm|sr-pct|sw-rqst|sw-pfrm|sw-pct|pfrm|runs|files\n";

// Why an option of the views by program was refused, after "vek: WORD: ".
inline constexpr char NOT_A_VIEW[] = "not a view (file, program, run, program,file)";
inline constexpr char NOT_WITH_BY_RUN[] = "not with --by=run";
inline constexpr char ONLY_WITH_BY_PROGRAM[] = "only with --by=program";

struct AnalyzerCommandLine {
  // Exclude files in the order they are to be loaded, each as soon as it is met: those
  // met before a usage error are loaded before the usage text is written.
  std::vector<std::string> exclude_files;
  bool raw_mode = false;
  std::string log_file_name;
  // The options of the report: sorting, a top, a total, the format, patterns, quiet.
  ReportOptions report;
  // What the report breaks the figures down by, and whether the file view follows handles
  // through dups and execs (the views by program always do).
  ViewBy by = ViewBy::file;
  bool follow_handles = false;
  bool usage_error = false;
  // What the usage error was, "WORD: REASON", for the line before the usage text; empty
  // when no word was wrong (no words at all, or no log file name among them).
  std::string usage_fault;
};

// Scans the words after the program name. An option word (is_option_word) is one of the
// report's options (take_report_option) or a usage error; a lone --help, -h or --version
// is asked for before the scan. Raw mode with --sort, --top, --total, --by or
// --follow-handles is a usage error; so is --by=run with --sort, --top or --reverse, and a
// sort by runs or files in any view but --by=program.
// A word that is a path into an existing folder but names no file (is_path_into_folder)
// is a usage error before anything is cut off it. In any other word, while it holds a
// slash and does not name an existing file
// (`names_file`), an option is cut off its end (cut_option): the letter after the slash
// (either case) and the value glued to it. So options glue to each other and to the log
// file name and take effect from right to left within a word. What remains of a word, if
// anything, is the log file name; exactly one is required, and it must not name a
// directory (`names_directory`). The scan stops at the first usage error.
AnalyzerCommandLine parse_command_line(const std::vector<std::string>& words, const NamesFile& names_file,
                                       const NamesFile& names_directory);
