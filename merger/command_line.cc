// The merger's command line.
#include "merger/command_line.h"

#include <utility>

#include "dos/dos_name.h"

MergerCommandLine parse_merger_command_line(const std::vector<std::string>& words, const NamesFile& names_file,
                                            const NamesFile& names_directory) {
  MergerCommandLine command_line;
  ReportOptionWords option_words;
  bool first_word = true;
  std::string sort_word;  // the last --sort, which a compare refuses
  for (const std::string& typed : words) {
    if (is_option_word(typed, names_file)) {
      if (typed.starts_with(std::string(COMPARE_WORD) + "=")) return refuse(command_line, typed, TAKES_NO_VALUE);
      if (typed == COMPARE_WORD) {
        command_line.compare = true;
        continue;
      }
      if (typed.starts_with("--sort")) sort_word = typed;
      const char* reason = UNKNOWN_OPTION;
      if (take_report_option(typed, command_line.report, option_words, reason) != OptionResult::taken) {
        return refuse(command_line, typed, reason);
      }
      continue;
    }
    std::string word = typed;
    std::string option;
    // The first word but options is a report file name as it stands, slashes and all.
    const bool taken_whole = std::exchange(first_word, false);
    if (!taken_whole && is_path_into_folder(typed, names_file, names_directory)) {
      return refuse(command_line, typed, NOT_AN_OPTION);
    }
    while (!taken_whole && cut_option(word, option, names_file)) {
      bool exclude = !option.empty() && to_upper_ascii(option[0]) == 'X';
      if (!exclude || option.size() == 1) {
        return refuse(command_line, typed, names_directory(typed) ? A_DIRECTORY : NOT_AN_OPTION);
      }
      command_line.exclude_files.push_back(option.substr(1));
    }
    if (word.empty()) continue;
    if (names_directory(word)) return refuse(command_line, typed, A_DIRECTORY);
    command_line.report_files.push_back(std::move(word));
  }
  if (command_line.compare) {
    if (!sort_word.empty()) return refuse(command_line, sort_word, NOT_WITH_COMPARE);
    if (command_line.report_files.size() != 2) return refuse(command_line, COMPARE_WORD, NOT_TWO_REPORTS);
  }
  if (command_line.report_files.empty()) command_line.usage_error = true;
  return command_line;
}
