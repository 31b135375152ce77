// Exclude files and wildcard patterns.
#include "stats/exclude_list.h"

#include <cstdint>
#include <utility>

#include "dos/dos_name.h"
#include "dos/name_scan.h"
#include "dos/text_reader.h"
#include "run/program_stop.h"

bool ExcludeList::is_excluded(const char* name) const {
  for (const std::string& pattern : patterns_) {
    if (match_name(name, pattern.c_str())) return true;
  }
  return false;
}

bool match_name(const char* name, const char* pattern) {
  std::uint16_t p = 0;
  std::uint16_t n = 0;
  // The name part: at most 8 pattern characters are looked at.
  while (p < 8 && pattern[p] != '\0' && pattern[p] != '.') {
    char c = pattern[p];
    if (c == '?') {
      if (name[n] != '\0' && name[n] != '.') ++n;  // '?' also matches a missing character
      ++p;
    } else if (c == '*') {
      while (pattern[p] != '\0' && pattern[p] != '.') ++p;
      while (name[n] != '\0' && name[n] != '.') ++n;
    } else {
      if (name[n] != c) return false;
      ++p;
      ++n;
    }
  }
  while (pattern[p] != '\0' && pattern[p] != '.') ++p;
  while (name[n] != '\0' && name[n] != '.') ++n;
  if (pattern[p] == '\0') return true;  // no extension in the pattern: any extension matches

  // The extension part, counted from after each text's '.'.
  const char* pattern_extension = pattern + p + 1;
  const char* name_extension = name + n + (name[n] == '.' ? 1 : 0);
  p = 0;
  n = 0;
  while (p < 3 && pattern_extension[p] != '\0') {
    char c = pattern_extension[p];
    if (c == '?') {
      if (name_extension[n] != '\0') ++n;  // here '?' takes a '.' too
      ++p;
    } else if (c == '*') {
      return true;
    } else {
      if (name_extension[n] != c) return false;
      ++p;
      ++n;
    }
  }
  if (p == 3) return true;
  return name_extension[n] == '\0';
}

bool pattern_of_line(std::string_view line, std::string& pattern) {
  if (!line.empty() && line.back() == '\n') line.remove_suffix(1);
  line = line.substr(0, line.find(';'));
  std::size_t start = line.find_first_not_of(" \t");
  if (start == std::string_view::npos) return false;
  line.remove_prefix(start);
  // The word ends at the first blank; a tab ends it only in a line without a blank.
  std::size_t end = line.find(' ');
  if (end == std::string_view::npos) end = line.find('\t');
  line = line.substr(0, end);
  if (line.empty()) return false;
  pattern.assign(final_component(line));
  to_upper_ascii(pattern);
  return true;
}

void read_exclude_patterns(ByteSource& source, ExcludeList& list) {
  TextReader reader(source);
  std::string_view piece;
  std::string pattern;
  while (reader.read_piece(piece)) {
    if (pattern_of_line(piece, pattern)) list.add_pattern(pattern);
  }
}

void load_exclude_file(const std::string& file_name, ExcludeList& list, MessageStream& messages) {
  std::unique_ptr<FileSource> source = FileSource::open(file_name);
  if (source == nullptr) stop_with_error("can't open exclude file " + file_name);
  messages.say_info("reading exclude file " + file_name);
  read_exclude_patterns(*source, list);
}
