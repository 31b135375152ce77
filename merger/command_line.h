// The merger's command line: one or more report files and /X exclude options.
#pragma once

#include <string>
#include <vector>

#include "report/report_options.h"
#include "run/command_words.h"

// The usage text, two lines.
inline constexpr char VEP_USAGE[] =
    "usage: vep file {file} {/Xfile}\n"
    "       /X  eXclude file list\n";

// Why a --compare command line is a usage error.
inline constexpr char COMPARE_WORD[] = "--compare";
inline constexpr char NOT_TWO_REPORTS[] = "takes exactly two report files, OLD and NEW";
inline constexpr char NOT_WITH_COMPARE[] = "not with --compare";
inline constexpr char CHANGED_WORD[] = "--changed";
inline constexpr char ONLY_WITH_COMPARE[] = "only with --compare";

struct MergerCommandLine {
  // Exclude files in the order they are to be loaded; those met before a usage error are
  // loaded before the usage text is written.
  std::vector<std::string> exclude_files;
  // The report files, in command-line order; words left empty once their options were
  // cut off are not among them.
  std::vector<std::string> report_files;
  // The options of the report: sorting, a top, a total, the format, patterns, quiet.
  ReportOptions report;
  // --compare: the two report files are compared, OLD then NEW, instead of merged.
  bool compare = false;
  // --changed: the compare leaves out the files whose figures are all the same.
  bool changed = false;
  std::string changed_word;  // as typed, for the usage error without --compare
  bool usage_error = false;
  // What the usage error was, "WORD: REASON", for the line before the usage text; empty
  // when no word was wrong (no words at all, or no report file name among them).
  std::string usage_fault;
};

// Scans the words after the program name. An option word (is_option_word), in any place,
// is one of the report's options (take_report_option) or a usage error; a lone --help,
// -h or --version is asked for before the scan. The first other word is a report file
// name, taken whole. A later one that is a path into an existing folder but names no file
// (is_path_into_folder) is a usage error; in any other, while it holds a slash and does
// not name an existing file (`names_file`), an option is cut off its end (cut_option): /X with the
// exclude file name glued to it, either case. --compare asks for exactly two report files
// and refuses --sort (the compare has its own order). What remains of a word, if anything, is a report file name,
// which must not name a directory (`names_directory`); at least one is required. The scan
// stops at the first usage error.
MergerCommandLine parse_merger_command_line(const std::vector<std::string>& words, const NamesFile& names_file,
                                            const NamesFile& names_directory);
