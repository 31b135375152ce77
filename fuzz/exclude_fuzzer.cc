// Fuzz target: the exclude-file reader and match_name over arbitrary patterns and names.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "dos/byte_source.h"
#include "stats/exclude_list.h"
#include "tests/support/memory_streams.h"

namespace {
// A NUL-terminated copy in a block of exactly its size, so that the sanitizer sees any
// read past the terminator.
std::unique_ptr<char[]> exact_copy(std::string_view text) {
  std::unique_ptr<char[]> copy(new char[text.size() + 1]);
  std::memcpy(copy.get(), text.data(), text.size());
  copy[text.size()] = '\0';
  return copy;
}

bool matches(std::string_view name, std::string_view pattern) {
  return match_name(exact_copy(name).get(), exact_copy(pattern).get());
}

bool holds_wildcard(std::string_view text) { return text.find_first_of("?*") != std::string_view::npos; }
}  // namespace

// The input's first line, up to a NUL, is a name; the whole input is an exclude file.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string_view name = text.substr(0, std::min(text.find('\n'), text.find('\0')));

  MemorySource source(text);
  ExcludeList list;
  read_exclude_patterns(source, list);
  for (const std::string& pattern : list.patterns()) {
    // A stored pattern is one upper-case word without its comment, drive or directory.
    if (pattern.find_first_of(" ;\n\\") != std::string::npos) std::abort();
    for (char c : pattern) {
      if (c >= 'a' && c <= 'z') std::abort();
    }
    matches(name, pattern);
    matches(pattern, pattern);
  }
  if (!matches(name, "*") || !matches(name, "*.*") || !matches(name, "")) std::abort();
  // Without wildcards a name is its own pattern.
  if (!holds_wildcard(name) && !matches(name, name)) std::abort();
  matches(name, name);
  return 0;
}
