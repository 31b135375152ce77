// Tests of the analyzer's option scanner.
#include "analyzer/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
using Words = std::vector<std::string>;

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
    AnalyzerCommandLine command_line = parse_command_line(c.words);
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
