// End-to-end tests of `vep --compare` and of the chart and page of both programs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "log_writer/log_writer.h"
#include "tests/support/expected_texts.h"
#include "tests/support/program_run.h"

namespace {
// Runs the two built programs over small made-up logs and checks the comparison of two reports, in
// its text, CSV, JSON, SVG and HTML forms, byte for byte or by telling parts. The constructor
// builds two logs, passes each through `vek` and saves the printed reports, so the tests start
// from real `vek` output. They then hand those files to `vep` and compare output, messages and
// exit status with expected text. GoogleTest makes a new fixture, and so a new scratch folder, for
// each test, so files a test adds don't reach the others.
class CompareRunTest : public ::testing::Test {
 protected:
  CompareRunTest() {
    // Monday: A.DAT read, OLD.BAK written. Tuesday: A.DAT read less, NEW.OBJ written.
    LogWriter monday;
    // The last two arguments are sectors requested and performed; the comparison shows the
    // performed ones, so this read counts 6, not 8. The close adds one write on both days, which
    // is why a.dat has SW 1 on each side and a change of +0.
    monday.handle_open(0x100, 5, "A.DAT").handle_read(0x100, 5, 8, 6).handle_close(0x100, 5, 1, 1);
    monday.handle_open(0x100, 6, "OLD.BAK").handle_write(0x100, 6, 3, 3);
    LogWriter tuesday;
    tuesday.handle_open(0x100, 5, "A.DAT").handle_read(0x100, 5, 8, 2).handle_close(0x100, 5, 1, 1);
    tuesday.handle_open(0x100, 7, "NEW.OBJ").handle_write(0x100, 7, 9, 9);
    scratch.write("MON.LOG", monday.bytes());
    scratch.write("TUE.LOG", tuesday.bytes());
    // The logs must be on disk before this. Only standard output is saved, so the report files
    // hold none of the messages.
    scratch.write("MON.RPT", vek({"MON.LOG"}).output);
    scratch.write("TUE.RPT", vek({"TUE.LOG"}).output);
  }
  RunResult vek(const std::vector<std::string>& words) { return scratch.run(VEK, words); }
  RunResult vep(const std::vector<std::string>& words) { return scratch.run(VEP, words); }

  Scratch scratch;
};

// The rows stand by size of change, whatever its sign: 9, then 4, then 3. A file missing on one
// side counts as 0 there. Totals for SW: 1 + 3 = 4 old, 9 + 1 = 10 new, change +6.
const std::string COMPARE =
    "Name               SR-Old      SR-New      SR-Chg      SW-Old      SW-New      SW-Chg Only\n"
    "new.obj                 0           0          +0           0           9          +9  new\n"
    "a.dat                   6           2          -4           1           1          +0\n"
    "old.bak                 0           0          +0           3           0          -3  old\n"
    "*totals                 6           2          -4           4          10          +6\n";
}  // namespace

TEST_F(CompareRunTest, ComparesTwoReportsFileByFile) {
  EXPECT_EQ(vep({"--compare", "MON.RPT", "TUE.RPT"}),
            (RunResult{COMPARE, VEP_BANNER + reading("MON.RPT") + reading("TUE.RPT"), 0}));
  EXPECT_EQ(vep({"MON.RPT", "TUE.RPT", "--compare", "-q", "--top=1"}),
            (RunResult{COMPARE.substr(0, COMPARE.find("a.dat")) + COMPARE.substr(COMPARE.find("*totals")), "", 0}));
  scratch.write("SKIP.LST", "*.BAK\n");
  EXPECT_EQ(vep({"--compare", "MON.RPT", "TUE.RPT/XSKIP.LST", "-q", "--format=csv"}).output,
            "name,extension,old_sr_performed,new_sr_performed,sr_change,old_sw_performed,new_sw_performed,sw_change,"
            "only_in,old_exec,new_exec,exec_change,old_sr_requested,new_sr_requested,sr_requested_change,"
            "old_sw_requested,new_sw_requested,sw_requested_change\n"
            "new,obj,0,0,0,0,9,9,new,0,0,0,0,0,0,0,9,9\n"
            "a,dat,6,2,-4,1,1,0,,0,0,0,8,8,0,1,1,0\n"
            "*totals,,6,2,-4,1,10,9,,0,0,0,8,8,0,1,10,9\n");
  // --changed leaves out the files of both reports whose figures are all the same; the
  // total stays that of every row.
  EXPECT_EQ(vep({"--compare", "MON.RPT", "MON.RPT", "-q", "--changed"}).output,
            COMPARE.substr(0, COMPARE.find('\n') + 1) +
                "*totals                 6           6          +0           4           4          +0\n");
  EXPECT_EQ(vep({"MON.RPT", "--changed"}),
            (RunResult{"", VEP_BANNER + usage_fault("vep", "--changed", "only with --compare") + VEP_USAGE, 1}));
}

TEST_F(CompareRunTest, EachSideMayBeAMerge) {
  // Monday merged with itself doubles each figure: a.dat reads 12 and writes 2, old.bak writes 6.
  // Against a single Monday the SW total goes from 8 to 4.
  scratch.write("WEEK.RPT", vep({"MON.RPT", "MON.RPT", "-q"}).output);
  EXPECT_EQ(vep({"--compare", "WEEK.RPT", "MON.RPT", "-q", "--top=1"}).output,
            "Name               SR-Old      SR-New      SR-Chg      SW-Old      SW-New      SW-Chg Only\n"
            "a.dat                  12           6          -6           2           1          -1\n"
            "*totals                12           6          -6           8           4          -4\n");
}

TEST_F(CompareRunTest, ACompareGivenToVepHoldsNoReport) {
  scratch.write("CMP.TXT", vep({"--compare", "MON.RPT", "TUE.RPT", "-q"}).output);
  scratch.write("CMP.CSV", vep({"--compare", "MON.RPT", "TUE.RPT", "-q", "--format=csv"}).output);
  scratch.write("CMP.JSON", vep({"--compare", "MON.RPT", "TUE.RPT", "-q", "--format=json"}).output);
  for (const char* name : {"CMP.TXT", "CMP.CSV", "CMP.JSON"}) {
    EXPECT_EQ(vep({name, "-q"}), (RunResult{REPORT_HEADER_LINE, holds_no_report(name), 1})) << name;
  }
}

TEST_F(CompareRunTest, CompareUsageErrors) {
  EXPECT_EQ(vep({"--compare", "MON.RPT", "TUE.RPT", "--sort=pfrm"}),
            (RunResult{"", VEP_BANNER + usage_fault("vep", "--sort=pfrm", "not with --compare") + VEP_USAGE, 1}));
  EXPECT_EQ(
      vep({"--compare", "MON.RPT"}),
      (RunResult{
          "", VEP_BANNER + usage_fault("vep", "--compare", "takes exactly two report files, OLD and NEW") + VEP_USAGE,
          1}));
  EXPECT_EQ(vep({"--compare", "MON.RPT", "NONE.RPT"}),
            (RunResult{"", VEP_BANNER + reading("MON.RPT") + cant_open_file("NONE.RPT"), 1}));
}

// The chart and the page of the same rows are the same bytes every time; the options that
// choose the rows are those of the other formats.
TEST_F(CompareRunTest, ChartsAndPagesOfTheSameRowsAreTheSameBytes) {
  for (const std::vector<std::string>& words :
       std::vector<std::vector<std::string>>{{"MON.LOG", "--format=svg"}, {"MON.LOG", "--format=html", "--top=1"}}) {
    RunResult first = vek(words);
    EXPECT_EQ(first.status, 0);
    EXPECT_EQ(first, vek(words));
  }
  RunResult svg = vep({"--compare", "MON.RPT", "TUE.RPT", "--format=svg", "-q"});
  EXPECT_EQ(svg.status, 0);
  EXPECT_EQ(svg.output.substr(0, 38), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
  EXPECT_EQ(svg.output.substr(svg.output.size() - 7), "</svg>\n");
  // The report's chart names what was read.
  EXPECT_NE(vep({"MON.RPT", "TUE.RPT", "--format=svg", "-q"})
                .output.find("<title id=\"chart-title\">vep report of "
                             "MON.RPT, TUE.RPT</title>"),
            std::string::npos);
  // A name of this machine that XML cannot hold as it is (U+FFFE, a control, bytes that are
  // no UTF-8) is written with U+FFFD, so the picture stays well-formed. (Windows keeps no
  // such bytes in a file name: it converts the words of a command line from its code page.)
  if (is_script(VEP)) return;
  const std::string odd_name = "MON\xEF\xBF\xBE\x01\xC3.RPT";
  scratch.write(odd_name, scratch.read("MON.RPT"));
  for (const char* format : {"--format=svg", "--format=html"}) {
    const std::string picture = vep({odd_name, "-q", format}).output;
    EXPECT_NE(picture.find("vep report of MON\uFFFD\uFFFD\uFFFD.RPT<"), std::string::npos) << format;
    EXPECT_EQ(picture.find("\xEF\xBF\xBE"), std::string::npos) << format;
  }
}

TEST_F(CompareRunTest, AChartSaysWhatItLeavesOutAndReadsAsSentences) {
  // 30 files, the largest of 65,535 sectors read: the chart draws 25 and says so; a figure
  // of four digits stays as it is, one of five has a comma.
  LogWriter log;
  for (int index = 0; index < 30; ++index) {
    const std::string name = "F" + std::to_string(index) + ".DAT";
    log.handle_open(0x100, 5, name).handle_read(0x100, 5, 65535, static_cast<std::uint16_t>(1000 + index));
  }
  scratch.write("MANY.LOG", log.bytes());
  const std::string svg = vek({"MANY.LOG", "--format=svg", "-q"}).output;
  EXPECT_NE(svg.find("; 25 of 30 files, by sectors performed</text>"), std::string::npos);
  EXPECT_NE(svg.find(">reads 1029 of 65,535 sectors from disk, 1%</text>"), std::string::npos);
  EXPECT_NE(svg.find("reads: 1,966,050 sectors requested, "), std::string::npos);
  // Marks at round values: 0, 20,000, 40,000 and 60,000 for a largest figure of 65,535.
  for (const char* mark : {">0</text>", ">20,000</text>", ">60,000</text>"}) {
    EXPECT_NE(svg.find(mark), std::string::npos) << mark;
  }
  EXPECT_EQ(vek({"MANY.LOG", "--format=svg", "-q", "--top=all"}).output.find(" files, by "), std::string::npos);
  // The page shows its title and its totals once, above the chart.
  const std::string page = vek({"MANY.LOG", "--format=html", "-q"}).output;
  std::size_t totals = 0;
  for (std::size_t at = page.find("reads: 1,966,050"); at != std::string::npos;
       at = page.find("reads: 1,966,050", at + 1)) {
    ++totals;
  }
  EXPECT_EQ(totals, 1u);
  // The compare's chart says so too.
  scratch.write("MANY.RPT", vek({"MANY.LOG", "-q"}).output);
  EXPECT_NE(vep({"--compare", "MON.RPT", "MANY.RPT", "--format=svg", "-q"}).output.find("; 25 of 32 files, by change<"),
            std::string::npos);
}
