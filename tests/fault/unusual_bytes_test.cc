// Names with bytes above 0x7F, control bytes and blanks, in logs, reports and exclude files.
#include <gtest/gtest.h>

#include <string>

#include "child_process.h"
#include "log_writer/log_writer.h"
#include "run_texts.h"

namespace {
using namespace record_code;

// Names whose bytes, taken as signed, would hash to other slots and so print in another
// order: the row order shows the bytes were hashed as unsigned.
LogWriter unusual_names_log() {
  LogWriter log;
  log.fcb(FCB_RANDOM_READ, "C:\\\xC9T\xC9.DOC", {4, 2});                              // accented letters
  log.fcb(FCB_RANDOM_READ, "\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF.\xFF\xFF\xFF", {9, 9});  // the largest bytes
  log.fcb(FCB_RANDOM_WRITE, "A B.C D", {3, 1});                                       // blanks inside
  log.fcb(FCB_RANDOM_WRITE, "\x01\x7F.\x1B\x1A", {1, 1});                             // control bytes, Ctrl-Z
  log.handle_open(0x8000, 0x80, "\x80\x81\x82\x83\x84\x85\x86\x87\x88\x89\x8A\x8B\x8C\x8D\x8E");
  log.handle_read(0x8000, 0x80, 0xFFFF, 0x8000);
  log.exec(0xFFFF, "\xE9\\\t.\x7F", {5, 5}, 0xFF);
  return log;
}

// Its rows, in the order of the home slots 510, 780, 1474, 1815, 2013 and 2592. A final
// component longer than 12 characters is cut to 12.
const std::string ODD_LOG_ROWS =
    "\t        \x7F         1         5       5     100         0       0       0\n"
    "\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF \xFF\xFF\xFF       0         9       9     100         0       0       0\n"
    "\x80\x81\x82\x83\x84\x85\x86\x87\x88\x89\x8A\x8B       0     65535   32768      50         0       0       0\n"
    "\xC9t\xC9      doc       0         4       2      50         0       0       0\n"
    "a b      c d       0         0       0       0         3       1      33\n"
    "\x01\x7F       \x1B\x1A        0         0       0       0         1       1     100\n";
}  // namespace

TEST(UnusualBytes, LogNamesAreHashedAsUnsignedAndPrintedAsTheyAre) {
  ScratchFolder folder;
  folder.write("ODD.LOG", unusual_names_log().bytes());
  ChildResult result = run_child(VEK, {"ODD.LOG"}, in_folder(folder));
  EXPECT_EQ(result.output, REPORT_HEADER_LINE + ODD_LOG_ROWS);
  EXPECT_EQ(result.errors, analysis_errors(7, 6));
  EXPECT_EQ(result.status, 0);
}

TEST(UnusualBytes, ExcludePatternsMatchBytesAboveTheLettersExactly) {
  ScratchFolder folder;
  folder.write("ODD.LOG", unusual_names_log().bytes());
  // Only a to z are folded to upper case; other bytes, control bytes too, match themselves.
  folder.write("ODD.LST", "\xC9*\r\n  *.\xFF\xFF\xFF ; the largest bytes\n\x01?\n\xE9T\xE9.DOC\n");
  ChildResult result = run_child(VEK, {"ODD.LOG/xODD.LST"}, in_folder(folder));
  EXPECT_EQ(result.output, REPORT_HEADER_LINE +
                               "\t        \x7F         1         5       5     100         0       0       0\n"
                               "\x80\x81\x82\x83\x84\x85\x86\x87\x88\x89\x8A\x8B       0     65535   32768      50"
                               "         0       0       0\n"
                               "a b      c d       0         0       0       0         3       1      33\n");
  EXPECT_EQ(result.errors, "vek 1.00\nvek: reading exclude file ODD.LST\n" + progress(7) + capacity(6));
  EXPECT_EQ(result.status, 0);
}

TEST(UnusualBytes, MergerKeepsHighBytesAndSkipsRowsThatBlanksOrCtrlZBreak) {
  // The analyzer's report of those names, merged with itself: a tab before the name and a
  // blank inside one shift the words, so those rows are skipped as not well-formed; the
  // Ctrl-Z in the last row ends the report's text.
  ScratchFolder folder;
  folder.write("ODD.RPT", REPORT_HEADER_LINE + ODD_LOG_ROWS);
  ChildResult result = run_child(VEP, {"ODD.RPT", "ODD.RPT"}, in_folder(folder));
  EXPECT_EQ(result.output, REPORT_HEADER_LINE +
                               "\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF \xFF\xFF\xFF       0        18      18     100"
                               "         0       0       0\n"
                               "\x80\x81\x82\x83\x84\x85\x86\x87\x88\x89\x8A\x8B       0    131070   65536      50"
                               "         0       0       0\n"
                               "\xC9t\xC9      doc       0         8       4      50         0       0       0\n");
  const std::string skipped =
      "vep: reading ODD.RPT\n"
      "vep: ODD.RPT line 2: not a well-formed report row, skipped\n"
      "vep: ODD.RPT line 6: not a well-formed report row, skipped\n";
  EXPECT_EQ(result.errors, "vep 1.00\n" + skipped + skipped + capacity(3));
  EXPECT_EQ(result.status, 0);
}
