// The merger's command line.
#include "merger/command_line.h"

#include "dos/dos_name.h"

const char VEP_USAGE[] =
    "usage: vep file file {file} {/Xfile}\n"
    "       /X  eXclude file list\n";

MergerCommandLine parse_merger_command_line(const std::vector<std::string>& words, const NamesFile& names_file) {
  MergerCommandLine command_line;
  if (words.size() < 2) {
    command_line.usage_error = true;
    return command_line;
  }
  std::vector<std::string> remaining = words;
  for (std::size_t index = 1; index < remaining.size(); ++index) {
    std::string& word = remaining[index];
    std::string option;
    while (cut_option(word, option, names_file)) {
      bool exclude = !option.empty() && to_upper_ascii(option[0]) == 'X';
      if (!exclude || option.size() == 1) {
        command_line.usage_error = true;
        return command_line;
      }
      command_line.exclude_files.push_back(option.substr(1));
    }
  }
  for (std::string& word : remaining) {
    if (!word.empty()) command_line.report_files.push_back(std::move(word));
  }
  return command_line;
}
