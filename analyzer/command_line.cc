// The analyzer's command line.
#include "analyzer/command_line.h"

#include "dos/dos_name.h"

const char VEK_USAGE[] =
    "usage: vek filename [/xfilename] [/r]\n"
    "       /x  eXclude file list\n"
    "       /r  Raw records display";

AnalyzerCommandLine parse_command_line(const std::vector<std::string>& words, const NamesFile& names_file) {
  AnalyzerCommandLine command_line;
  bool have_log_file = false;
  for (std::string word : words) {
    std::string option;
    while (cut_option(word, option, names_file)) {
      char letter = option.empty() ? '\0' : to_upper_ascii(option[0]);
      if (letter == 'R') {
        command_line.raw_mode = true;  // a value glued to /r is ignored
      } else if (letter == 'X' && option.size() > 1) {
        command_line.exclude_files.push_back(option.substr(1));
      } else {
        command_line.usage_error = true;
        return command_line;
      }
    }
    if (word.empty()) continue;
    if (have_log_file) {
      command_line.usage_error = true;
      return command_line;
    }
    command_line.log_file_name = word;
    have_log_file = true;
  }
  if (!have_log_file) command_line.usage_error = true;
  return command_line;
}
