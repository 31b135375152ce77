// End-to-end tests of `vek`: every byte it writes and its exit status.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "log_writer/log_writer.h"
#include "tests/support/expected_texts.h"
#include "tests/support/program_run.h"

namespace {
using namespace record_code;

// Standard error of an analysis of `records` records that ends well, `percentage` being
// the table's capacity used ("0.1%").
std::string analysis_messages(std::uint32_t records, const std::string& percentage) {
  // The parts stand in the order the program writes them. Tests that expect one more message
  // insert it into this string, after the banner or before the percentage, so that order matters
  // to them too.
  return VEK_BANNER + progress(records) + capacity(percentage);
}

// GoogleTest builds a new fixture object for each test, so each test has a Scratch of its own.
// Within a test, files must be written before the run that reads them.
class AnalyzerTest : public ::testing::Test {
 protected:
  RunResult vek(const std::vector<std::string>& words, const std::string& output_target = "") {
    return scratch.run(VEK, words, output_target);
  }
  // The log has one fixed name. A test that calls this again in a loop relies on the new log
  // replacing the one before it.
  void write_log(const LogWriter& log) { scratch.write("TEST.LOG", log.bytes()); }

  Scratch scratch;
};
}  // namespace

// TEST.LOG is never created here, yet its cases expect a usage error and not the message for a log
// that can't be found: the whole command line is judged before the log is opened.
TEST_F(AnalyzerTest, UsageErrorsNameTheWrongWordAndShowTheUsageText) {
  scratch.write("A.LST", "*.BAK\n");
  // The folder tells three spellings apart: FOLDER and FOLDER/ are reported as a directory, while
  // FOLDER/r is reported as no such file.
  std::filesystem::create_directory(scratch.folder() / "FOLDER");
  const struct {
    std::vector<std::string> words;
    std::string fault;  // the word and the reason, or nothing
  } cases[] = {
      {{}, ""},
      {{"/r"}, ""},
      {{"/x", "TEST.LOG"}, "/x: no such file, and not an option"},
      {{"TEST.LOG", "TWO.LOG"}, "TWO.LOG: one name too many"},
      {{"TEST.LOG/"}, "TEST.LOG/: no such file, and not an option"},
      {{"TEST.LOG/q"}, "TEST.LOG/q: no such file, and not an option"},
      {{"logs/day1.lgo"}, "logs/day1.lgo: no such file, and not an option"},
      {{"--verbose", "TEST.LOG"}, "--verbose: unknown option"},
      {{"-x", "A.LST", "TEST.LOG"}, "-x: unknown option"},
      {{"TEST.LOG", "-r"}, "-r: unknown option"},
      {{"-V"}, "-V: unknown option"},
      {{"TEST.LOG", "--version"}, "--version: unknown option"},
      {{"FOLDER"}, "FOLDER: a directory"},
      {{"FOLDER/r"}, "FOLDER/r: no such file, and not an option"},
      {{"TEST.LOG", "FOLDER/"}, "FOLDER/: a directory"},
  };
  for (const auto& c : cases) {
    // An empty fault stands for a run that shows the usage text without naming a word. Otherwise
    // the fault line comes between the banner and the usage text.
    std::string fault = c.fault.empty() ? "" : "vek: " + c.fault + "\n";
    EXPECT_EQ(vek(c.words), (RunResult{"", VEK_BANNER + fault + VEK_USAGE, 1})) << c.fault;
  }
  // Exclude files met before the error are loaded first.
  EXPECT_EQ(vek({"/xA.LST"}), (RunResult{"", VEK_BANNER + reading_exclude_file("vek", "A.LST") + VEK_USAGE, 1}));
  EXPECT_EQ(vek({"/xA.LST", "-z", "TEST.LOG"}), (RunResult{"",
                                                           VEK_BANNER + reading_exclude_file("vek", "A.LST") +
                                                               usage_fault("vek", "-z", "unknown option") + VEK_USAGE,
                                                           1}));
}

TEST_F(AnalyzerTest, InputsThatCannotBeOpened) {
  EXPECT_EQ(vek({"NONE.LOG"}), (RunResult{"", VEK_BANNER + cant_find("NONE.LOG"), 1}));
  // The /r is split off as an option, so the message names NONE.LOG alone. In the usage cases,
  // TEST.LOG/q stays one word because no option matches.
  EXPECT_EQ(vek({"NONE.LOG/r"}), (RunResult{"", VEK_BANNER + cant_find("NONE.LOG"), 1}));
  // The exclude file is read while the command line is, before the log is tried.
  EXPECT_EQ(vek({"NONE.LOG", "/xNONE.LST"}),
            (RunResult{"", VEK_BANNER + cant_open_exclude_file("vek", "NONE.LST"), 1}));
}

TEST_F(AnalyzerTest, AnEmptyLog) {
  write_log(LogWriter());
  EXPECT_EQ(vek({"TEST.LOG"}), (RunResult{REPORT_HEADER_LINE, analysis_messages(0, "0.0%"), 0}));
  // A raw listing has neither progress nor a capacity line, so standard error holds the banner
  // alone. The option letter counts in either case.
  EXPECT_EQ(vek({"/R", "TEST.LOG"}), (RunResult{RAW_HEADER, VEK_BANNER, 0}));
}

TEST_F(AnalyzerTest, ListsRawRecordsAsDecoded) {
  LogWriter log;
  // The values are mostly distinct so that a swapped column shows. After the code and two
  // hexadecimal fields the listing gives count, io, r_sec, pio and p_sec: the first record's 2, 3,
  // 4, 5, 6 come out as 6 4 2 5 3. A count of 0 is listed as 1, the last argument of dup isn't
  // listed, and names lose their drive and path but keep their case.
  log.fcb(FCB_RANDOM_READ, "B:DATA.DBF", {.r_sec = 2, .p_sec = 3, .io = 4, .pio = 5, .count = 6})
      .open(HANDLE_OPEN, 0x1234, 0xFF, "\\X\\a.b")
      .transfer(HANDLE_READ, 0x1234, 7, {.r_sec = 8, .p_sec = 65535, .io = 10, .pio = 11, .count = 0})
      .exec(0xABCD, "C:\\DOS\\EDIT.COM", {.r_sec = 30, .p_sec = 12, .io = 1, .pio = 2})
      .dup(FORCE_DUPLICATE_HANDLE, 0x4321, 0xBEEF, 0x0102);
  write_log(log);
  std::string listing = RAW_HEADER +
                        "21 0000 0000     6     4     2     5     3 DATA.DBF\n"
                        "3D 00FF 1234     1     0     0     0     0 a.b\n"
                        "3F 0007 1234     1    10     8    11 65535 \n"
                        "4B 0000 ABCD     1     1    30     2    12 EDIT.COM\n"
                        "46 BEEF 4321     1     0     0     0     0 \n";
  EXPECT_EQ(vek({"TEST.LOG/r"}), (RunResult{listing, VEK_BANNER, 0}));
  // Letters after the r are ignored, so the listing must be the same.
  EXPECT_EQ(vek({"/rxyz", "TEST.LOG"}), (RunResult{listing, VEK_BANNER, 0}));
}

TEST_F(AnalyzerTest, ChargesAReadToTheFileOpenedOnItsHandle) {
  // The read asks for 4 sectors and performs 1, which gives 25 percent. One file of the intended
  // 2000 is 0.05%, which prints as 0.1%.
  write_log(LogWriter().handle_open(0x1234, 5, "A.DAT").handle_read(0x1234, 5, 4, 1));
  EXPECT_EQ(
      vek({"TEST.LOG"}),
      (RunResult{REPORT_HEADER_LINE + "a        dat       0         4       1      25         0       0       0\n",
                 analysis_messages(2, "0.1%"), 0}));
}

// Once its pairs spread over some 65,536 cache lines of the registry's places, the
// analysis fetches the places of the records ahead while it reads: every record still goes
// to the file of its pair, whatever layout lies between.
TEST_F(AnalyzerTest, ChargesEveryPairOfALogOfManyPairs) {
  constexpr std::uint32_t PAIRS = 100000;
  // Each pair in a line of its own: keys 32 apart.
  const auto psp = [](std::uint32_t pair) { return static_cast<std::uint16_t>(pair * 32 & 0xFFFF); };
  // The handle takes the key bits above the PSP's 16. Pair 2048 has key 65536, so PSP 0 and handle
  // 1; the last pair has key 3199968, so handle 48, which still fits in 8 bits. No two pairs share
  // a key.
  const auto handle = [](std::uint32_t pair) { return static_cast<std::uint8_t>(pair * 32 >> 16); };
  LogWriter log;
  for (std::uint32_t pair = 0; pair < PAIRS; ++pair) {
    // The two paths differ in length, but the report keeps just the last part of each, so 100000
    // opens make two rows.
    log.handle_open(psp(pair), handle(pair), pair % 2 == 0 ? "C:\\DATA\\A.DAT" : "C:\\LONGER\\PATH\\B.DAT");
  }
  std::uint32_t records = PAIRS;
  for (std::uint32_t step = 0; step < PAIRS; ++step) {
    // 7919 shares no factor with 100000, so the products modulo PAIRS visit each pair exactly
    // once. The largest product, 99999 x 7919, is about 792 million and doesn't overflow 32 bits.
    const std::uint32_t pair = step * 7919 % PAIRS;  // every pair once, scattered
    if (pair % 2 == 0) {
      log.handle_read(psp(pair), handle(pair), 1, 1);
    } else {
      log.handle_write(psp(pair), handle(pair), 2, 2);
    }
    ++records;
    // This holds for 100 steps. Each adds an FCB read of 3 sectors, hence the 300 for C.DAT, and a
    // dup record that charges no file but still counts as a record.
    if (step % 1000 == 0) {
      log.fcb(FCB_RANDOM_READ, "C:C.DAT", {.r_sec = 3, .p_sec = 0}).dup(DUPLICATE_HANDLE, psp(pair), handle(pair), 3);
      records += 2;
    }
  }
  // Every PSP made above is a multiple of 32, so 0xF001 can't match one, and this write goes to
  // the row named unknown.
  log.handle_write(0xF001, 1, 1, 1);  // a key no open registered
  ++records;
  write_log(log);
  const RunResult result = vek({"TEST.LOG"});
  // The 50000 even pairs read 1 sector each and the 50000 odd pairs write 2 each. A record charged
  // to the wrong pair's file would change these sums.
  EXPECT_EQ(result.output, REPORT_HEADER_LINE +
                               "unknown            0         0       0       0         1       1     100\n"
                               "a        dat       0     50000   50000     100         0       0       0\n"
                               "b        dat       0         0       0       0    100000  100000     100\n"
                               "c        dat       0       300       0       0         0       0       0\n");
  // Four entries, unknown among them, are 0.2% of 2000.
  EXPECT_EQ(result.errors, analysis_messages(records, "0.2%"));
  EXPECT_EQ(result.status, 0);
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
  // The list also tests its own syntax: a comment line, blanks before a pattern, a comment after
  // it and CR LF line ends. The lower-case pattern must match OLD.BAK.
  scratch.write("SKIP.LST", "; backups are not wanted\r\n  *.bak   ; any directory\r\n");
  // The close adds its sectors to the writes of abc: 3 + 1 requested and 5 + 1 performed, hence
  // 150 percent. Its reads, 2 of 3, give 66 because percentages are cut, not rounded. The unknown
  // row sums the writes of 2 and 1.
  std::string report = REPORT_HEADER_LINE +
                       "a                  0         0       0       0         0       0       0\n"
                       "b                  0         0       0       0         7       0       0\n"
                       "ab                 0         0       0       0         0       0       0\n"
                       "unknown            0         0       0       0         3       3     100\n"
                       "abc                0         0       0       0         0       0       0\n"
                       "abc                0         3       2      66         4       6     150\n"
                       "command  com       1        48      12      25         0       0       0\n";
  // X.TMP and OLD.BAK have no row but still take a place in the table: nine entries are 0.45%,
  // printed as 0.5%. Seven would print as 0.4%.
  std::string messages = analysis_messages(16, "0.5%");
  // The exclude file is read with the command line, so its message comes before the progress text.
  messages.insert(VEK_BANNER.size(), reading_exclude_file("vek", "SKIP.LST"));
  EXPECT_EQ(vek({"TEST.LOG/xSKIP.LST"}), (RunResult{report, messages, 0}));
}

TEST_F(AnalyzerTest, ShowsProgressEveryFiftyRecords) {
  // The counts lie just below, on and between multiples of fifty. Dup records create no entry, so
  // the report stays a bare header at 0.0%.
  for (std::uint32_t records : {49u, 50u, 100u, 120u}) {
    LogWriter log;
    for (std::uint32_t i = 0; i < records; ++i) log.dup(DUPLICATE_HANDLE, 1, 1, 5);
    write_log(log);
    EXPECT_EQ(vek({"TEST.LOG"}), (RunResult{REPORT_HEADER_LINE, analysis_messages(records, "0.0%"), 0})) << records;
  }
  LogWriter log;
  for (int i = 0; i < 100; ++i) log.dup(DUPLICATE_HANDLE, 1, 1, 5);
  write_log(log);
  // The text is spelled out here to check the progress helper as well. Each count is padded to six
  // characters and six backspaces take it back; the final count is written even when it repeats
  // the last one shown.
  EXPECT_EQ(
      vek({"TEST.LOG"}).errors,
      VEK_BANNER + "records read: 0     \b\b\b\b\b\b50    \b\b\b\b\b\b100   \b\b\b\b\b\b100\n" + capacity("0.0%"));
}

TEST_F(AnalyzerTest, StopsAtAnUndefinedRecordCodeInBothModes) {
  // The stray byte stands where a record code is expected. The analysis then prints no report at
  // all, while the raw listing keeps the two records before it; the read after it is never
  // reached.
  write_log(LogWriter().handle_open(1, 5, "A.DAT").handle_read(1, 5, 1, 1).byte(0xAB).handle_read(1, 5, 1, 1));
  EXPECT_EQ(vek({"TEST.LOG"}), (RunResult{"", VEK_BANNER + progress_so_far(0) + unknown_record_type(0xAB), 1}));
  EXPECT_EQ(vek({"TEST.LOG/r"}), (RunResult{RAW_HEADER + "3D 0005 0001     1     0     0     0     0 A.DAT\n"
                                                         "3F 0005 0001     1     0     1     0     1 \n",
                                            VEK_BANNER + unknown_record_type(0xAB), 1}));
}

TEST_F(AnalyzerTest, ALogCutShortLosesItsLastRecordAndSaysSo) {
  LogWriter log;
  log.handle_open(1, 5, "A.DAT").handle_read(1, 5, 4, 2);
  std::string bytes = log.bytes();
  // Dropping three bytes leaves the read incomplete, so it is neither counted nor charged, and the
  // run still ends with status 0.
  scratch.write("TEST.LOG", bytes.substr(0, bytes.size() - 3));
  std::string messages = analysis_messages(1, "0.1%");
  // The capacity line begins with its percentage, so this puts the warning between the progress
  // text and that line.
  messages.insert(messages.find("0.1%"), CUT_SHORT);
  EXPECT_EQ(
      vek({"TEST.LOG"}),
      (RunResult{REPORT_HEADER_LINE + "a        dat       0         0       0       0         0       0       0\n",
                 messages, 0}));
  EXPECT_EQ(vek({"TEST.LOG/r"}),
            (RunResult{RAW_HEADER + "3D 0005 0001     1     0     0     0     0 A.DAT\n", VEK_BANNER + CUT_SHORT, 0}));
}

TEST_F(AnalyzerTest, WideValuesAndLongNamesArePrintedWhole) {
  LogWriter log;
  // The exec counter wraps at 65536 and prints 0, while the sector sum 65536 x 65535 = 4294901760
  // still fits in 32 bits. Its ten digits fill the column, so it touches the 0 before it.
  for (int i = 0; i < 65536; ++i) log.exec(1, "BUSY.COM", {.r_sec = 65535, .p_sec = 1});
  log.fcb(FCB_OPEN, "LONGFILENAME");
  write_log(log);
  RunResult result = vek({"TEST.LOG"});
  // BUSY.COM has home slot 1418, LONGFILENAME 1966.
  EXPECT_EQ(result.output, REPORT_HEADER_LINE +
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
  // The performed figure has eight digits in a column of eight, so it follows the requested figure
  // without a blank.
  EXPECT_EQ(vek({"TEST.LOG"}).output,
            REPORT_HEADER_LINE + "huge     dat       0  5000320550003205     100         0       0       0\n");
}

TEST_F(AnalyzerTest, AReportThatCannotBeWrittenIsAFailure) {
  write_log(LogWriter().handle_open(1, 5, "A.DAT"));
  // On Linux, writes to /dev/full fail for lack of space. The failure is reported after the
  // capacity line, because it is checked once the output is flushed at the end, and it turns the
  // status into 1.
  EXPECT_EQ(vek({"TEST.LOG"}, "/dev/full"), (RunResult{"", analysis_messages(1, "0.1%") + write_failed("vek"), 1}));
  EXPECT_EQ(vek({"TEST.LOG/r"}, "/dev/full"), (RunResult{"", VEK_BANNER + write_failed("vek"), 1}));
}
