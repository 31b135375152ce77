// Tests of the wildcard matcher and the reading of exclude files.
#include "stats/exclude_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/memory_streams.h"

namespace {
struct MatchCase {
  const char* pattern;
  const char* name;
  bool matches;
};

std::vector<std::string> patterns_of(const std::string& text) {
  MemorySource source(text);
  ExcludeList list;
  read_exclude_patterns(source, list);
  return list.patterns();
}
}  // namespace

TEST(MatchName, FollowsTheWildcardRules) {
  const MatchCase cases[] = {
      {"FOO", "FOO", true},
      {"FOO", "FOO.TXT", true},
      {"FOO", "FOOBAR.EXE", true},  // a literal name part matches names that begin with it
      {"FOO.", "FOO", true},
      {"FOO.", "FOOBAR", true},
      {"FOO.", "FOO.TXT", false},
      {"FOO.*", "FOO", true},
      {"FOO.*", "FOO.TXT", true},
      {"FOO.TXT", "FOO", false},
      {"*", "ANY.NAM", true},
      {"*.*", "ANY", true},
      {"*.BAK", "FOO.BAK", true},
      {".BAK", "FOO.BAK", true},
      {"A?C.*", "ABC.TXT", true},
      {"A?C.*", "AC.TXT", false},
      {"AB?", "AB.TXT", true},  // '?' matches a missing character
      {"AB?", "ABCD.TXT", true},
      {"A?B", "AB", false},
      {"FOO.T??", "FOO.T", true},
      {"FOO.T??", "FOO.TX", true},
      {"FOO.T?", "FOO.TXT", false},
      {"FOO.TX", "FOO.TXT", false},
      {"F*X.TXT", "FOO.TXT", true},  // '*' takes the rest of the name part: X is never compared
      {"*.T*", "FOO.TAX", true},
      {"ABCDEFGHIJ", "ABCDEFGH.X", true},  // pattern characters after the eighth are ignored
      {"", "ANY.NAM", true},
      {"FOO.TXT", "foo.txt", false},  // case counts
      {"*.*", "foo.txt", true},
      {"*.BAK", "foo.bak", false},
      {"FOO.???", "FOO", true},       // a name without extension meets '?' with an empty text
      {"FOO.?*", "FOO", true},        // ... and '?' followed by '*'
      {"FOO.A*", "FOO", false},       // ... but no literal character
      {"FOO.TXT", "FOO.TXTX", true},  // characters after the third are not examined
      {"A.B?C", "A.B.C", true},       // in the extension '?' takes a '.'
      {"\xE9T\xC9.*", "\xE9T\xC9.DAT", true},
  };
  for (const MatchCase& c : cases) {
    EXPECT_EQ(match_name(c.name, c.pattern), c.matches) << "pattern " << c.pattern << " name " << c.name;
  }
}

TEST(PatternOfLine, TakesTheFirstWordWithoutCommentDriveOrDirectory) {
  struct Case {
    const char* line;
    bool gives_pattern;
    const char* pattern;
  };
  const Case cases[] = {
      {"   foo.bak    ; backups\n", true, "FOO.BAK"},
      {"; only a comment\n", false, ""},
      {"\n", false, ""},
      {"  \t \n", false, ""},
      {"C:\\DOS\\*.SYS\n", true, "*.SYS"},
      {"A:FOO.*\n", true, "FOO.*"},
      {"C:\\\n", true, ""},                    // a drive and directory alone: the empty pattern, which matches all
      {"one\ttwo three\n", true, "ONE\tTWO"},  // a tab ends the word only where no blank follows
      {"one\ttwo\n", true, "ONE"},
      {"a:b\\c:d.e\n", true, "C:D.E"},  // the last backslash wins over a later colon
      {"last line without newline", true, "LAST"},
  };
  for (const Case& c : cases) {
    std::string pattern;
    EXPECT_EQ(pattern_of_line(c.line, pattern), c.gives_pattern) << c.line;
    if (c.gives_pattern) {
      EXPECT_EQ(pattern, c.pattern) << c.line;
    }
  }
}

TEST(ReadExcludePatterns, ReadsDosTextLineByLine) {
  EXPECT_EQ(patterns_of("*.bak\r\n*.TMP\r\n\r\n; end\r\n"), (std::vector<std::string>{"*.BAK", "*.TMP"}));
  EXPECT_EQ(patterns_of("a.b\nc.d"), (std::vector<std::string>{"A.B", "C.D"}));
  EXPECT_EQ(patterns_of("a.b\n\x1A"
                        "c.d\n"),
            (std::vector<std::string>{"A.B"}));  // Ctrl-Z ends the text
  EXPECT_EQ(patterns_of("a.b\n\n;\nc:\\\n"), (std::vector<std::string>{"A.B", ""}));
  EXPECT_EQ(patterns_of("x\nx\n"), (std::vector<std::string>{"X", "X"}));
}

TEST(ReadExcludePatterns, ReadsALongLineAsPiecesOf127Characters) {
  std::string line(200, 'a');
  EXPECT_EQ(patterns_of(line + "\n"), (std::vector<std::string>{std::string(127, 'A'), std::string(73, 'A')}));
}

TEST(ExcludeList, ExcludesWhenAnyPatternMatches) {
  ExcludeList list;
  EXPECT_FALSE(list.is_excluded("FOO.BAK"));
  list.add_pattern("*.TMP");
  list.add_pattern("*.BAK");
  EXPECT_TRUE(list.is_excluded("FOO.BAK"));
  EXPECT_FALSE(list.is_excluded("FOO.DAT"));
}
