// The analyzer's command line.
#include "analyzer/command_line.h"

#include "dos/dos_name.h"

AnalyzerCommandLine parse_command_line(const std::vector<std::string>& words, const NamesFile& names_file,
                                       const NamesFile& names_directory) {
  AnalyzerCommandLine command_line;
  ReportOptionWords option_words;
  bool have_log_file = false;
  bool options_ended = false;
  for (std::size_t index = 0; index < words.size(); ++index) {
    const std::string& typed = words[index];
    if (!options_ended && is_option_word(typed, names_file)) {
      if (typed == END_OF_OPTIONS) {
        options_ended = true;
        continue;
      }
      OptionWord option;
      std::string reason;
      if (!resolve_option_word(words, index, REPORT_LONG_OPTIONS, INFO_OPTIONS, option, reason) ||
          take_report_option(option, command_line.report, option_words, reason) != OptionResult::taken) {
        return refuse(command_line, option.shown, reason);
      }
      continue;
    }
    // After "--" a word is the log file name as it stands, slashes and all.
    if (!options_ended && is_path_into_folder(typed, names_file, names_directory))
      return refuse(command_line, typed, NOT_AN_OPTION);
    std::string word = typed;
    std::string option;
    while (!options_ended && cut_option(word, option, names_file)) {
      char letter = option.empty() ? '\0' : to_upper_ascii(option[0]);
      if (letter == 'R') {
        command_line.raw_mode = true;  // a value glued to /r is ignored
      } else if (letter == 'X' && option.size() > 1) {
        command_line.exclude_files.push_back(option.substr(1));
      } else {
        return refuse(command_line, typed, names_directory(typed) ? A_DIRECTORY : NOT_AN_OPTION);
      }
    }
    if (word.empty()) continue;
    if (names_directory(word)) return refuse(command_line, typed, A_DIRECTORY);
    if (have_log_file) return refuse(command_line, typed, ONE_NAME_TOO_MANY);
    command_line.log_file_name = word;
    have_log_file = true;
  }
  if (command_line.raw_mode && !option_words.first_view.empty()) {
    return refuse(command_line, option_words.first_view, NOT_WITH_RAW);
  }
  // The raw listing has no rows of files to draw.
  const ReportFormat format = command_line.report.format;
  if (command_line.raw_mode && is_drawing(format)) {
    return refuse(command_line, option_words.format, NOT_WITH_RAW);
  }
  if (!have_log_file) command_line.usage_error = true;
  return command_line;
}
