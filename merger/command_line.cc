// The merger's command line.
#include "merger/command_line.h"

#include <iterator>
#include <utility>

#include "dos/dos_name.h"

// Makes one left-to-right pass over the words and files each under the report's options, the
// exclude files or the report files. A word is tried first as an option word, then as a plain name
// after "--", and otherwise as a report name that may have slash options glued to its end. The
// first fault goes through refuse and returns, with the exclude files met so far still in the
// result. Rules that depend on the whole line are checked after the loop.
MergerCommandLine parse_merger_command_line(const std::vector<std::string>& words, const NamesFile& names_file,
                                            const NamesFile& names_directory) {
  MergerCommandLine command_line;
  ReportOptionWords option_words;
  std::vector<LongOption> known(std::begin(REPORT_LONG_OPTIONS), std::end(REPORT_LONG_OPTIONS));
  known.push_back({COMPARE_WORD, false});
  known.push_back({CHANGED_WORD, false});
  bool first_word = true;
  bool options_ended = false;
  std::string sort_word;  // the last --sort, which a compare refuses
  for (std::size_t index = 0; index < words.size(); ++index) {
    const std::string& typed = words[index];
    if (!options_ended && is_option_word(typed, names_file)) {
      if (typed == END_OF_OPTIONS) {
        options_ended = true;
        continue;
      }
      OptionWord option;
      std::string reason;
      if (!resolve_option_word(words, index, known, INFO_OPTIONS, option, reason)) {
        return refuse(command_line, option.shown, reason);
      }
      if (option.name == COMPARE_WORD || option.name == CHANGED_WORD) {
        if (option.value) return refuse(command_line, option.shown, TAKES_NO_VALUE);
        if (option.name == COMPARE_WORD) {
          command_line.compare = true;
        } else {
          command_line.changed = true;
          command_line.changed_word = option.shown;
        }
        continue;
      }
      if (option.name == "--sort") sort_word = option.shown;
      if (take_report_option(option, command_line.report, option_words, reason) != OptionResult::taken) {
        return refuse(command_line, option.shown, reason);
      }
      continue;
    }
    if (options_ended) {
      // After "--" a word is a report file name as it stands.
      if (names_directory(typed)) return refuse(command_line, typed, A_DIRECTORY);
      command_line.report_files.push_back(typed);
      first_word = false;
      continue;
    }
    std::string word = typed;
    // An option word never gets this far, so it does not use up the first word's privilege; an
    // empty word does.
    std::string option;
    // The first word but options is a report file name as it stands, slashes and all.
    const bool taken_whole = std::exchange(first_word, false);
    // This comes before any cutting: with a folder "reports", the word "reports/xskip.lst" would
    // otherwise load skip.lst as an exclude file before being refused.
    if (!taken_whole && is_path_into_folder(typed, names_file, names_directory)) {
      return refuse(command_line, typed, NOT_AN_OPTION);
    }
    while (!taken_whole && cut_option(word, option, names_file)) {
      bool exclude = !option.empty() && to_upper_ascii(option[0]) == 'X';
      // A lone "/" gives an empty option and "/X" gives one without a file name; both are refused.
      if (!exclude || option.size() == 1) {
        return refuse(command_line, typed, names_directory(typed) ? A_DIRECTORY : NOT_AN_OPTION);
      }
      command_line.exclude_files.push_back(option.substr(1));
    }
    if (word.empty()) continue;
    if (names_directory(word)) return refuse(command_line, typed, A_DIRECTORY);
    command_line.report_files.push_back(std::move(word));
  }
  if (command_line.changed && !command_line.compare) {
    return refuse(command_line, command_line.changed_word, ONLY_WITH_COMPARE);
  }
  // --compare may stand after the files or after --sort, so neither rule can be checked during the
  // scan.
  if (command_line.compare) {
    if (!sort_word.empty()) return refuse(command_line, sort_word, NOT_WITH_COMPARE);
    if (command_line.report_files.size() != 2) return refuse(command_line, COMPARE_WORD, NOT_TWO_REPORTS);
  }
  // No single word is at fault here, so usage_fault stays empty.
  if (command_line.report_files.empty()) command_line.usage_error = true;
  return command_line;
}
