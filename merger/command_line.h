// The merger's command line: two or more report files and /X exclude options.
#pragma once

#include <string>
#include <vector>

#include "run/command_words.h"

// The usage text, two lines.
extern const char VEP_USAGE[];

struct MergerCommandLine {
  // Exclude files in the order they are to be loaded; those met before a usage error are
  // loaded before the usage text is written.
  std::vector<std::string> exclude_files;
  // The report files, in command-line order; words left empty once their options were
  // cut off are not among them.
  std::vector<std::string> report_files;
  bool usage_error = false;
};

// Scans the words after the program name. Fewer than two words is a usage error. The
// first word is always a report file name, taken whole; in each later word, while it
// holds a slash and does not name an existing file (`names_file`), an option is cut off
// its end (cut_option): /X with the exclude file name glued to it, either case.
MergerCommandLine parse_merger_command_line(const std::vector<std::string>& words, const NamesFile& names_file);
