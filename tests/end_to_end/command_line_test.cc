// End-to-end tests of what a user meets first: paths, help, standard input, a cut pipe,
// and the progress line of a long log.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "log_writer/log_writer.h"
#include "tests/support/expected_texts.h"
#include "tests/support/program_run.h"

namespace {
// The report and standard error of an analysis of LOG: two records, A.DAT and B.BAK.
const std::string REPORT = REPORT_HEADER_LINE +
                           "b        bak       0         1       1     100         0       0       0\n"
                           "a        dat       0         4       1      25         0       0       0\n";
const std::string REPORT_WITHOUT_BACKUPS =
    REPORT_HEADER_LINE + "a        dat       0         4       1      25         0       0       0\n";
std::string analysis_messages(const std::string& exclude_file = "") {
  std::string text = VEK_BANNER;
  if (!exclude_file.empty()) text += reading_exclude_file("vek", exclude_file);
  return text + progress(4) + capacity("0.1%");
}

class CommandLineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    log_bytes = LogWriter()
                    .handle_open(0x200, 5, "C:\\A.DAT")
                    .handle_read(0x200, 5, 4, 1)
                    .handle_open(0x200, 6, "B.BAK")
                    .handle_read(0x200, 6, 1, 1)
                    .bytes();
    std::filesystem::create_directories(scratch.folder() / "logs");
    std::filesystem::create_directories(scratch.folder() / "conf");
    scratch.write("logs/day1.log", log_bytes);
    scratch.write("conf/office.exc", "*.BAK\n");
  }

  RunResult vek(const std::vector<std::string>& words) { return scratch.run(VEK, words); }
  RunResult vep(const std::vector<std::string>& words) { return scratch.run(VEP, words); }
  RunResult shell(const std::string& command) { return scratch.shell(command); }

  std::string absolute(const std::string& name) const { return (scratch.folder() / name).string(); }

  Scratch scratch;
  std::string log_bytes;
};
}  // namespace

TEST_F(CommandLineTest, PathsWithSlashesNameFilesThatExist) {
  EXPECT_EQ(vek({"logs/day1.log"}), (RunResult{REPORT, analysis_messages(), 0}));
  EXPECT_EQ(vek({"./logs/day1.log"}), (RunResult{REPORT, analysis_messages(), 0}));
  EXPECT_EQ(vek({absolute("logs/day1.log")}), (RunResult{REPORT, analysis_messages(), 0}));
  const std::vector<std::vector<std::string>> excluding = {
      {"logs/day1.log", "/xconf/office.exc"},
      {"logs/day1.log/xconf/office.exc"},
      {"logs/day1.log/Xconf/office.exc"},
  };
  for (const auto& words : excluding) {
    EXPECT_EQ(vek(words), (RunResult{REPORT_WITHOUT_BACKUPS, analysis_messages("conf/office.exc"), 0})) << words[0];
  }
  EXPECT_EQ(vek({"logs/day1.log/x" + absolute("conf/office.exc")}),
            (RunResult{REPORT_WITHOUT_BACKUPS, analysis_messages(absolute("conf/office.exc")), 0}));
  // Options still glue to a path, and a path that names no file means what it always did.
  EXPECT_EQ(vek({"logs/day1.log/r"}).status, 0);
  EXPECT_EQ(
      vek({"logs/day2.log"}),
      (RunResult{"", VEK_BANNER + usage_fault("vek", "logs/day2.log", "no such file, and not an option") + VEK_USAGE,
                 1}));
  // A path into a folder that names no file is refused whole, before anything of it is
  // read: "day1.log" of the current folder is no exclude file here.
  scratch.write("day1.log", "not an exclude file\n");
  EXPECT_EQ(
      vek({"logs/xday1.log"}),
      (RunResult{"", VEK_BANNER + usage_fault("vek", "logs/xday1.log", "no such file, and not an option") + VEK_USAGE,
                 1}));
  // A directory never counts as a file: logs/r is still the log "logs" with /r, and a
  // directory is no log.
  std::filesystem::create_directories(scratch.folder() / "logs" / "r");
  EXPECT_EQ(vek({"logs/r"}), (RunResult{"", VEK_BANNER + usage_fault("vek", "logs/r", "a directory") + VEK_USAGE, 1}));
}

TEST_F(CommandLineTest, TheMergerTakesPathsToo) {
  std::filesystem::create_directories(scratch.folder() / "rpt");
  scratch.write("rpt/mon.rpt", REPORT);
  scratch.write("tue.rpt", REPORT);
  std::string doubled =
      REPORT_HEADER_LINE + "a        dat       0         8       2      25         0       0       0\n";
  std::string messages = VEP_BANNER + reading_exclude_file("vep", "conf/office.exc") + reading("rpt/mon.rpt") +
                         reading(absolute("tue.rpt")) + capacity("0.1%");
  EXPECT_EQ(vep({"rpt/mon.rpt", absolute("tue.rpt"), "/Xconf/office.exc"}), (RunResult{doubled, messages, 0}));
  EXPECT_EQ(vep({"rpt/mon.rpt", absolute("tue.rpt") + "/Xconf/office.exc"}), (RunResult{doubled, messages, 0}));
}

TEST_F(CommandLineTest, HelpAndVersionAsTheOnlyWord) {
  // The usage text as it is, a blank line, then the long options with their values.
  const std::string options =
      "       --reverse\n"
      "       --top=N|all\n"
      "       --total\n"
      "       --format=table|csv|json|svg|html\n"
      "       --exclude=PATTERN\n"
      "       --quiet, -q\n"
      "       --help, -h, /?\n"
      "       --version\n";
  // vek's own options first, and its sort keys of the views by program.
  std::string vek_help = VEK_BANNER + VEK_USAGE +
                         "\n\n       --by=file|program|run|program,file\n       --follow-handles\n"
                         "       --sort=name|exec|sr-rqst|sr-pfrm|sr-pct|sw-rqst|sw-pfrm|sw-pct|pfrm|runs|files\n" +
                         options;
  std::string vep_help = VEP_BANNER + VEP_USAGE +
                         "\n       --compare OLD NEW\n       --changed\n"
                         "       --sort=name|exec|sr-rqst|sr-pfrm|sr-pct|sw-rqst|sw-pfrm|sw-pct|pfrm\n" +
                         options;
  for (const char* word : {"--help", "-h", "/?"}) {
    EXPECT_EQ(vek({word}), (RunResult{vek_help, "", 0})) << word;
    EXPECT_EQ(vep({word}), (RunResult{vep_help, "", 0})) << word;
  }
  EXPECT_EQ(vek({"--version"}), (RunResult{VEK_BANNER, "", 0}));
  EXPECT_EQ(vep({"--version"}), (RunResult{VEP_BANNER, "", 0}));
  // Not alone they are unknown options; a file of that name is a file.
  EXPECT_EQ(vek({"--help", "/r"}),
            (RunResult{"", VEK_BANNER + usage_fault("vek", "--help", "unknown option") + VEK_USAGE, 1}));
  EXPECT_EQ(vep({"x", "-h"}), (RunResult{"", VEP_BANNER + usage_fault("vep", "-h", "unknown option") + VEP_USAGE, 1}));
  scratch.write("--help", log_bytes);
  EXPECT_EQ(vek({"--help"}), (RunResult{REPORT, analysis_messages(), 0}));
  EXPECT_EQ(vep({"--help"}),
            (RunResult{REPORT_HEADER_LINE,
                       VEP_BANNER + reading("--help") + holds_no_report("--help") + capacity("0.0%"), 1}));
}

TEST_F(CommandLineTest, ADashReadsStandardInputOnce) {
  scratch.write("day.log", log_bytes);
  scratch.write("day.rpt", REPORT);
  EXPECT_EQ(shell(shell_quoted(VEK) + " - <day.log"), (RunResult{REPORT, analysis_messages(), 0}));
  EXPECT_EQ(shell("cat day.log | " + shell_quoted(VEK) + " - /xconf/office.exc"),
            (RunResult{REPORT_WITHOUT_BACKUPS, analysis_messages("conf/office.exc"), 0}));
  RunResult raw = shell(shell_quoted(VEK) + " /r - <day.log");
  EXPECT_EQ(raw.status, 0);
  EXPECT_EQ(raw.output.substr(0, RAW_HEADER.size()), RAW_HEADER);
  // The second "-" finds standard input read to its end, so it holds no report, and the
  // merge is no success.
  EXPECT_EQ(shell(shell_quoted(VEP) + " - - <day.rpt"),
            (RunResult{REPORT, VEP_BANNER + reading("-") + reading("-") + holds_no_report("-") + capacity("0.1%"), 1}));
  // A file named "-" is read as a file.
  scratch.write("-", log_bytes);
  EXPECT_EQ(shell(shell_quoted(VEK) + " - </dev/null"), (RunResult{REPORT, analysis_messages(), 0}));
}

TEST_F(CommandLineTest, AReaderThatGoesAwayEndsTheRunByTheSignal) {
#ifdef _WIN32
  GTEST_SKIP() << "no SIGPIPE on Windows";
#else
  // The Windows programs, run through wrapper scripts under wine, get no signal (their
  // failed write is an error like any other).
  if (is_script(VEK)) GTEST_SKIP() << "the programs run through a wrapper script";
  scratch.write("day.rpt", REPORT);
  struct Case {
    std::string program;
    std::vector<std::string> words;
    std::string errors;
  };
  const Case cases[] = {
      {VEK, {"logs/day1.log/r"}, VEK_BANNER},
      {VEK, {"logs/day1.log"}, analysis_messages()},
      {VEP, {"day.rpt", "day.rpt"}, VEP_BANNER + reading("day.rpt") + reading("day.rpt") + capacity("0.1%")},
  };
  for (const Case& c : cases) {
    // Standard output is a pipe whose reading end is closed before the program starts; the
    // signal's default action is set in the child, whatever the test runner chose.
    RunOptions options = in_folder(scratch);
    options.output_reader_gone = true;
    RunResult result = run_child(c.program, c.words, options);
    EXPECT_EQ(result.signal, SIGPIPE) << c.words[0] << ": status " << result.status;
    EXPECT_EQ(result.errors, c.errors) << c.words[0];
  }
#endif
}

TEST_F(CommandLineTest, TheProgressLineStaysReadablePastAMillionRecords) {
  LogWriter log;
  for (int i = 0; i < 1000100; ++i) log.dup(0x45, 1, 1, 5);
  scratch.write("long.log", log.bytes());
  RunResult result = vek({"long.log"});
  ASSERT_EQ(result.status, 0) << result.errors;
  std::string tail =
      "\b\b\b\b\b\b999950\b\b\b\b\b\b1000000\b\b\b\b\b\b\b1000050\b\b\b\b\b\b\b1000100"
      "\b\b\b\b\b\b\b1000100\n" +
      capacity("0.0%");
  std::string head = VEK_BANNER + "records read: 0     \b\b\b\b\b\b50    \b\b\b\b\b\b100   ";
  EXPECT_EQ(result.errors.substr(0, head.size()), head);
  ASSERT_GE(result.errors.size(), tail.size());
  EXPECT_EQ(result.errors.substr(result.errors.size() - tail.size()), tail);
}

TEST_F(CommandLineTest, TheSampleGeneratorExplainsItself) {
  EXPECT_EQ(scratch.run(MAKE_SAMPLE_LOG, {"--help"}), (RunResult{MAKE_SAMPLE_LOG_USAGE, "", 0}));
  EXPECT_EQ(scratch.run(MAKE_SAMPLE_LOG, {"-h"}), (RunResult{MAKE_SAMPLE_LOG_USAGE, "", 0}));
  EXPECT_FALSE(std::filesystem::exists(scratch.folder() / "--help"));
  EXPECT_EQ(scratch.run(MAKE_SAMPLE_LOG, {}), (RunResult{"", MAKE_SAMPLE_LOG_USAGE, 1}));
}
