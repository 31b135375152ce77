// Fuzz target: the option scanners of both programs over arbitrary argument words.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "analyzer/command_line.h"
#include "merger/command_line.h"

namespace {
bool is_option_free(const std::string& text) { return !text.empty() && text.find('/') == std::string::npos; }

// Two views of the file system: one with no files at all, where every word keeps the
// meaning it has without files, and one where every path with an odd number of bytes
// names a file, so that both rules about existing files are met often.
bool no_file(const std::string&) { return false; }
bool odd_names_file(const std::string& path) { return path.size() % 2 == 1; }

// A file name the scanners return: free of options, or a file that exists, slashes and all.
bool is_file_name(const std::string& text, const NamesFile& names_file) {
  return is_option_free(text) || names_file(text);
}

// True when `name` is one of the words after the first "--" that ends the options: those
// are names as typed, whatever they hold.
bool after_end_of_options(const std::vector<std::string>& words, const std::string& name, const NamesFile& names_file) {
  bool ended = false;
  for (const std::string& word : words) {
    if (ended && word == name) return true;
    ended = ended || (word == END_OF_OPTIONS && is_option_word(word, names_file));
  }
  return false;
}

void check_scanners(const std::vector<std::string>& words, const NamesFile& names_file) {
  AnalyzerCommandLine analyzer = parse_command_line(words, names_file, no_file);
  for (const std::string& exclude_file : analyzer.exclude_files) {
    if (!is_file_name(exclude_file, names_file)) std::abort();
  }
  if (!analyzer.usage_error && !is_file_name(analyzer.log_file_name, names_file) &&
      !after_end_of_options(words, analyzer.log_file_name, names_file)) {
    std::abort();
  }

  MergerCommandLine merger = parse_merger_command_line(words, names_file, no_file);
  if (words.empty() && !merger.usage_error) std::abort();
  for (const std::string& exclude_file : merger.exclude_files) {
    if (!is_file_name(exclude_file, names_file)) std::abort();
  }
  if (!merger.usage_error) {
    // The first word but option words and their values is a report name taken whole; later
    // ones have lost their options.
    if (merger.report_files.size() > words.size()) std::abort();
    for (std::size_t index = 0; index < merger.report_files.size(); ++index) {
      bool taken_whole = index == 0 && !merger.report_files[0].empty() &&
                         std::find(words.begin(), words.end(), merger.report_files[0]) != words.end();
      if (!taken_whole && !is_file_name(merger.report_files[index], names_file) &&
          !after_end_of_options(words, merger.report_files[index], names_file)) {
        std::abort();
      }
    }
  }
}
}  // namespace

// The input is the argument words, each ended by a NUL byte as in argv.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> words;
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = std::min(text.find('\0', start), text.size());
    words.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }

  check_scanners(words, no_file);
  check_scanners(words, odd_names_file);
  return 0;
}
