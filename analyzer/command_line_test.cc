// Tests of the analyzer's option scanner.
#include "analyzer/command_line.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {
using Words = std::vector<std::string>;

bool no_file(const std::string&) { return false; }

struct Case {
  Words words;
  Words exclude_files;  // in load order
  bool raw_mode;
  std::string log_file_name;
  bool usage_error;
};
}  // namespace

TEST(ParseCommandLine, ScansOptionsFromTheRightWithinEachWord) {
  const Case cases[] = {
      {{}, {}, false, "", true},
      {{"/r"}, {}, true, "", true},
      {{"LOG.DAT"}, {}, false, "LOG.DAT", false},
      {{"LOG.DAT/R"}, {}, true, "LOG.DAT", false},
      {{"/rxyz", "LOG.DAT"}, {}, true, "LOG.DAT", false},
      {{"LOG.DAT", "/xA.LST/r"}, {"A.LST"}, true, "LOG.DAT", false},
      {{"/xA/xB", "LOG.DAT"}, {"B", "A"}, false, "LOG.DAT", false},
      {{"/Xa.lst", "LOG.DAT/x../r"}, {"a.lst", ".."}, true, "LOG.DAT", false},
      {{"/x", "LOG.DAT"}, {}, false, "", true},
      {{"/xA", "ONE", "TWO", "/xB"}, {"A"}, false, "ONE", true},
      {{"LOG.DAT/"}, {}, false, "", true},
      {{"LOG.DAT/q"}, {}, false, "", true},
      {{"/xA/q", "LOG.DAT"}, {}, false, "", true},  // /q is met first and stops the scan
      {{"", "LOG.DAT"}, {}, false, "LOG.DAT", false},
  };
  for (const Case& c : cases) {
    AnalyzerCommandLine command_line = parse_command_line(c.words, no_file);
    std::string words;
    for (const std::string& word : c.words) words += "[" + word + "]";
    EXPECT_EQ(command_line.usage_error, c.usage_error) << words;
    EXPECT_EQ(command_line.exclude_files, c.exclude_files) << words;
    if (!c.usage_error) {
      EXPECT_EQ(command_line.raw_mode, c.raw_mode) << words;
      EXPECT_EQ(command_line.log_file_name, c.log_file_name) << words;
    }
  }
}

TEST(ParseCommandLine, AWordThatNamesAFileKeepsItsSlashes) {
  const std::set<std::string> files = {"logs/day1.log", "conf/office.exc", "/root/xday.exc", "a/b", "a/xa/b"};
  NamesFile names_file = [&](const std::string& path) { return files.count(path) != 0; };
  const Case cases[] = {
      {{"logs/day1.log"}, {}, false, "logs/day1.log", false},
      {{"logs/day1.log/r"}, {}, true, "logs/day1.log", false},
      {{"logs/day1.log", "/xconf/office.exc"}, {"conf/office.exc"}, false, "logs/day1.log", false},
      {{"logs/day1.log/xconf/office.exc"}, {"conf/office.exc"}, false, "logs/day1.log", false},
      {{"logs/day1.log/Xconf/office.exc/r"}, {"conf/office.exc"}, true, "logs/day1.log", false},
      // The leftmost /x that names a file wins: /xa/xa/b, not /xa/b.
      {{"logs/day1.log/xa/xa/b"}, {"a/xa/b"}, false, "logs/day1.log", false},
      {{"day.log/xa/b"}, {"a/b"}, false, "day.log", false},
      // An existing file is a log name, so this is a second one.
      {{"day.log", "/root/xday.exc"}, {}, false, "", true},
      // Without the file (or a directory in its place) the words mean what they always did.
      {{"day.log", "/root/xday.run"}, {"day.run"}, true, "day.log", false},
      {{"logs/day2.log"}, {}, false, "", true},
  };
  for (const Case& c : cases) {
    AnalyzerCommandLine command_line = parse_command_line(c.words, names_file);
    std::string words;
    for (const std::string& word : c.words) words += "[" + word + "]";
    EXPECT_EQ(command_line.usage_error, c.usage_error) << words;
    if (!c.usage_error) {
      EXPECT_EQ(command_line.exclude_files, c.exclude_files) << words;
      EXPECT_EQ(command_line.raw_mode, c.raw_mode) << words;
      EXPECT_EQ(command_line.log_file_name, c.log_file_name) << words;
    }
  }
}
