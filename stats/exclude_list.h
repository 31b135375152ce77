// Exclude files and the 8.3 wildcard patterns that keep files out of the report.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "dos/byte_source.h"
#include "run/message_stream.h"

// The patterns read from exclude files, upper case, in the order they were read. A
// pattern read twice is kept twice; an empty pattern (from a line such as "C:\") matches
// every name.
class ExcludeList {
 public:
  void add_pattern(std::string pattern) { patterns_.push_back(std::move(pattern)); }
  const std::vector<std::string>& patterns() const { return patterns_; }

  // True when some pattern matches `name` (a NUL-terminated table name).
  bool is_excluded(const char* name) const;

 private:
  std::vector<std::string> patterns_;
};

// True when `pattern` matches `name`, both NUL-terminated, compared byte for byte: an
// 8-character name part and a 3-character extension, '?' for one character or none,
// '*' for the rest of the part. A pattern without '.' matches any extension.
bool match_name(const char* name, const char* pattern);

// The pattern of one exclude-file line: its first word, without a comment, a drive or a
// directory, in upper case. Returns false for a line that gives no pattern.
bool pattern_of_line(std::string_view line, std::string& pattern);

// Reads every pattern of the exclude file text in `source` into `list`.
void read_exclude_patterns(ByteSource& source, ExcludeList& list);

// Opens and reads the exclude file `file_name`, writing "PROGRAM: reading exclude file
// NAME\n" first. A file that cannot be opened stops the program with status 1 and
// "PROGRAM: can't open exclude file NAME\n".
void load_exclude_file(const std::string& file_name, ExcludeList& list, MessageStream& messages);
