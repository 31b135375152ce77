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

  AnalyzerCommandLine analyzer = parse_command_line(words);
  for (const std::string& exclude_file : analyzer.exclude_files) {
    if (!is_option_free(exclude_file)) std::abort();
  }
  if (!analyzer.usage_error && !is_option_free(analyzer.log_file_name)) std::abort();

  MergerCommandLine merger = parse_merger_command_line(words);
  if (words.size() < 2 && !merger.usage_error) std::abort();
  for (const std::string& exclude_file : merger.exclude_files) {
    if (!is_option_free(exclude_file)) std::abort();
  }
  if (!merger.usage_error) {
    // The first word is a report name taken whole; later ones have lost their options.
    if (merger.report_files.size() > words.size()) std::abort();
    for (std::size_t index = 0; index < merger.report_files.size(); ++index) {
      bool taken_whole = index == 0 && !words[0].empty() && merger.report_files[0] == words[0];
      if (!taken_whole && !is_option_free(merger.report_files[index])) std::abort();
    }
  }
  return 0;
}
