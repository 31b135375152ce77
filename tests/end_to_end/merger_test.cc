// End-to-end tests of `vep`, on reports that `vek` wrote.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "log_writer/log_writer.h"
#include "tests/support/expected_texts.h"
#include "tests/support/program_run.h"

namespace {
std::vector<std::string> sorted(std::vector<std::string> lines) {
  std::sort(lines.begin(), lines.end());
  return lines;
}

// What one file's row holds, as the analyzer adds it up.
struct Figures {
  std::uint16_t exec_count;
  std::uint32_t sr_requested;
  std::uint32_t sr_performed;
  std::uint32_t sw_requested;
  std::uint32_t sw_performed;
};

// Records of sectors of `name` adding up to `requested` and `performed`, at most 65535 each.
void add_transfers(LogWriter& log, std::uint8_t code, const std::string& name, std::uint64_t requested,
                   std::uint64_t performed) {
  while (requested > 0 || performed > 0) {
    auto r_sec = static_cast<std::uint16_t>(std::min<std::uint64_t>(requested, 65535));
    auto p_sec = static_cast<std::uint16_t>(std::min<std::uint64_t>(performed, 65535));
    log.fcb(code, name, {.r_sec = r_sec, .p_sec = p_sec});
    requested -= r_sec;
    performed -= p_sec;
  }
}

// The records that make `name`'s row show `figures`: an open, the executions, the reads
// and the writes.
void add_file(LogWriter& log, const std::string& name, const Figures& figures) {
  log.fcb(record_code::FCB_OPEN, name);
  for (unsigned count = 0; count < figures.exec_count; ++count) log.exec(0x100, name);
  add_transfers(log, record_code::FCB_RANDOM_READ, name, figures.sr_requested, figures.sr_performed);
  add_transfers(log, record_code::FCB_RANDOM_WRITE, name, figures.sw_requested, figures.sw_performed);
}

// Names of 1 to 12 characters of the DOS name alphabet: every name part of 1 to 8
// characters with every extension of 0 to 3, and names of 9 to 12 without one, their
// characters taken in turn from the letters, digits and punctuation that DOS allows.
std::vector<std::string> dos_names() {
  const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789!#$%&'()-@^_`{}~";
  std::size_t next = 0;
  auto characters = [&](std::size_t count) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i) text += alphabet[next++ % alphabet.size()];
    return text;
  };
  std::vector<std::string> names;
  for (std::size_t part = 1; part <= 8; ++part) {
    for (std::size_t extension = 0; extension <= 3; ++extension) {
      names.push_back(characters(part) + (extension == 0 ? "" : "." + characters(extension)));
    }
  }
  for (std::size_t length = 9; length <= 12; ++length) names.push_back(characters(length));
  return names;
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
    RunResult result = scratch.run(VEK, {log});
    ASSERT_EQ(result.status, 0) << result.errors;
    scratch.write(report, result.output);
  }
  RunResult vep(const std::vector<std::string>& words, const std::string& output_target = "") {
    return scratch.run(VEP, words, output_target);
  }

  // The report `vek` prints of `log`, read back by `vep` beside an empty report: every
  // row of 72 characters comes back exactly; a wider row comes back exactly or has its
  // line named. No row is lost unseen, none is changed. Returns the report.
  std::string expect_round_trip(const LogWriter& log) {
    scratch.write("LIMITS.LOG", log.bytes());
    vek_report("LIMITS.LOG", "LIMITS.REP");
    scratch.write("HEADER.REP", REPORT_HEADER_LINE);
    std::string report = scratch.read("LIMITS.REP");
    RunResult merged = vep({"LIMITS.REP", "HEADER.REP"});

    std::vector<std::string> rows = lines_of(report);
    std::string errors = VEP_BANNER + reading("LIMITS.REP");
    std::vector<std::string> kept = {REPORT_HEADER_LINE};
    for (std::size_t index = 1; index < rows.size(); ++index) {
      std::string named = not_well_formed("LIMITS.REP", index + 1);
      bool is_named = merged.errors.find(named) != std::string::npos;
      EXPECT_FALSE(is_named && rows[index].size() == 73) << rows[index];
      if (is_named) {
        errors += named;
      } else {
        kept.push_back(rows[index]);
      }
    }
    EXPECT_EQ(merged.errors, errors + reading("HEADER.REP") + capacity(kept.size() - 1));
    EXPECT_EQ(sorted(lines_of(merged.output)), sorted(kept));
    // A merge that skipped a row prints what it merged and ends with 1.
    EXPECT_EQ(merged.status, kept.size() == rows.size() ? 0 : 1);
    return report;
  }

  Scratch scratch;
};

// ONE.REP and TWO.REP combined; rows in slot order (a.dat's key is A.DAT, slot 3788).
const std::string COMBINED = std::string(REPORT_HEADER_LINE) +
                             "command  com       1        48      12      25         0       0       0\n"
                             "b        bak       0         0       0       0         1       1     100\n"
                             "a        dat       0         6       3      50         3       2      66\n";
}  // namespace

TEST_F(MergerTest, UsageErrorsNameTheWrongWordAndShowTheUsageText) {
  std::filesystem::create_directory(scratch.folder() / "FOLDER");
  const struct {
    std::vector<std::string> words;
    std::string fault;  // the word and the reason, or nothing
  } cases[] = {
      {{}, ""},
      {{"ONE.REP", "/X"}, "/X: no such file, and not an option"},
      {{"ONE.REP", "/"}, "/: a directory"},
      {{"ONE.REP", "TWO.REP/r"}, "TWO.REP/r: no such file, and not an option"},
      {{"--verbose", "ONE.REP"}, "--verbose: unknown option"},
      {{"ONE.REP", "-X", "SKIP.LST"}, "-X: unknown option"},
      {{"FOLDER", "ONE.REP"}, "FOLDER: a directory"},
  };
  for (const auto& c : cases) {
    std::string fault = c.fault.empty() ? "" : "vep: " + c.fault + "\n";
    EXPECT_EQ(vep(c.words), (RunResult{"", VEP_BANNER + fault + VEP_USAGE, 1})) << c.fault;
  }
  EXPECT_EQ(vep({"ONE.REP", "/xSKIP.LST", "/q"}),
            (RunResult{"",
                       VEP_BANNER + reading_exclude_file("vep", "SKIP.LST") +
                           usage_fault("vep", "/q", "no such file, and not an option") + VEP_USAGE,
                       1}));
}

TEST_F(MergerTest, OneReportIsMergedWithItself) {
  // Rows of one name are added up and the percentages computed again from the sums.
  scratch.write("TWICE.REP", std::string(REPORT_HEADER_LINE) +
                                 "a        dat       0         4       1      99         2       2     100\n"
                                 "A        DAT       1         4       3       0         2       0       0\n");
  EXPECT_EQ(vep({"TWICE.REP"}),
            (RunResult{std::string(REPORT_HEADER_LINE) +
                           "a        dat       1         8       4      50         4       2      50\n",
                       VEP_BANNER + reading("TWICE.REP") + capacity("0.1%"), 0}));
}

TEST_F(MergerTest, AddsUpReportsFileByFile) {
  EXPECT_EQ(vep({"ONE.REP", "TWO.REP"}),
            (RunResult{COMBINED, VEP_BANNER + reading("ONE.REP") + reading("TWO.REP") + capacity("0.1%"), 0}));
}

TEST_F(MergerTest, ExcludesWhatTheExcludeFilesName) {
  std::string without_backups = std::string(REPORT_HEADER_LINE) +
                                "command  com       1        48      12      25         0       0       0\n"
                                "a        dat       0         6       3      50         3       2      66\n";
  std::string messages =
      VEP_BANNER + reading_exclude_file("vep", "SKIP.LST") + reading("ONE.REP") + reading("TWO.REP") + capacity("0.1%");
  EXPECT_EQ(vep({"ONE.REP", "TWO.REP/xSKIP.LST"}), (RunResult{without_backups, messages, 0}));
  EXPECT_EQ(vep({"ONE.REP", "TWO.REP", "/XSKIP.LST"}), (RunResult{without_backups, messages, 0}));
  // One report with an exclude option.
  EXPECT_EQ(
      vep({"TWO.REP", "/xSKIP.LST"}),
      (RunResult{std::string(REPORT_HEADER_LINE) +
                     "a        dat       0         2       2     100         3       2      66\n",
                 VEP_BANNER + reading_exclude_file("vep", "SKIP.LST") + reading("TWO.REP") + capacity("0.1%"), 0}));
}

TEST_F(MergerTest, ItsOwnOutputMergesAgainToTheSameFigures) {
  scratch.write("BOTH.REP", vep({"ONE.REP", "TWO.REP"}).output);
  scratch.write("EMPTY.REP", "");
  EXPECT_EQ(vep({"BOTH.REP", "EMPTY.REP"}).output, COMBINED);
  // A report saved with the analyzer's messages around it merges the same.
  RunResult with_messages = scratch.run(VEK, {"ONE.LOG"});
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
                       VEP_BANNER + reading("EMPTY.REP") + holds_no_report("EMPTY.REP") + reading("HEADER.REP") +
                           capacity("0.0%"),
                       1}));
}

TEST_F(MergerTest, SaysSoWhenAFileHoldsNoReport) {
  // The logs given instead of their reports: nothing is merged, and the run says so.
  EXPECT_EQ(vep({"ONE.LOG", "TWO.LOG"}),
            (RunResult{REPORT_HEADER_LINE,
                       VEP_BANNER + reading("ONE.LOG") + holds_no_report("ONE.LOG") + reading("TWO.LOG") +
                           holds_no_report("TWO.LOG") + capacity("0.0%"),
                       1}));
}

TEST_F(MergerTest, RowsWhoseNumbersFillTheirColumnsMergeFully) {
  // 16,000 reads of 65,535 sectors: SR-Rqst fills its ten columns and touches Exec.
  LogWriter log;
  log.handle_open(0x100, 5, "BIG.DAT");
  for (int read = 0; read < 16000; ++read) log.handle_read(0x100, 5, 65535, 1);
  scratch.write("BIG.LOG", log.bytes());
  vek_report("BIG.LOG", "DAY1.REP");
  vek_report("BIG.LOG", "DAY2.REP");
  EXPECT_EQ(scratch.read("DAY1.REP"), std::string(REPORT_HEADER_LINE) +
                                          "big      dat       01048560000   16000       0         0       0       0\n");
  EXPECT_EQ(vep({"DAY1.REP", "DAY2.REP"}),
            (RunResult{std::string(REPORT_HEADER_LINE) +
                           "big      dat       02097120000   32000       0         0       0       0\n",
                       VEP_BANNER + reading("DAY1.REP") + reading("DAY2.REP") + capacity("0.1%"), 0}));
}

TEST_F(MergerTest, EveryFigureAtAColumnsLimitComesBack) {
  const Figures figures[] = {
      {65535, 0, 0, 0, 0},
      {0, 0, 0, 0, 0},
      {3, 0, 7, 0, 5},  // nothing requested: the percentages are 0
      {0, 99999999, 9999999, 100000000, 10000000},
      {1, 999999999, 99999999, 1000000000, 100000000},
      {65534, 1000000000, 100000000, 999999999, 99999999},
      {2, 4294967295, 99999999, 4294967295, 0},
      {0, 4294967295, 4294967295, 4294967295, 4294967295},
      // Performed far above requested: percentages that fill their column or overflow it.
      {0, 100, 99999999, 1, 999999},
      {0, 10, 999999, 1, 100000},
      {0, 1, 99999999, 3, 4294967295},
  };
  std::vector<std::string> names = dos_names();
  LogWriter log;
  for (std::size_t index = 0; index < std::size(figures); ++index) add_file(log, names[index * 3], figures[index]);
  std::string report = expect_round_trip(log);
  // Among the rows, ones whose numbers fill every column they can.
  EXPECT_NE(report.find("   655341000000000100000000"), std::string::npos);
  EXPECT_NE(report.find("4294967295       0       0\n"), std::string::npos);
}

TEST_F(MergerTest, EveryDosNameComesBack) {
  // Small figures, some of which fill their columns.
  const Figures figures[] = {
      {7, 12345678, 10000000, 0, 99999},
      {0, 1, 0, 12, 12},
      {65535, 10, 999999, 1, 1},
  };
  std::vector<std::string> names = dos_names();
  LogWriter log;
  for (std::size_t index = 0; index < names.size(); ++index) add_file(log, names[index], figures[index % 3]);
  expect_round_trip(log);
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
  EXPECT_EQ(
      vep({"ODD.REP", "TWO.REP"}),
      (RunResult{
          std::string(REPORT_HEADER_LINE) +
              "b        bak       0         0       0       0         1       1     100\n"
              "a        dat       0         6       6     100         3       2      66\n",
          VEP_BANNER + reading("ODD.REP") + not_well_formed("ODD.REP", 2) + reading("TWO.REP") + capacity("0.1%"), 1}));
}

TEST_F(MergerTest, AReportThatCannotBeOpenedStopsTheMerge) {
  EXPECT_EQ(vep({"ONE.REP", "NONE.REP"}),
            (RunResult{"", VEP_BANNER + reading("ONE.REP") + cant_open_file("NONE.REP"), 1}));
  // The first word is never an option.
  EXPECT_EQ(vep({"/XSKIP.LST", "ONE.REP"}), (RunResult{"", VEP_BANNER + cant_open_file("/XSKIP.LST"), 1}));
  EXPECT_EQ(vep({"ONE.REP", "/XNONE.LST"}), (RunResult{"", VEP_BANNER + cant_open_exclude_file("vep", "NONE.LST"), 1}));
}

TEST_F(MergerTest, AReportThatCannotBeWrittenIsAFailure) {
  EXPECT_EQ(vep({"ONE.REP", "TWO.REP"}, "/dev/full"),
            (RunResult{
                "", VEP_BANNER + reading("ONE.REP") + reading("TWO.REP") + capacity("0.1%") + write_failed("vep"), 1}));
}
