// End-to-end tests of `vek`: every byte it writes and its exit status.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "end_to_end/program_run.h"
#include "log_writer/log_writer.h"

namespace {
using namespace record_code;

constexpr char BANNER[] = "vek 1.00\n";
constexpr char USAGE[] =
    "usage: vek filename [/xfilename] [/r]\n"
    "       /x  eXclude file list\n"
    "       /r  Raw records display";
constexpr char RAW_HEADER[] =
    "Cd Hndl PSP  Count   I/O R-sec  PIO  P-sec Filespec\n"
    "-- ---- ---- ----- ----- ----- ----- ----- --------\n";
constexpr char CUT_SHORT[] = "vek: log ends inside a record, last record ignored\n";

// Standard error of an analysis of `records` records that ends well.
std::string analysis_messages(std::uint32_t records, const std::string& capacity) {
  std::string text = std::string(BANNER) + "records read: 0     ";
  for (std::uint32_t count = 50; count <= records; count += 50) {
    std::string number = std::to_string(count);
    text += "\b\b\b\b\b\b" + number + std::string(number.size() < 6 ? 6 - number.size() : 0, ' ');
  }
  return text + "\b\b\b\b\b\b" + std::to_string(records) + "\n" + capacity + " of intended max number of files used\n\n";
}

class AnalyzerTest : public ::testing::Test {
 protected:
  RunResult vek(const std::vector<std::string>& words, const std::string& output_target = "") {
    return scratch.run(VEK_PROGRAM, words, output_target);
  }
  void write_log(const LogWriter& log) { scratch.write("TEST.LOG", log.bytes()); }

  Scratch scratch;
};
}  // namespace

TEST_F(AnalyzerTest, UsageErrorsShowTheUsageText) {
  scratch.write("A.LST", "*.BAK\n");
  const std::vector<std::vector<std::string>> cases = {
      {}, {"/r"}, {"/x", "TEST.LOG"}, {"ONE.LOG", "TWO.LOG"}, {"TEST.LOG/"}, {"TEST.LOG/q"}, {"/"},
  };
  for (const auto& words : cases) {
    EXPECT_EQ(vek(words), (RunResult{"", std::string(BANNER) + USAGE, 1})) << words.size();
  }
  // Exclude files met before the error are loaded first.
  EXPECT_EQ(vek({"/xA.LST"}), (RunResult{"", std::string(BANNER) + "vek: reading exclude file A.LST\n" + USAGE, 1}));
}

TEST_F(AnalyzerTest, InputsThatCannotBeOpened) {
  EXPECT_EQ(vek({"NONE.LOG"}), (RunResult{"", "vek 1.00\nvek: can't find NONE.LOG\n", 1}));
  EXPECT_EQ(vek({"NONE.LOG/r"}), (RunResult{"", "vek 1.00\nvek: can't find NONE.LOG\n", 1}));
  // The exclude file is read while the command line is, before the log is tried.
  EXPECT_EQ(vek({"NONE.LOG", "/xNONE.LST"}), (RunResult{"", "vek 1.00\nvek: can't open exclude file NONE.LST\n", 1}));
  std::filesystem::create_directory(scratch.folder() / "FOLDER");
  EXPECT_EQ(vek({"FOLDER"}), (RunResult{"", "vek 1.00\nvek: can't find FOLDER\n", 1}));
}

TEST_F(AnalyzerTest, AnEmptyLog) {
  write_log(LogWriter());
  EXPECT_EQ(vek({"TEST.LOG"}), (RunResult{REPORT_HEADER_LINE, analysis_messages(0, "0.0%"), 0}));
  EXPECT_EQ(vek({"/R", "TEST.LOG"}), (RunResult{RAW_HEADER, BANNER, 0}));
}

TEST_F(AnalyzerTest, ListsRawRecordsAsDecoded) {
  LogWriter log;
  log.fcb(FCB_RANDOM_READ, "B:DATA.DBF", {.r_sec = 2, .p_sec = 3, .io = 4, .pio = 5, .count = 6})
      .open(HANDLE_OPEN, 0x1234, 0xFF, "\\X\\a.b")
      .transfer(HANDLE_READ, 0x1234, 7, {.r_sec = 8, .p_sec = 65535, .io = 10, .pio = 11, .count = 0})
      .exec(0xABCD, "C:\\DOS\\EDIT.COM", {.r_sec = 30, .p_sec = 12, .io = 1, .pio = 2})
      .dup(FORCE_DUPLICATE_HANDLE, 0x4321, 0xBEEF, 0x0102);
  write_log(log);
  std::string listing = std::string(RAW_HEADER) +
                        "21 0000 0000     6     4     2     5     3 DATA.DBF\n"
                        "3D 00FF 1234     1     0     0     0     0 a.b\n"
                        "3F 0007 1234     1    10     8    11 65535 \n"
                        "4B 0000 ABCD     1     1    30     2    12 EDIT.COM\n"
                        "46 BEEF 4321     1     0     0     0     0 \n";
  EXPECT_EQ(vek({"TEST.LOG/r"}), (RunResult{listing, BANNER, 0}));
  EXPECT_EQ(vek({"/rxyz", "TEST.LOG"}), (RunResult{listing, BANNER, 0}));
}

TEST_F(AnalyzerTest, ChargesAReadToTheFileOpenedOnItsHandle) {
  write_log(LogWriter().handle_open(0x1234, 5, "A.DAT").handle_read(0x1234, 5, 4, 1));
  EXPECT_EQ(vek({"TEST.LOG"}),
            (RunResult{std::string(REPORT_HEADER_LINE) +
                           "a        dat       0         4       1      25         0       0       0\n",
                       analysis_messages(2, "0.1%"), 0}));
}

TEST_F(AnalyzerTest, AMixedSessionWithExclusionTemporaryFilesAndUnknownHandles) {
  // Home slots, worked out by hand from the name hash: A 130, B 132, AB 392, unknown 777,
  // ABC 918, abc 1366, COMMAND.COM 2708; the rows come out in that order.
  LogWriter log;
  log.exec(0x0100, "C:\\COMMAND.COM", {.r_sec = 48, .p_sec = 12})
      .handle_open(0x0200, 5, "C:\\WORK\\abc")
      .handle_read(0x0200, 5, 3, 2)
      .handle_write(0x0200, 5, 3, 5)
      .handle_close(0x0200, 5, 1, 1)
      .open(CREATE_TEMPORARY, 0x0200, 6, "C:\\TMP\\X.TMP")
      .handle_write(0x0200, 6, 40, 40)
      .fcb(FCB_OPEN, "B:B")
      .fcb(FCB_SEQUENTIAL_WRITE, "B:B", {.r_sec = 7, .p_sec = 0})
      .open(HANDLE_CREATE, 0x0200, 7, "AB")
      .dup(DUPLICATE_HANDLE, 0x0200, 7, 8)
      .handle_write(0x0200, 8, 2, 2)  // through the duplicate: unknown
      .handle_write(0x0200, 1, 1, 1)  // standard output, inherited: unknown
      .fcb(FCB_OPEN, "ABC")
      .fcb(FCB_OPEN, "A")
      .fcb(FCB_OPEN, "OLD.BAK");
  write_log(log);
  scratch.write("SKIP.LST", "; backups are not wanted\r\n  *.bak   ; any directory\r\n");
  std::string report = std::string(REPORT_HEADER_LINE) +
                       "a                  0         0       0       0         0       0       0\n"
                       "b                  0         0       0       0         7       0       0\n"
                       "ab                 0         0       0       0         0       0       0\n"
                       "unknown            0         0       0       0         3       3     100\n"
                       "abc                0         0       0       0         0       0       0\n"
                       "abc                0         3       2      66         4       6     150\n"
                       "command  com       1        48      12      25         0       0       0\n";
  std::string messages = analysis_messages(16, "0.5%");
  messages.insert(9, "vek: reading exclude file SKIP.LST\n");
  EXPECT_EQ(vek({"TEST.LOG/xSKIP.LST"}), (RunResult{report, messages, 0}));
}

TEST_F(AnalyzerTest, ShowsProgressEveryFiftyRecords) {
  for (std::uint32_t records : {49u, 50u, 100u, 120u}) {
    LogWriter log;
    for (std::uint32_t i = 0; i < records; ++i) log.dup(DUPLICATE_HANDLE, 1, 1, 5);
    write_log(log);
    EXPECT_EQ(vek({"TEST.LOG"}), (RunResult{REPORT_HEADER_LINE, analysis_messages(records, "0.0%"), 0})) << records;
  }
  LogWriter log;
  for (int i = 0; i < 100; ++i) log.dup(DUPLICATE_HANDLE, 1, 1, 5);
  write_log(log);
  EXPECT_EQ(vek({"TEST.LOG"}).errors,
            "vek 1.00\nrecords read: 0     \b\b\b\b\b\b50    \b\b\b\b\b\b100   \b\b\b\b\b\b100\n"
            "0.0% of intended max number of files used\n\n");
}

TEST_F(AnalyzerTest, StopsAtAnUndefinedRecordCodeInBothModes) {
  write_log(LogWriter().handle_open(1, 5, "A.DAT").handle_read(1, 5, 1, 1).byte(0xAB).handle_read(1, 5, 1, 1));
  EXPECT_EQ(vek({"TEST.LOG"}),
            (RunResult{"", "vek 1.00\nrecords read: 0     vek: unknown record type AB, cancelling\n", 1}));
  EXPECT_EQ(vek({"TEST.LOG/r"}), (RunResult{std::string(RAW_HEADER) +
                                                "3D 0005 0001     1     0     0     0     0 A.DAT\n"
                                                "3F 0005 0001     1     0     1     0     1 \n",
                                            "vek 1.00\nvek: unknown record type AB, cancelling\n", 1}));
}

TEST_F(AnalyzerTest, ALogCutShortLosesItsLastRecordAndSaysSo) {
  LogWriter log;
  log.handle_open(1, 5, "A.DAT").handle_read(1, 5, 4, 2);
  std::string bytes = log.bytes();
  scratch.write("TEST.LOG", bytes.substr(0, bytes.size() - 3));
  std::string messages = analysis_messages(1, "0.1%");
  messages.insert(messages.find("0.1%"), CUT_SHORT);
  EXPECT_EQ(vek({"TEST.LOG"}), (RunResult{std::string(REPORT_HEADER_LINE) +
                                              "a        dat       0         0       0       0         0       0       0\n",
                                          messages, 0}));
  EXPECT_EQ(vek({"TEST.LOG/r"}),
            (RunResult{std::string(RAW_HEADER) + "3D 0005 0001     1     0     0     0     0 A.DAT\n",
                       std::string(BANNER) + CUT_SHORT, 0}));
}

TEST_F(AnalyzerTest, WideValuesAndLongNamesArePrintedWhole) {
  LogWriter log;
  for (int i = 0; i < 65536; ++i) log.exec(1, "BUSY.COM", {.r_sec = 65535, .p_sec = 1});
  log.fcb(FCB_OPEN, "LONGFILENAME");
  write_log(log);
  RunResult result = vek({"TEST.LOG"});
  // BUSY.COM has home slot 1418, LONGFILENAME 1966.
  EXPECT_EQ(result.output, std::string(REPORT_HEADER_LINE) +
                               "busy     com       04294901760   65536       0         0       0       0\n"
                               "longfilename       0         0       0       0         0       0       0\n");
  EXPECT_EQ(result.status, 0);
}

TEST_F(AnalyzerTest, PercentagesOfLargeCountsAreExact) {
  // 763 reads of 65535 sectors: 50003205 requested and performed. Formed in 32 bits, the
  // product performed x 100 would wrap and print 14.
  LogWriter log;
  log.handle_open(1, 5, "HUGE.DAT");
  for (int i = 0; i < 763; ++i) log.handle_read(1, 5, 65535, 65535);
  write_log(log);
  EXPECT_EQ(vek({"TEST.LOG"}).output,
            std::string(REPORT_HEADER_LINE) + "huge     dat       0  5000320550003205     100         0       0       0\n");
}

TEST_F(AnalyzerTest, AReportThatCannotBeWrittenIsAFailure) {
  write_log(LogWriter().handle_open(1, 5, "A.DAT"));
  EXPECT_EQ(vek({"TEST.LOG"}, "/dev/full"),
            (RunResult{"", analysis_messages(1, "0.1%") + "vek: error writing standard output\n", 1}));
  EXPECT_EQ(vek({"TEST.LOG/r"}, "/dev/full"),
            (RunResult{"", std::string(BANNER) + "vek: error writing standard output\n", 1}));
}
