// Tests of the analyzer's option scanner.
#include "analyzer/command_line.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {
using Words = std::vector<std::string>;

// Stands in for both lookups where no path exists, so that every slash in a word starts an option.
bool no_file(const std::string&) { return false; }

// One command line and what the scan must make of it; usage_error decides which of the other
// fields a test compares.
struct Case {
  Words words;
  Words exclude_files;  // in load order
  bool raw_mode;
  std::string log_file_name;
  bool usage_error;
};
}  // namespace

// The exclude files show the order of the scan: /xA/xB loses /xB first, so B is listed before A,
// while options in separate words keep the order of the words.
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
    AnalyzerCommandLine command_line = parse_command_line(c.words, no_file, no_file);
    // The brackets keep the borders of words visible in a failure message: an empty word before
    // LOG.DAT prints as [][LOG.DAT].
    std::string words;
    for (const std::string& word : c.words) words += "[" + word + "]";
    EXPECT_EQ(command_line.usage_error, c.usage_error) << words;
    // Compared after a usage error too, since files met before the fault must be kept: /xA ONE TWO
    // /xB stops at TWO with only A gathered.
    EXPECT_EQ(command_line.exclude_files, c.exclude_files) << words;
    // After a usage error the mode and the log name hold only what the scan had reached, so they
    // are not compared.
    if (!c.usage_error) {
      EXPECT_EQ(command_line.raw_mode, c.raw_mode) << words;
      EXPECT_EQ(command_line.log_file_name, c.log_file_name) << words;
    }
  }
}

// The scan asks about the file again after each cut. logs/day1.log/r names no file and loses /r;
// logs/day1.log, which is left, names one, so its own slash is kept. In /root/xday.run nothing
// names a file: /xday.run goes first, then /root, which counts as /r with an ignored value.
TEST(ParseCommandLine, AWordThatNamesAFileKeepsItsSlashes) {
  const std::set<std::string> files = {"logs/day1.log", "conf/office.exc", "/root/xday.exc", "a/b", "a/xa/b"};
  // The set compares paths as exact text, so a file exists for the scan only under the spelling
  // listed above.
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
    // Directories are ruled out here, so that the outcome depends on the file lookup alone.
    AnalyzerCommandLine command_line = parse_command_line(c.words, names_file, no_file);
    std::string words;
    for (const std::string& word : c.words) words += "[" + word + "]";
    EXPECT_EQ(command_line.usage_error, c.usage_error) << words;
    // The exclude files are compared only for good command lines here; the test above covers what
    // is kept after a fault.
    if (!c.usage_error) {
      EXPECT_EQ(command_line.exclude_files, c.exclude_files) << words;
      EXPECT_EQ(command_line.raw_mode, c.raw_mode) << words;
      EXPECT_EQ(command_line.log_file_name, c.log_file_name) << words;
    }
  }
}

TEST(ParseCommandLine, NamesTheWordThatMadeTheUsageErrorAndWhy) {
  const std::set<std::string> files = {"-odd.log", "day.log"};
  const std::set<std::string> directories = {"/tmp", "/tmp/", "dirlog", "logs", "/run"};
  NamesFile names_file = [&](const std::string& path) { return files.count(path) != 0; };
  NamesFile names_directory = [&](const std::string& path) { return directories.count(path) != 0; };
  const struct {
    Words words;
    std::string fault;
  } cases[] = {
      {{}, ""},
      {{"/r"}, ""},    // no log name: no word was wrong
      {{"/run"}, ""},  // a directory, but also the option r
      {{"--verbose", "day.log"}, "--verbose: unknown option"},
      {{"-x", "f", "day.log"}, "-x: unknown option"},
      {{"day.log", "-r"}, "-r: unknown option"},
      {{"-V"}, "-V: unknown option"},
      {{"day.log", "--help"}, "--help: unknown option"},
      {{"--version", "day.log"}, "--version: unknown option"},
      {{"-x/r", "day.log"}, "-x/r: unknown option"},  // read whole, never cut
      {{"logs/day1.lgo"}, "logs/day1.lgo: no such file, and not an option"},
      {{"day.log", "/x"}, "/x: no such file, and not an option"},
      {{"day.log/"}, "day.log/: no such file, and not an option"},
      {{"/tmp"}, "/tmp: a directory"},
      {{"/tmp/"}, "/tmp/: a directory"},
      {{"dirlog"}, "dirlog: a directory"},
      // A path into a folder that names no file is one word that is wrong as a whole,
      // though "day.log" of this folder would make the rest an exclude option.
      {{"logs/r"}, "logs/r: no such file, and not an option"},
      {{"logs/xday.log"}, "logs/xday.log: no such file, and not an option"},
      {{"/tmp/xday.log"}, "/tmp/xday.log: no such file, and not an option"},
      {{"day.log", "other.log"}, "other.log: one name too many"},
      {{"day.log", "other.log", "-q"}, "other.log: one name too many"},  // the first fault counts
  };
  for (const auto& c : cases) {
    AnalyzerCommandLine command_line = parse_command_line(c.words, names_file, names_directory);
    std::string words;
    for (const std::string& word : c.words) words += "[" + word + "]";
    EXPECT_TRUE(command_line.usage_error) << words;
    EXPECT_EQ(command_line.usage_fault, c.fault) << words;
  }
  // A file whose name starts with "-" is a log like any other, and so is "-", standard input.
  EXPECT_EQ(parse_command_line({"-odd.log"}, names_file, names_directory).log_file_name, "-odd.log");
  EXPECT_EQ(parse_command_line({"-", "/r"}, names_file, names_directory).log_file_name, "-");
}
