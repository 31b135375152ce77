// Tests of the merger's option scanner.
#include "merger/command_line.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {
using Words = std::vector<std::string>;

// Runs tables of command lines through parse_merger_command_line and compares the file lists, the
// error flag and the fault text with what each row expects. The file system is replaced by
// callbacks that answer from fixed sets or always say no, so the outcome does not depend on which
// files exist on the disk. Rows of the first two tables go through one shared check; the tests of
// fault texts and of --compare look at the result directly.
struct Case {
  Words words;
  Words exclude_files;  // in load order
  Words report_files;
  bool usage_error;
};

// Serves both as the file check and as the directory check: with it, slashes in later words are
// cut as options and no name is refused as a directory.
bool no_file(const std::string&) { return false; }

void expect_scanned(const Case& c, const NamesFile& names_file) {
  MergerCommandLine command_line = parse_merger_command_line(c.words, names_file, no_file);
  std::string words;
  for (const std::string& word : c.words) words += "[" + word + "]";
  EXPECT_EQ(command_line.usage_error, c.usage_error) << words;
  EXPECT_EQ(command_line.exclude_files, c.exclude_files) << words;
  // After a usage error the report files gathered so far are not compared, which is why a failing
  // row lists none even where "ONE" was scanned. The exclude files are compared either way, since
  // they are loaded before the usage text.
  if (!c.usage_error) {
    EXPECT_EQ(command_line.report_files, c.report_files) << words;
  }
}
}  // namespace

TEST(ParseMergerCommandLine, TakesTheFirstWordWholeAndOptionsFromTheOthers) {
  // Options come off a word from its end, so "TWO/xA/XB" gives B, then A, and leaves "TWO" as the
  // report name. In the failing rows A is still expected because its word was scanned before the
  // bad one.
  const Case cases[] = {
      {{}, {}, {}, true},
      {{"ONE"}, {}, {"ONE"}, false},
      {{""}, {}, {}, true},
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
  for (const Case& c : cases) expect_scanned(c, no_file);
}

TEST(ParseMergerCommandLine, AWordThatNamesAFileKeepsItsSlashes) {
  // In "/abs/tue.rpt/xconf/office.exc" one cut takes the exclude file with its inner slash; what
  // is left names a file in this set, so its own slashes are not cut.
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

TEST(ParseMergerCommandLine, NamesTheWordThatMadeTheUsageErrorAndWhy) {
  const std::set<std::string> files = {"-odd.rpt", "mon.rpt"};
  // "/tmp" looks like an unknown slash option, yet its fault must call it a directory; "reports"
  // is also the folder that makes "reports/xskip.lst" a path and not a name with an option.
  const std::set<std::string> directories = {"reports", "/tmp"};
  NamesFile names_file = [&](const std::string& path) { return files.count(path) != 0; };
  NamesFile names_directory = [&](const std::string& path) { return directories.count(path) != 0; };
  // An empty fault stands for an error that no word caused. With two --sort options the fault
  // names the later one, as only the last is remembered.
  const struct {
    Words words;
    std::string fault;
  } cases[] = {
      {{}, ""},
      {{"--verbose", "mon.rpt"}, "--verbose: unknown option"},  // the first word too
      {{"-x/mon.rpt"}, "-x/mon.rpt: unknown option"},
      {{"mon.rpt", "-X", "skip.lst"}, "-X: unknown option"},
      {{"mon.rpt", "--help"}, "--help: unknown option"},
      {{"mon.rpt", "rpt/tue.rpt"}, "rpt/tue.rpt: no such file, and not an option"},
      {{"mon.rpt", "/X"}, "/X: no such file, and not an option"},
      {{"reports"}, "reports: a directory"},
      {{"mon.rpt", "/tmp"}, "/tmp: a directory"},
      {{"mon.rpt", "reports/xskip.lst"}, "reports/xskip.lst: no such file, and not an option"},
      {{"--compare", "mon.rpt"}, "--compare: takes exactly two report files, OLD and NEW"},
      {{"--compare"}, "--compare: takes exactly two report files, OLD and NEW"},
      {{"mon.rpt", "--compare", "tue.rpt", "wed.rpt"}, "--compare: takes exactly two report files, OLD and NEW"},
      {{"--compare", "mon.rpt", "tue.rpt", "--sort=name", "--sort=exec"}, "--sort=exec: not with --compare"},
      {{"--compare=yes", "mon.rpt", "tue.rpt"}, "--compare=yes: takes no value"},
  };
  for (const auto& c : cases) {
    MergerCommandLine command_line = parse_merger_command_line(c.words, names_file, names_directory);
    std::string words;
    for (const std::string& word : c.words) words += "[" + word + "]";
    EXPECT_TRUE(command_line.usage_error) << words;
    EXPECT_EQ(command_line.usage_fault, c.fault) << words;
  }
  // "-odd.rpt" is in the set of files, so its dash does not make it an option; a lone "-" is a
  // report name without being in the set.
  MergerCommandLine first_a_file = parse_merger_command_line({"-odd.rpt", "-"}, names_file, names_directory);
  EXPECT_EQ(first_a_file.report_files, (Words{"-odd.rpt", "-"}));
}

TEST(ParseMergerCommandLine, CompareTakesTwoReportsAnywhereWithTheOtherOptions) {
  // --compare comes last and --top=3 stands between the names, yet neither counts as a report;
  // cutting /Xskip.lst off the second name leaves exactly the two reports that a compare needs.
  MergerCommandLine command_line =
      parse_merger_command_line({"mon.rpt", "--top=3", "tue.rpt/Xskip.lst", "--compare"}, no_file, no_file);
  EXPECT_FALSE(command_line.usage_error);
  EXPECT_TRUE(command_line.compare);
  EXPECT_EQ(command_line.report_files, (Words{"mon.rpt", "tue.rpt"}));
  EXPECT_EQ(command_line.exclude_files, (Words{"skip.lst"}));
  EXPECT_EQ(command_line.report.top, 3u);
  EXPECT_FALSE(parse_merger_command_line({"mon.rpt", "tue.rpt"}, no_file, no_file).compare);
}
