// End-to-end tests of what a user meets first: paths, help, standard input, a cut pipe,
// and the progress line of a long log.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "analyzer/log_writer.h"
#include "end_to_end/program_run.h"

#ifndef _WIN32
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {
constexpr char VEK_BANNER[] = "vek 1.00\n";
constexpr char VEP_BANNER[] = "vep 1.00\n";
constexpr char VEK_USAGE[] =
    "usage: vek filename [/xfilename] [/r]\n"
    "       /x  eXclude file list\n"
    "       /r  Raw records display";
constexpr char VEP_USAGE[] =
    "usage: vep file file {file} {/Xfile}\n"
    "       /X  eXclude file list\n";
constexpr char RAW_HEADER[] =
    "Cd Hndl PSP  Count   I/O R-sec  PIO  P-sec Filespec\n"
    "-- ---- ---- ----- ----- ----- ----- ----- --------\n";

// The report and standard error of an analysis of LOG: two records, A.DAT and B.BAK.
const std::string REPORT = std::string(REPORT_HEADER_LINE) +
                           "b        bak       0         1       1     100         0       0       0\n"
                           "a        dat       0         4       1      25         0       0       0\n";
const std::string REPORT_WITHOUT_BACKUPS =
    std::string(REPORT_HEADER_LINE) + "a        dat       0         4       1      25         0       0       0\n";
std::string analysis_messages(const std::string& exclude_file = "") {
  std::string text = VEK_BANNER;
  if (!exclude_file.empty()) text += "vek: reading exclude file " + exclude_file + "\n";
  return text + "records read: 0     \b\b\b\b\b\b4\n0.1% of intended max number of files used\n\n";
}

// True when the file starts with "#!", as a wrapper script does.
bool is_script(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  char start[2] = {};
  file.read(start, 2);
  return start[0] == '#' && start[1] == '!';
}

std::string quoted(const std::string& word) {
  std::string text = "'";
  for (char c : word) text += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return text + "'";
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

  RunResult vek(const std::vector<std::string>& words) { return scratch.run(VEK_PROGRAM, words); }
  RunResult vep(const std::vector<std::string>& words) { return scratch.run(VEP_PROGRAM, words); }

  // Runs a shell command line in the scratch folder, standard output and error captured.
  RunResult shell(const std::string& command) {
    std::string line = "cd " + quoted(scratch.folder().string()) + " && { " + command + " ; } >.stdout 2>.stderr";
    int raw_status = std::system(line.c_str());
    RunResult result{scratch.read(".stdout"), scratch.read(".stderr"), raw_status};
#ifndef _WIN32
    result.status = WIFEXITED(raw_status) ? WEXITSTATUS(raw_status) : 128 + WTERMSIG(raw_status);
#endif
    return result;
  }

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
  EXPECT_EQ(vek({"logs/day2.log"}), (RunResult{"", std::string(VEK_BANNER) + VEK_USAGE, 1}));
  // A directory never counts as a file: logs/r is still the log "logs" with /r.
  std::filesystem::create_directories(scratch.folder() / "logs" / "r");
  EXPECT_EQ(vek({"logs/r"}), (RunResult{"", "vek 1.00\nvek: can't find logs\n", 1}));
}

TEST_F(CommandLineTest, TheMergerTakesPathsToo) {
  std::filesystem::create_directories(scratch.folder() / "rpt");
  scratch.write("rpt/mon.rpt", REPORT);
  scratch.write("tue.rpt", REPORT);
  std::string doubled =
      std::string(REPORT_HEADER_LINE) + "a        dat       0         8       2      25         0       0       0\n";
  std::string messages = std::string(VEP_BANNER) +
                         "vep: reading exclude file conf/office.exc\nvep: reading rpt/mon.rpt\n" + "vep: reading " +
                         absolute("tue.rpt") + "\n0.1% of intended max number of files used\n\n";
  EXPECT_EQ(vep({"rpt/mon.rpt", absolute("tue.rpt"), "/Xconf/office.exc"}), (RunResult{doubled, messages, 0}));
  EXPECT_EQ(vep({"rpt/mon.rpt", absolute("tue.rpt") + "/Xconf/office.exc"}), (RunResult{doubled, messages, 0}));
}

TEST_F(CommandLineTest, HelpAndVersionAsTheOnlyWord) {
  std::string vek_help = std::string(VEK_BANNER) + VEK_USAGE + "\n";
  std::string vep_help = std::string(VEP_BANNER) + VEP_USAGE;
  EXPECT_EQ(vek({"--help"}), (RunResult{vek_help, "", 0}));
  EXPECT_EQ(vek({"-h"}), (RunResult{vek_help, "", 0}));
  EXPECT_EQ(vek({"--version"}), (RunResult{VEK_BANNER, "", 0}));
  EXPECT_EQ(vep({"--help"}), (RunResult{vep_help, "", 0}));
  EXPECT_EQ(vep({"-h"}), (RunResult{vep_help, "", 0}));
  EXPECT_EQ(vep({"--version"}), (RunResult{VEP_BANNER, "", 0}));
  // Not alone, or a file of that name: the words mean what they always did.
  EXPECT_EQ(vek({"--help", "/r"}), (RunResult{"", "vek 1.00\nvek: can't find --help\n", 1}));
  EXPECT_EQ(vep({"--help", "x"}), (RunResult{"", "vep 1.00\nvep: can't open file --help\n", 1}));
  scratch.write("--help", log_bytes);
  EXPECT_EQ(vek({"--help"}), (RunResult{REPORT, analysis_messages(), 0}));
  EXPECT_EQ(vep({"--help"}), (RunResult{"", std::string(VEP_BANNER) + VEP_USAGE, 1}));
}

TEST_F(CommandLineTest, ADashReadsStandardInputOnce) {
  scratch.write("day.log", log_bytes);
  scratch.write("day.rpt", REPORT);
  EXPECT_EQ(shell(quoted(VEK_PROGRAM) + " - <day.log"), (RunResult{REPORT, analysis_messages(), 0}));
  EXPECT_EQ(shell("cat day.log | " + quoted(VEK_PROGRAM) + " -/xconf/office.exc"),
            (RunResult{REPORT_WITHOUT_BACKUPS, analysis_messages("conf/office.exc"), 0}));
  RunResult raw = shell(quoted(VEK_PROGRAM) + " /r - <day.log");
  EXPECT_EQ(raw.status, 0);
  EXPECT_EQ(raw.output.substr(0, sizeof RAW_HEADER - 1), RAW_HEADER);
  // The second "-" finds standard input read to its end, so it holds no report.
  EXPECT_EQ(shell(quoted(VEP_PROGRAM) + " - - <day.rpt"),
            (RunResult{REPORT,
                       "vep 1.00\nvep: reading -\nvep: reading -\nvep: - holds no report, nothing merged from it\n"
                       "0.1% of intended max number of files used\n\n",
                       0}));
  // A file named "-" is read as a file.
  scratch.write("-", log_bytes);
  EXPECT_EQ(shell(quoted(VEK_PROGRAM) + " - </dev/null"), (RunResult{REPORT, analysis_messages(), 0}));
}

TEST_F(CommandLineTest, AReaderThatGoesAwayEndsTheRunByTheSignal) {
#ifdef _WIN32
  GTEST_SKIP() << "no SIGPIPE on Windows";
#else
  // The Windows programs, run through wrapper scripts under wine, get no signal (their
  // failed write is an error like any other).
  if (is_script(VEK_PROGRAM)) GTEST_SKIP() << "the programs run through a wrapper script";
  scratch.write("day.rpt", REPORT);
  struct Case {
    std::string program;
    std::vector<std::string> words;
    std::string errors;
  };
  const Case cases[] = {
      {VEK_PROGRAM, {"logs/day1.log/r"}, VEK_BANNER},
      {VEK_PROGRAM, {"logs/day1.log"}, analysis_messages()},
      {VEP_PROGRAM,
       {"day.rpt", "day.rpt"},
       "vep 1.00\nvep: reading day.rpt\nvep: reading day.rpt\n"
       "0.1% of intended max number of files used\n\n"},
  };
  for (const Case& c : cases) {
    // Standard output is a pipe whose reading end is closed before the program starts;
    // the signal's default action is set in the child, whatever the test runner chose.
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    close(ends[0]);
    std::string errors_path = absolute(".stderr");
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      signal(SIGPIPE, SIG_DFL);
      dup2(ends[1], 1);
      int errors = open(errors_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      dup2(errors, 2);
      if (chdir(scratch.folder().c_str()) != 0) _exit(125);
      std::vector<char*> argv;
      argv.push_back(const_cast<char*>(c.program.c_str()));
      for (const std::string& word : c.words) argv.push_back(const_cast<char*>(word.c_str()));
      argv.push_back(nullptr);
      execv(argv[0], argv.data());
      _exit(126);
    }
    close(ends[1]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGPIPE) << c.words[0] << ": status " << status;
    EXPECT_EQ(scratch.read(".stderr"), c.errors) << c.words[0];
  }
#endif
}

TEST_F(CommandLineTest, TheProgressLineStaysReadablePastAMillionRecords) {
  LogWriter log;
  for (int i = 0; i < 1000100; ++i) log.dup(0x45, 1, 1, 5);
  scratch.write("long.log", log.bytes());
  RunResult result = vek({"long.log"});
  ASSERT_EQ(result.status, 0);
  std::string tail =
      "\b\b\b\b\b\b999950\b\b\b\b\b\b1000000\b\b\b\b\b\b\b1000050\b\b\b\b\b\b\b1000100"
      "\b\b\b\b\b\b\b1000100\n0.0% of intended max number of files used\n\n";
  std::string head = "vek 1.00\nrecords read: 0     \b\b\b\b\b\b50    \b\b\b\b\b\b100   ";
  EXPECT_EQ(result.errors.substr(0, head.size()), head);
  ASSERT_GE(result.errors.size(), tail.size());
  EXPECT_EQ(result.errors.substr(result.errors.size() - tail.size()), tail);
}

TEST_F(CommandLineTest, TheSampleGeneratorExplainsItself) {
  const std::string usage =
      "usage: make_sample_log OUTPUT [1|2]\n"
      "       writes the sample activity log of session 1 (the default) or 2 to the file OUTPUT\n";
  EXPECT_EQ(scratch.run(MAKE_SAMPLE_LOG_PROGRAM, {"--help"}), (RunResult{usage, "", 0}));
  EXPECT_EQ(scratch.run(MAKE_SAMPLE_LOG_PROGRAM, {"-h"}), (RunResult{usage, "", 0}));
  EXPECT_FALSE(std::filesystem::exists(scratch.folder() / "--help"));
  EXPECT_EQ(scratch.run(MAKE_SAMPLE_LOG_PROGRAM, {}), (RunResult{"", usage, 1}));
}
