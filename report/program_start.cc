// The start that both programs share.
#include "report/program_start.h"

#include "report/option_words.h"

// Holds the steps that start_program runs in turn. An info request is answered first and ends the
// run, so neither exclude files nor a usage error matter then. Otherwise the excludes are loaded
// before stop_for_usage can end the program.
bool answer_info_request(const std::vector<std::string>& words, const ProgramTexts& texts, OutputSink& output) {
  const InfoRequest info = info_request(words, names_existing_file);
  if (info == InfoRequest::none) return false;
  output.write(texts.banner);
  if (info == InfoRequest::help) {
    output.write(texts.usage);
    // A usage text without a line end of its own needs one more, or the blank line would be
    // missing.
    output.write(texts.usage_ends_line ? "\n" : "\n\n");
    output.write(texts.own_options_help);
    output.write(texts.sort_option_help);
    output.write(OPTIONS_HELP);
  }
  return true;
}

void load_excludes(const std::vector<std::string>& exclude_files, const std::vector<std::string>& patterns,
                   ExcludeList& excludes, MessageStream& messages) {
  for (const std::string& exclude_file : exclude_files) load_exclude_file(exclude_file, excludes, messages);
  for (const std::string& pattern : patterns) excludes.add_pattern(pattern);
}

void stop_for_usage(const std::string& usage_fault, const ProgramTexts& texts, MessageStream& messages) {
  if (!usage_fault.empty()) messages.say(usage_fault);
  stop_with_message(std::string(texts.usage));
}
