// The analyzer's command line.
#include "analyzer/command_line.h"

#include <optional>
#include <string_view>
#include <utility>

#include "dos/dos_name.h"

namespace {
// The first word of the views by program, for the usage error that names it.
struct ViewWords {
  std::string first;
};

constexpr std::pair<std::string_view, ViewBy> VIEWS[] = {
    {"file", ViewBy::file},
    {"program", ViewBy::program},
    {"run", ViewBy::run},
    {"program,file", ViewBy::program_file},
};

// Takes --by=VIEW and --follow-handles: true for those two, with `reason` set when the
// word is wrong; false for every other option.
bool take_view_option(const OptionWord& option, AnalyzerCommandLine& command_line, ViewWords& words,
                      std::string& reason) {
  if (option.name == "--follow-handles") {
    if (option.value) {
      reason = TAKES_NO_VALUE;
    } else {
      command_line.follow_handles = true;
    }
  } else if (option.name == "--by") {
    std::string keyword = *option.value;
    for (char& c : keyword) c = to_lower_ascii(c);
    reason = keyword.empty() ? EMPTY_VALUE : NOT_A_VIEW;
    for (const auto& [view_name, view] : VIEWS) {
      if (keyword == view_name) {
        command_line.by = view;
        reason.clear();
      }
    }
  } else {
    return false;
  }
  if (reason.empty() && words.first.empty()) words.first = option.shown;
  return true;
}
}  // namespace

AnalyzerCommandLine parse_command_line(const std::vector<std::string>& words, const NamesFile& names_file,
                                       const NamesFile& names_directory) {
  AnalyzerCommandLine command_line;
  ReportOptionWords option_words;
  ViewWords view_words;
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
      if (!resolve_option_word(words, index, VEK_LONG_OPTIONS, INFO_OPTIONS, option, reason)) {
        return refuse(command_line, option.shown, reason);
      }
      if (take_view_option(option, command_line, view_words, reason)) {
        if (!reason.empty()) return refuse(command_line, option.shown, reason);
        continue;
      }
      if (take_report_option(option, command_line.report, option_words, reason, true) != OptionResult::taken) {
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
  if (command_line.raw_mode && !view_words.first.empty()) return refuse(command_line, view_words.first, NOT_WITH_RAW);
  // The runs are listed in the order they started, every one.
  if (command_line.by == ViewBy::run && !option_words.first_order.empty()) {
    return refuse(command_line, option_words.first_order, NOT_WITH_BY_RUN);
  }
  if (const std::optional<SortKey> sort = command_line.report.sort; sort && command_line.by != ViewBy::run) {
    if ((*sort == SortKey::runs || *sort == SortKey::files) && command_line.by != ViewBy::program) {
      return refuse(command_line, option_words.sort, ONLY_WITH_BY_PROGRAM);
    }
  }
  if (!have_log_file) command_line.usage_error = true;
  return command_line;
}
