// Tests of the merger's option scanner.
#include "merger/command_line.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {
using Words = std::vector<std::string>;

struct Case {
  Words words;
  Words exclude_files;  // in load order
  Words report_files;
  bool usage_error;
};

void expect_scanned(const Case& c, const NamesFile& names_file) {
  MergerCommandLine command_line = parse_merger_command_line(c.words, names_file);
  std::string words;
  for (const std::string& word : c.words) words += "[" + word + "]";
  EXPECT_EQ(command_line.usage_error, c.usage_error) << words;
  EXPECT_EQ(command_line.exclude_files, c.exclude_files) << words;
  if (!c.usage_error) {
    EXPECT_EQ(command_line.report_files, c.report_files) << words;
  }
}
}  // namespace

TEST(ParseMergerCommandLine, TakesTheFirstWordWholeAndOptionsFromTheOthers) {
  const Case cases[] = {
      {{}, {}, {}, true},
      {{"ONE"}, {}, {}, true},
      {{"ONE", "TWO"}, {}, {"ONE", "TWO"}, false},
      {{"ONE", "/Xskip.lst"}, {"skip.lst"}, {"ONE"}, false},
      {{"/Xskip.lst", "TWO"}, {}, {"/Xskip.lst", "TWO"}, false},  // the first word is a report name
      {{"ONE", "TWO/xA"}, {"A"}, {"ONE", "TWO"}, false},
      {{"ONE", "TWO/xA/XB"}, {"B", "A"}, {"ONE", "TWO"}, false},
      {{"ONE", "/xA", "/X"}, {"A"}, {}, true},
      {{"ONE", "/xA", "/"}, {"A"}, {}, true},
      {{"ONE", "/xA", "TWO/r"}, {"A"}, {}, true},
      {{"ONE", "ONE"}, {}, {"ONE", "ONE"}, false},
      {{"", "TWO"}, {}, {"TWO"}, false},
  };
  for (const Case& c : cases) expect_scanned(c, [](const std::string&) { return false; });
}

TEST(ParseMergerCommandLine, AWordThatNamesAFileKeepsItsSlashes) {
  const std::set<std::string> files = {"rpt/mon.rpt", "/abs/tue.rpt", "conf/office.exc"};
  const Case cases[] = {
      {{"rpt/mon.rpt", "/abs/tue.rpt", "/Xconf/office.exc"},
       {"conf/office.exc"},
       {"rpt/mon.rpt", "/abs/tue.rpt"},
       false},
      {{"rpt/mon.rpt", "/abs/tue.rpt/xconf/office.exc"}, {"conf/office.exc"}, {"rpt/mon.rpt", "/abs/tue.rpt"}, false},
      {{"ONE", "/abs/wed.rpt"}, {}, {}, true},  // no such file: /w is an unknown option
  };
  for (const Case& c : cases) expect_scanned(c, [&](const std::string& path) { return files.count(path) != 0; });
}
