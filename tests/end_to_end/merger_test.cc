// End-to-end tests of `vep`, on reports that `vek` wrote.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "end_to_end/program_run.h"
#include "log_writer/log_writer.h"

namespace {
constexpr char BANNER[] = "vep 1.00\n";
constexpr char USAGE[] =
    "usage: vep file file {file} {/Xfile}\n"
    "       /X  eXclude file list\n";

std::string capacity(const char* percentage) {
  return std::string(percentage) + " of intended max number of files used\n\n";
}

class MergerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Two sessions: A.DAT in both, B.BAK and COMMAND.COM in one each.
    scratch.write("ONE.LOG", LogWriter()
                                 .exec(0x100, "C:\\COMMAND.COM", {.r_sec = 48, .p_sec = 12})
                                 .handle_open(0x200, 5, "A.DAT")
                                 .handle_read(0x200, 5, 4, 1)
                                 .bytes());
    scratch.write("TWO.LOG", LogWriter()
                                 .handle_open(0x300, 5, "a.dat")
                                 .handle_read(0x300, 5, 2, 2)
                                 .handle_write(0x300, 5, 3, 2)
                                 .handle_open(0x300, 6, "B.BAK")
                                 .handle_write(0x300, 6, 1, 1)
                                 .bytes());
    vek_report("ONE.LOG", "ONE.REP");
    vek_report("TWO.LOG", "TWO.REP");
    scratch.write("SKIP.LST", "*.BAK\n");
  }

  void vek_report(const std::string& log, const std::string& report) {
    RunResult result = scratch.run(VEK_PROGRAM, {log});
    ASSERT_EQ(result.status, 0);
    scratch.write(report, result.output);
  }
  RunResult vep(const std::vector<std::string>& words, const std::string& output_target = "") {
    return scratch.run(VEP_PROGRAM, words, output_target);
  }

  Scratch scratch;
};

// ONE.REP and TWO.REP combined; rows in slot order (a.dat's key is A.DAT, slot 3788).
const std::string COMBINED = std::string(REPORT_HEADER_LINE) +
                             "command  com       1        48      12      25         0       0       0\n"
                             "b        bak       0         0       0       0         1       1     100\n"
                             "a        dat       0         6       3      50         3       2      66\n";
}  // namespace

TEST_F(MergerTest, UsageErrorsShowTheUsageText) {
  const std::vector<std::vector<std::string>> cases = {
      {}, {"ONE.REP"}, {"ONE.REP", "/X"}, {"ONE.REP", "/"}, {"ONE.REP", "TWO.REP/r"},
  };
  for (const auto& words : cases) EXPECT_EQ(vep(words), (RunResult{"", std::string(BANNER) + USAGE, 1}));
  EXPECT_EQ(vep({"ONE.REP", "/xSKIP.LST", "/q"}),
            (RunResult{"", std::string(BANNER) + "vep: reading exclude file SKIP.LST\n" + USAGE, 1}));
}

TEST_F(MergerTest, AddsUpReportsFileByFile) {
  EXPECT_EQ(vep({"ONE.REP", "TWO.REP"}),
            (RunResult{COMBINED, "vep 1.00\nvep: reading ONE.REP\nvep: reading TWO.REP\n" + capacity("0.1%"), 0}));
}

TEST_F(MergerTest, ExcludesWhatTheExcludeFilesName) {
  std::string without_backups = std::string(REPORT_HEADER_LINE) +
                                "command  com       1        48      12      25         0       0       0\n"
                                "a        dat       0         6       3      50         3       2      66\n";
  std::string messages = "vep 1.00\nvep: reading exclude file SKIP.LST\nvep: reading ONE.REP\nvep: reading TWO.REP\n" +
                         capacity("0.1%");
  EXPECT_EQ(vep({"ONE.REP", "TWO.REP/xSKIP.LST"}), (RunResult{without_backups, messages, 0}));
  EXPECT_EQ(vep({"ONE.REP", "TWO.REP", "/XSKIP.LST"}), (RunResult{without_backups, messages, 0}));
  // One report and an exclude option make the two words the merger needs.
  EXPECT_EQ(vep({"TWO.REP", "/xSKIP.LST"}),
            (RunResult{std::string(REPORT_HEADER_LINE) +
                           "a        dat       0         2       2     100         3       2      66\n",
                       "vep 1.00\nvep: reading exclude file SKIP.LST\nvep: reading TWO.REP\n" + capacity("0.1%"), 0}));
}

TEST_F(MergerTest, ItsOwnOutputMergesAgainToTheSameFigures) {
  scratch.write("BOTH.REP", vep({"ONE.REP", "TWO.REP"}).output);
  scratch.write("EMPTY.REP", "");
  EXPECT_EQ(vep({"BOTH.REP", "EMPTY.REP"}).output, COMBINED);
  // A report saved with the analyzer's messages around it merges the same.
  RunResult with_messages = scratch.run(VEK_PROGRAM, {"ONE.LOG"});
  scratch.write("NOISY.REP", with_messages.errors + with_messages.output);
  EXPECT_EQ(vep({"NOISY.REP", "TWO.REP"}).output, COMBINED);
}

TEST_F(MergerTest, AReportNamedTwiceCountsTwice) {
  EXPECT_EQ(vep({"TWO.REP", "TWO.REP"}).output,
            std::string(REPORT_HEADER_LINE) +
                "b        bak       0         0       0       0         2       2     100\n"
                "a        dat       0         4       4     100         6       4      66\n");
}

TEST_F(MergerTest, ReportsWithoutRowsGiveTheHeaderAlone) {
  scratch.write("EMPTY.REP", "");
  scratch.write("HEADER.REP", REPORT_HEADER_LINE);
  EXPECT_EQ(vep({"EMPTY.REP", "HEADER.REP"}),
            (RunResult{REPORT_HEADER_LINE,
                       "vep 1.00\nvep: reading EMPTY.REP\nvep: reading HEADER.REP\n" + capacity("0.0%"), 0}));
}

TEST_F(MergerTest, SaysSoWhenARowCannotBeRead) {
  // A name that is not 8.3 is printed whole and pushes its row out of the columns.
  scratch.write("ODD.LOG", LogWriter()
                               .fcb(record_code::FCB_RANDOM_READ, "AB.CDEF", {.r_sec = 2, .p_sec = 1})
                               .fcb(record_code::FCB_RANDOM_READ, "A.DAT", {.r_sec = 4, .p_sec = 4})
                               .bytes());
  vek_report("ODD.LOG", "ODD.REP");
  EXPECT_EQ(scratch.read("ODD.REP"), std::string(REPORT_HEADER_LINE) +
                                         "ab       cdef       0         2       1      50         0       0       0\n"
                                         "a        dat       0         4       4     100         0       0       0\n");
  EXPECT_EQ(vep({"ODD.REP", "TWO.REP"}),
            (RunResult{std::string(REPORT_HEADER_LINE) +
                           "b        bak       0         0       0       0         1       1     100\n"
                           "a        dat       0         6       6     100         3       2      66\n",
                       "vep 1.00\nvep: reading ODD.REP\nvep: ODD.REP line 2: not a well-formed report row, skipped\n"
                       "vep: reading TWO.REP\n" +
                           capacity("0.1%"),
                       0}));
}

TEST_F(MergerTest, AReportThatCannotBeOpenedStopsTheMerge) {
  EXPECT_EQ(vep({"ONE.REP", "NONE.REP"}), (RunResult{"", "vep 1.00\nvep: reading ONE.REP\nvep: can't open file NONE.REP\n", 1}));
  // The first word is never an option.
  EXPECT_EQ(vep({"/XSKIP.LST", "ONE.REP"}), (RunResult{"", "vep 1.00\nvep: can't open file /XSKIP.LST\n", 1}));
  EXPECT_EQ(vep({"ONE.REP", "/XNONE.LST"}), (RunResult{"", "vep 1.00\nvep: can't open exclude file NONE.LST\n", 1}));
}

TEST_F(MergerTest, AReportThatCannotBeWrittenIsAFailure) {
  EXPECT_EQ(vep({"ONE.REP", "TWO.REP"}, "/dev/full"),
            (RunResult{"", "vep 1.00\nvep: reading ONE.REP\nvep: reading TWO.REP\n" + capacity("0.1%") +
                               "vep: error writing standard output\n",
                       1}));
}
