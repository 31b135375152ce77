// Names with bytes above 0x7F, control bytes and blanks, in logs, reports and exclude files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "log_writer/log_writer.h"
#include "tests/support/expected_texts.h"
#include "tests/support/program_run.h"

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
// component longer than 12 characters is cut to 12. A byte that no DOS name holds and that
// would break the row or reach the terminal as a control (below 21h, 7Fh) is printed as
// '?'; bytes above 7Fh are printed as they are.
const std::string ODD_LOG_ROWS =
    "?        ?         1         5       5     100         0       0       0\n"
    "\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF \xFF\xFF\xFF       0         9       9     100         0       0       0\n"
    "\x80\x81\x82\x83\x84\x85\x86\x87\x88\x89\x8A\x8B       0     65535   32768      50         0       0       0\n"
    "\xC9t\xC9      doc       0         4       2      50         0       0       0\n"
    "a?b      c?d       0         0       0       0         3       1      33\n"
    "??       ??        0         0       0       0         1       1     100\n";

// The bytes that may reach standard output in a text form: none below 20h but LF, no 7Fh,
// and no C2h before 80h-9Fh (a control to a terminal reading UTF-8). Returns a
// description of the first other byte, or "" for none.
std::string terminal_fault(const std::string& text) {
  for (std::size_t index = 0; index < text.size(); ++index) {
    const auto byte = static_cast<unsigned char>(text[index]);
    const bool c1 = byte == 0xC2 && index + 1 < text.size() && static_cast<unsigned char>(text[index + 1]) >= 0x80 &&
                    static_cast<unsigned char>(text[index + 1]) <= 0x9F;
    if ((byte < 0x20 && byte != '\n') || byte == 0x7F || c1) {
      return "byte " + std::to_string(byte) + " at " + std::to_string(index);
    }
  }
  return "";
}

// The last line of a text.
std::string last_line(const std::string& text) {
  std::size_t end = text.size() > 0 && text.back() == '\n' ? text.size() - 1 : text.size();
  std::size_t start = text.rfind('\n', end == 0 ? 0 : end - 1);
  return text.substr(start == std::string::npos ? 0 : start + 1);
}

// A log whose names hold every byte from 01h to FFh, in names of one to twelve bytes of
// 8.3 shape (the '.' only between the name and the extension, each '\' in the path before
// the name, a ':' after it so that it stays), and names of the bytes that break a report
// or drive a terminal: Ctrl-Z, LF, CR, ESC commands, a C1 control in UTF-8, the total
// row's name.
LogWriter every_byte_log() {
  std::vector<std::string> names;
  std::string bytes;
  for (int byte = 1; byte <= 0xFF; ++byte) {
    if (byte != '.' && byte != '\\') bytes += static_cast<char>(byte);
  }
  for (std::size_t at = 0, index = 0; at < bytes.size(); ++index) {
    const std::size_t name_part = std::min<std::size_t>(1 + index % 8, bytes.size() - at);
    std::string name = bytes.substr(at, name_part);
    at += name_part;
    const std::size_t extension = std::min<std::size_t>(index % 4, bytes.size() - at);
    if (extension > 0) name += "." + bytes.substr(at, extension);
    at += extension;
    names.push_back(name);
  }
  for (const char* name : {"\x1A", "A\nB", "A\rB",
                           "\x1B"
                           "c",
                           "\x1B[8m", "\x1B]0;X\x07",
                           "\xC2\x9B"
                           "2J",
                           "\xC2\x85.\xC2\x9D", "ABCDEFG\xC2.\x85", "ABCDEFGH\xC2.\x85", "*TOTAL", "*"}) {
    names.push_back(name);
  }
  LogWriter log;
  for (std::size_t index = 0; index < names.size(); ++index) {
    const auto sectors = static_cast<std::uint16_t>(index + 1);
    log.fcb(index % 2 == 0 ? FCB_RANDOM_READ : FCB_RANDOM_WRITE, "C:\\DIR\\" + names[index],
            {static_cast<std::uint16_t>(2 * sectors), sectors});
  }
  return log;
}
}  // namespace

TEST(UnusualBytes, LogNamesAreHashedAsUnsignedAndPrintedWithoutControls) {
  Scratch folder;
  folder.write("ODD.LOG", unusual_names_log().bytes());
  RunResult result = run_child(VEK, {"ODD.LOG"}, in_folder(folder));
  EXPECT_EQ(result.output, REPORT_HEADER_LINE + ODD_LOG_ROWS);
  EXPECT_EQ(result.errors, analysis_errors(7, 6));
  EXPECT_EQ(result.status, 0);
  // The raw listing shows them so too; its CSV and JSON keep every byte, quoted and escaped.
  RunResult raw = run_child(VEK, {"ODD.LOG/r"}, in_folder(folder));
  EXPECT_EQ(raw.output.substr(RAW_HEADER.size()),
            "21 0000 0000     1     0     4     0     2 \xC9T\xC9.DOC\n"
            "21 0000 0000     1     0     9     0     9 \xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF.\xFF\xFF\xFF\n"
            "22 0000 0000     1     0     3     0     1 A?B.C?D\n"
            "22 0000 0000     1     0     1     0     1 ??.??\n"
            "3D 0080 8000     1     0     0     0     0 \x80\x81\x82\x83\x84\x85\x86\x87\x88\x89\x8A\x8B\n"
            "3F 0080 8000     1     0 65535     0 32768 \n"
            "4B 0000 FFFF     1     0     5     0     5 ?.?\n");
  RunResult csv = run_child(VEK, {"ODD.LOG/r", "--format=csv"}, in_folder(folder));
  EXPECT_NE(csv.output.find("\n22,0000,0000,1,0,1,0,1,\"\x01\x7F.\x1B\x1A\"\n"), std::string::npos) << csv.output;
}
TEST(UnusualBytes, ExcludePatternsMatchBytesAboveTheLettersExactly) {
  Scratch folder;
  folder.write("ODD.LOG", unusual_names_log().bytes());
  // Only a to z are folded to upper case; other bytes, control bytes too, match themselves.
  folder.write("ODD.LST", "\xC9*\r\n  *.\xFF\xFF\xFF ; the largest bytes\n\x01?\n\xE9T\xE9.DOC\n");
  RunResult result = run_child(VEK, {"ODD.LOG/xODD.LST"}, in_folder(folder));
  EXPECT_EQ(result.output, REPORT_HEADER_LINE +
                               "?        ?         1         5       5     100         0       0       0\n"
                               "\x80\x81\x82\x83\x84\x85\x86\x87\x88\x89\x8A\x8B       0     65535   32768      50"
                               "         0       0       0\n"
                               "a?b      c?d       0         0       0       0         3       1      33\n");
  EXPECT_EQ(result.errors, VEK_BANNER + reading_exclude_file("vek", "ODD.LST") + progress(7) + capacity(6));
  EXPECT_EQ(result.status, 0);
}

TEST(UnusualBytes, MergerPrintsNoControlOfTheReportsItReads) {
  // A report as an earlier analyzer printed such names, merged with itself. Its rows are
  // 72 characters wide and read by their columns, where a tab or a control byte belongs to
  // the name; a blank inside a name breaks its row, which is skipped as not well-formed,
  // so the merge ends with 1; the Ctrl-Z in the last row ends the report's text. What vep
  // prints of the names it read holds no control byte, nor does the compare.
  const std::string raw_rows =
      "\t        \x7F         1         5       5     100         0       0       0\n"
      "\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF \xFF\xFF\xFF       0         9       9     100         0       0       0\n"
      "\x1B"
      "c       \x1B[8       0         4       2      50         0       0       0\n"
      "a b      c d       0         0       0       0         3       1      33\n"
      "\x01\x7F       \x1B\x1A        0         0       0       0         1       1     100\n";
  Scratch folder;
  folder.write("ODD.RPT", REPORT_HEADER_LINE + raw_rows);
  RunResult result = run_child(VEP, {"ODD.RPT", "ODD.RPT"}, in_folder(folder));
  EXPECT_EQ(result.output, REPORT_HEADER_LINE +
                               "?        ?         2        10      10     100         0       0       0\n"
                               "\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF \xFF\xFF\xFF       0        18      18     100"
                               "         0       0       0\n"
                               "?c       ?[8       0         8       4      50         0       0       0\n");
  const std::string skipped = reading("ODD.RPT") + not_well_formed("ODD.RPT", 5);
  EXPECT_EQ(result.errors, VEP_BANNER + skipped + skipped + capacity(3));
  EXPECT_EQ(result.status, 1);
  RunResult compare = run_child(VEP, {"--compare", "ODD.RPT", "ODD.RPT", "-q"}, in_folder(folder));
  EXPECT_EQ(terminal_fault(compare.output), "");
  EXPECT_NE(compare.output.find("\n?.?    "), std::string::npos) << compare.output;
  EXPECT_EQ(compare.status, 1);
}

TEST(UnusualBytes, EveryRowOfAnyNameReachesTheMergeAndNoControlTheTerminal) {
  Scratch folder;
  folder.write("EVERY.LOG", every_byte_log().bytes());
  RunResult report = run_child(VEK, {"EVERY.LOG", "-q"}, in_folder(folder));
  ASSERT_EQ(report.status, 0) << report.errors;
  folder.write("EVERY.RPT", report.output);
  RunResult analyzer_total = run_child(VEK, {"EVERY.LOG", "-q", "--total"}, in_folder(folder));
  // Every row comes back in the merge: its total is the analyzer's.
  RunResult merged = run_child(VEP, {"EVERY.RPT", "-q", "--total"}, in_folder(folder));
  EXPECT_EQ(merged.errors, "");
  EXPECT_EQ(merged.status, 0);
  EXPECT_EQ(last_line(merged.output), last_line(analyzer_total.output));
  EXPECT_EQ(last_line(merged.output).substr(0, 7), "*total ");
  // No text form lets a control through.
  const std::vector<std::vector<std::string>> text_forms = {
      {"EVERY.LOG", "-q"}, {"EVERY.LOG", "-q", "--total"}, {"EVERY.LOG/r", "-q"}};
  for (const auto& words : text_forms) {
    EXPECT_EQ(terminal_fault(run_child(VEK, words, in_folder(folder)).output), "") << words[0];
  }
  EXPECT_EQ(terminal_fault(merged.output), "");
  RunResult compare = run_child(VEP, {"--compare", "EVERY.RPT", "EVERY.RPT", "-q"}, in_folder(folder));
  EXPECT_EQ(compare.status, 0);
  EXPECT_EQ(terminal_fault(compare.output), "");
  // A file named *TOTAL is no total row in CSV either.
  RunResult csv = run_child(VEK, {"EVERY.LOG", "-q", "--total", "--format=csv"}, in_folder(folder));
  std::size_t total_lines = 0;
  for (std::size_t at = csv.output.find("\n*total,"); at != std::string::npos;
       at = csv.output.find("\n*total,", at + 1)) {
    ++total_lines;
  }
  EXPECT_EQ(total_lines, 1u);
  EXPECT_NE(csv.output.find("\n?total,,"), std::string::npos);
}
