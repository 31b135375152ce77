// End-to-end tests of the report options: the views of a report, its formats and quiet runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "log_writer/log_writer.h"
#include "tests/support/expected_texts.h"
#include "tests/support/program_run.h"

namespace {
using namespace record_code;

// Runs vek and vep as separate processes on one small log and compares their output, messages and
// exit status with texts spelled out here. The constructor builds DAY.LOG with LogWriter and then
// lets vek turn it into DAY.RPT, so vek is tried on the log and vep on the report of the same four
// files. The tests share only this fixture: gtest constructs it anew for each of them, so a file
// that one test writes is never there for the next. Where messages and status matter a test
// compares a whole RunResult, elsewhere just the output.
class ReportOptionsTest : public ::testing::Test {
 protected:
  ReportOptionsTest() {
    // Three files and a read on a handle nobody opened: 0 executions of b.dat, two of c.com.
    LogWriter log;
    // A read of 8 sectors with 2 performed gives a.dat its 25 percent; the write of 3 and 3 gives
    // it 100 percent on the other side.
    log.handle_open(0x100, 5, "C:\\A.DAT").handle_read(0x100, 5, 8, 2).handle_write(0x100, 5, 3, 3);
    // b.dat is never written to: its 1 and 1 under the writes come from the close record.
    log.handle_open(0x100, 6, "B.DAT").handle_read(0x100, 6, 4, 4).handle_close(0x100, 6, 1, 1);
    // The two loads add up in one row, 6 + 6 requested and 6 + 0 performed, which makes 12, 6 and
    // 50 percent with an Exec of 2.
    log.exec(0x100, "C.COM", {.r_sec = 6, .p_sec = 6}).exec(0x200, "C.COM", {.r_sec = 6, .p_sec = 0});
    // No open record names handle 1 of PSP 0x300, so these 2 and 1 sectors land in the row
    // "unknown".
    log.handle_read(0x300, 1, 2, 1);
    // The log has to be in the folder before the next line, where vek opens it by its bare name.
    scratch.write("DAY.LOG", log.bytes());
    scratch.write("DAY.RPT", vek({"DAY.LOG"}).output);
  }
  // Neither helper checks how the run ended; a test that cares compares the status itself.
  RunResult vek(const std::vector<std::string>& words) { return scratch.run(VEK, words); }
  RunResult vep(const std::vector<std::string>& words) { return scratch.run(VEP, words); }

  Scratch scratch;
};

// The order of rows without --sort: unknown first, then the files as the log first names them. A
// side with nothing requested shows 0 percent.
const std::string ROWS_IN_SLOT_ORDER = REPORT_HEADER_LINE +
                                       "unknown            0         2       1      50         0       0       0\n"
                                       "a        dat       0         8       2      25         3       3     100\n"
                                       "b        dat       0         4       4     100         1       1     100\n"
                                       "c        com       2        12       6      50         0       0       0\n";
}  // namespace

TEST_F(ReportOptionsTest, WithoutOptionsTheReportIsAsBefore) {
  // The 9 records are three for a.dat, three for b.dat, two execs and the stray read; the 4 files
  // include unknown.
  EXPECT_EQ(vek({"DAY.LOG"}), (RunResult{ROWS_IN_SLOT_ORDER, analysis_errors(9, 4), 0}));
}

TEST_F(ReportOptionsTest, SortedTopRowsAndTheTotal) {
  // The key pfrm fits reads and writes performed taken together: c.com 6, a.dat 2 + 3 = 5, b.dat 4
  // + 1 = 5, unknown 1. The tie goes to a.dat, which comes first in slot order, so --top=2 cuts
  // off b.dat.
  std::string sorted = REPORT_HEADER_LINE +
                       "c        com       2        12       6      50         0       0       0\n"
                       "a        dat       0         8       2      25         3       3     100\n";
  // The total covers the rows that --top hides as well: c.com and a.dat alone would give 20 and 8,
  // all four files give 26 and 13. Its percentage comes from these sums.
  std::string total = "*total             2        26      13      50         4       4     100\n";
  EXPECT_EQ(vek({"--sort=pfrm", "--top=2", "DAY.LOG"}).output, sorted);
  EXPECT_EQ(vek({"DAY.LOG", "--total", "--top=2", "--sort=pfrm"}).output, sorted + total);
  EXPECT_EQ(vek({"--top=all", "DAY.LOG", "--total"}).output, ROWS_IN_SLOT_ORDER + total);
  // vep reads the total row back and adds nothing from it; a file with only that row still
  // held a report.
  scratch.write("TOP.RPT", vek({"DAY.LOG", "--total", "--top=2", "--sort=pfrm"}).output);
  EXPECT_EQ(vep({"TOP.RPT", "--sort=pfrm"}).output, sorted);
  scratch.write("TOTAL.RPT", total);
  // The zeros show that the 26 and 13 in the file were not added in, and the status 0 that the
  // file still counted as a report.
  EXPECT_EQ(
      vep({"TOTAL.RPT", "--total"}),
      (RunResult{REPORT_HEADER_LINE + "*total             0         0       0       0         0       0       0\n",
                 VEP_BANNER + reading("TOTAL.RPT") + capacity("0.0%"), 0}));
}

TEST_F(ReportOptionsTest, BothProgramsWriteCsvAndJson) {
  // With sr-pfrm only the reads count, so b.dat (4) takes the second place that a.dat (2) holds
  // under pfrm. The total row leaves its extension empty.
  std::string csv =
      "name,extension,exec,sr_requested,sr_performed,sr_percent,sw_requested,sw_performed,sw_percent\n"
      "c,com,2,12,6,50,0,0,0\n"
      "b,dat,0,4,4,100,1,1,100\n"
      "*total,,2,26,13,50,4,4,100\n";
  EXPECT_EQ(vek({"DAY.LOG", "--format=csv", "--sort=sr-pfrm", "--top=2", "--total"}).output, csv);
  EXPECT_EQ(vep({"DAY.RPT", "--format=csv", "--sort=sr-pfrm", "--top=2", "--total"}).output, csv);
  // The tail common to both programs. JSON carries the total without --total being given, and
  // --top=1 without a sort key keeps the first slot, unknown.
  std::string rows =
      "\"rows\":[{\"name\":\"unknown\",\"extension\":\"\",\"exec\":0,\"sr_requested\":2,\"sr_performed\":1,"
      "\"sr_percent\":50,\"sw_requested\":0,\"sw_performed\":0,\"sw_percent\":0}],"
      "\"total\":{\"exec\":2,\"sr_requested\":26,\"sr_performed\":13,\"sr_percent\":50,\"sw_requested\":4,"
      "\"sw_performed\":4,\"sw_percent\":100}}\n";
  // "files" counts all four files although one row is printed. Only vek puts a record count in
  // front of it, since vep is given a report and not a log.
  EXPECT_EQ(vek({"DAY.LOG", "--format=json", "--top=1"}).output,
            "{\"program\":\"vek\",\"version\":\"1.00\",\"records\":9,\"files\":4," + rows);
  EXPECT_EQ(vep({"DAY.RPT", "--format=json", "--top=1"}).output,
            "{\"program\":\"vep\",\"version\":\"1.00\",\"files\":4," + rows);
  // vep reads the table only: a report written as CSV or JSON adds nothing.
  scratch.write("DAY.CSV", vek({"DAY.LOG", "--format=csv"}).output);
  scratch.write("DAY.JSN", vek({"DAY.LOG", "--format=json"}).output);
  // Both files are named as holding no report, and with nothing read the status is 1; the header
  // line is written all the same.
  EXPECT_EQ(vep({"DAY.CSV", "DAY.JSN"}),
            (RunResult{REPORT_HEADER_LINE,
                       VEP_BANNER + reading("DAY.CSV") + holds_no_report("DAY.CSV") + reading("DAY.JSN") +
                           holds_no_report("DAY.JSN") + capacity("0.0%"),
                       1}));
}

TEST_F(ReportOptionsTest, ExcludePatternsOnTheCommandLine) {
  scratch.write("SKIP.LST", "B.*\n");
  std::string without_a_and_b = REPORT_HEADER_LINE +
                                "unknown            0         2       1      50         0       0       0\n"
                                "c        com       2        12       6      50         0       0       0\n";
  // The pattern names a folder DATA that the log does not have, yet a.dat is hidden: only the file
  // name is matched, and the text from the semicolon on is a remark. The list file given with /x
  // adds its B.* to it.
  EXPECT_EQ(vek({"DAY.LOG", "--exclude=C:\\DATA\\A.DAT ; the data", "/xSKIP.LST"}).output, without_a_and_b);
  // A pattern without an extension, "a", hides a.dat too, and repeated --exclude options add up.
  EXPECT_EQ(vep({"DAY.RPT", "--exclude=a", "--exclude=b.dat"}).output, without_a_and_b);
}

TEST_F(ReportOptionsTest, AQuietRunWritesOnlyItsProblems) {
  scratch.write("SKIP.LST", "B.*\n");
  EXPECT_EQ(vek({"DAY.LOG", "-q", "/xSKIP.LST"}).errors, "");
  EXPECT_EQ(vek({"--quiet", "DAY.LOG", "/r"}).errors, "");
  EXPECT_EQ(vep({"DAY.RPT", "/XSKIP.LST", "--quiet"}).errors, "");
  // A log that cannot be found gives not even the header line on standard output.
  EXPECT_EQ(vek({"-q", "NONE.LOG"}), (RunResult{"", cant_find("NONE.LOG"), 1}));
  // A usage error under -q still prints the fault and the usage text; only the banner is dropped.
  EXPECT_EQ(vek({"DAY.LOG", "-q", "--top=0"}),
            (RunResult{"", usage_fault("vek", "--top=0", "not a number from 1 to 4294967295, or all") + VEK_USAGE, 1}));
  // Seven bytes are less than the whole open record, so vek meets the end of the log inside it. It
  // says so, reports no row for it and still ends with 0.
  scratch.write("CUT.LOG", LogWriter().handle_open(0x100, 5, "A.DAT").bytes().substr(0, 7));
  EXPECT_EQ(vek({"CUT.LOG", "-q"}), (RunResult{REPORT_HEADER_LINE, CUT_SHORT, 0}));
  EXPECT_EQ(vep({"-q", "DAY.LOG"}), (RunResult{REPORT_HEADER_LINE, holds_no_report("DAY.LOG"), 1}));
}

TEST_F(ReportOptionsTest, WrongOptionsAreUsageErrors) {
  const struct {
    std::vector<std::string> words;
    // Written as the word at fault, a colon and a space, then the reason. The loop below splits at
    // the first colon and space, so a word at fault must not contain that pair itself.
    std::string fault;
  } cases[] = {
      {{"DAY.LOG", "--sort=size"},
       "--sort=size: not a sort key (name, exec, sr-rqst, sr-pfrm, sr-pct, sw-rqst, sw-pfrm, sw-pct, pfrm, runs, "
       "files)"},
      {{"DAY.LOG", "--format="}, "--format=: an empty value"},
      {{"DAY.LOG", "--format=xml"}, "--format=xml: not a format (table, csv, json, svg, html)"},
      {{"DAY.LOG", "--total=1"}, "--total=1: takes no value"},
      {{"DAY.LOG", "/r", "--total"}, "--total: not with /r"},
      {{"--top=3", "DAY.LOG/r", "--sort=name"}, "--top=3: not with /r"},
      {{"DAY.LOG", "/r", "--format=svg"}, "--format=svg: not with /r"},
      {{"--format=csv", "--format=html", "DAY.LOG/r"}, "--format=html: not with /r"},
      {{"DAY.LOG", "--exclude="}, "--exclude=: an empty value"},
      // A value as the next word is named with it; a value option last has none.
      {{"DAY.LOG", "--sort", "size"},
       "--sort size: not a sort key (name, exec, sr-rqst, sr-pfrm, sr-pct, sw-rqst, sw-pfrm, sw-pct, pfrm, runs, "
       "files)"},
      {{"DAY.LOG", "--sort"}, "--sort: needs a value"},
      {{"DAY.LOG", "--to=3"}, "--to=3: ambiguous, one of --top, --total"},
      {{"DAY.LOG", "--formats=csv"}, "--formats=csv: unknown option, did you mean --format?"},
      {{"DAY.LOG", "--reverse", "/r"}, "--reverse: not with /r"},
      // The views by program.
      {{"DAY.LOG", "--by=size"}, "--by=size: not a view (file, program, run, program,file)"},
      {{"DAY.LOG", "--by="}, "--by=: an empty value"},
      {{"DAY.LOG", "/r", "--by=file"}, "--by=file: not with /r"},
      {{"DAY.LOG/r", "--follow-handles"}, "--follow-handles: not with /r"},
      {{"DAY.LOG", "--follow-handles=yes"}, "--follow-handles=yes: takes no value"},
      {{"DAY.LOG", "--by=run", "--total", "--top=3"}, "--top=3: not with --by=run"},
      {{"DAY.LOG", "--reverse", "--sort=name", "--by", "RUN"}, "--reverse: not with --by=run"},
      {{"DAY.LOG", "--sort=runs"}, "--sort=runs: only with --by=program"},
      {{"DAY.LOG", "--by=program,file", "--sort=files"}, "--sort=files: only with --by=program"},
      {{"DAY.LOG", "--f"}, "--f: ambiguous, one of --format, --follow-handles"},
  };
  // Each fault must stop the run before any report: standard output stays empty and the status is
  // 1. Where several options clash, the expected text names the first wrong one: with /r,
  // --format=csv passes and --format=html is refused.
  for (const auto& c : cases) {
    EXPECT_EQ(vek(c.words), (RunResult{"",
                                       VEK_BANNER +
                                           usage_fault("vek", c.fault.substr(0, c.fault.find(": ")),
                                                       c.fault.substr(c.fault.find(": ") + 2)) +
                                           VEK_USAGE,
                                       1}))
        << c.fault;
  }
  EXPECT_EQ(
      vep({"DAY.RPT", "--top=x"}),
      (RunResult{
          "", VEP_BANNER + usage_fault("vep", "--top=x", "not a number from 1 to 4294967295, or all") + VEP_USAGE, 1}));
  // --comp is taken as --compare, and the message gives the full name.
  EXPECT_EQ(vep({"DAY.RPT", "--comp", "--sort=exec", "DAY.RPT"}),
            (RunResult{"", VEP_BANNER + usage_fault("vep", "--sort=exec", "not with --compare") + VEP_USAGE, 1}));
  // The views by program are vek's alone.
  for (const char* word : {"--by=program", "--follow-handles"}) {
    EXPECT_EQ(vep({"DAY.RPT", word}),
              (RunResult{"", VEP_BANNER + usage_fault("vep", word, "unknown option") + VEP_USAGE, 1}));
  }
  // The list of keys is shorter than vek's: runs and files belong to the views by program, which
  // vep does not have.
  EXPECT_EQ(vep({"DAY.RPT", "--sort=runs"}).errors,
            VEP_BANNER +
                usage_fault("vep", "--sort=runs",
                            "not a sort key (name, exec, sr-rqst, sr-pfrm, sr-pct, sw-rqst, sw-pfrm, sw-pct, pfrm)") +
                VEP_USAGE);
  // A file of an option's name is a file.
  scratch.write("--total", scratch.read("DAY.LOG"));
  // The copy of the log is found under this name, so the word is no longer read as the option. The
  // result is the plain report without a total row.
  EXPECT_EQ(vek({"--total"}).output, ROWS_IN_SLOT_ORDER);
}

TEST_F(ReportOptionsTest, OptionsAsTodaysToolsTakeThem) {
  const std::string sorted = vek({"DAY.LOG", "--sort=pfrm", "--total", "-q"}).output;
  // The value as the next word, a start of a name, keywords in either case.
  EXPECT_EQ(vek({"DAY.LOG", "--sort", "PFRM", "--tot", "-q"}).output, sorted);
  EXPECT_EQ(vek({"--SORT=pfrm", "DAY.LOG", "-q"}).status, 1);  // option names are lower case
  EXPECT_EQ(vek({"DAY.LOG", "--format", "CSV", "-q"}).output, vek({"DAY.LOG", "--format=csv", "-q"}).output);
  // After "--" every word is a name as typed: a log named like an option, or with a slash.
  scratch.write("-odd.log", scratch.read("DAY.LOG"));
  // The two reports can be equal because a report does not mention the name of its log.
  EXPECT_EQ(vek({"-q", "--", "-odd.log"}).output, vek({"DAY.LOG", "-q"}).output);
  // Before "--" the same word would mean DAY.LOG with the option /r; after it the whole word is
  // looked up as a file name.
  EXPECT_EQ(vek({"--", "DAY.LOG/r"}), (RunResult{"", VEK_BANNER + cant_find("DAY.LOG/r"), 1}));
  EXPECT_EQ(vep({"-q", "--", "DAY.RPT", "--total"}).status, 1);  // no report named --total
  // --reverse turns the rows around.
  std::vector<std::string> rows = lines_of(vek({"DAY.LOG", "-q"}).output);
  std::vector<std::string> reversed = lines_of(vek({"DAY.LOG", "-q", "--reverse"}).output);
  // Needed before the comparison below, which walks reversed from its end for as many lines as
  // rows has after its header and would run past the start of a shorter vector.
  ASSERT_EQ(rows.size(), reversed.size());
  EXPECT_EQ(reversed[0], rows[0]);
  // Both ranges leave out the header, which stays on top: unknown, a, b, c becomes c, b, a,
  // unknown.
  EXPECT_TRUE(std::equal(rows.begin() + 1, rows.end(), reversed.rbegin()));
}

TEST_F(ReportOptionsTest, TheRawListingAsCsvAndJsonOnEveryLayout) {
  LogWriter log;
  // The names try the escaping: a drive to drop, the byte 82 that comes out as UTF-8, a comma,
  // quotes and a control byte. A hex escape in C++ takes in every hex digit that follows, so the
  // character after one must not be such a digit. The numbers include the 16-bit maximum, FFFF and
  // 65535.
  log.fcb(FCB_OPEN, "A:N\x82,\"X\".TXT", {.r_sec = 2, .p_sec = 4, .io = 1, .pio = 3, .count = 5})
      .handle_open(0x1A2B, 7, "C:\\DIR\\OPEN.DAT")
      .transfer(HANDLE_READ, 0xFFFF, 0xFE, {.r_sec = 1, .p_sec = 0, .io = 65535, .pio = 0, .count = 0})
      .exec(0x0A4E, "CTL\x01.EXE", {.r_sec = 12, .p_sec = 12, .io = 1, .pio = 1})
      .dup(DUPLICATE_HANDLE, 0x0C12, 0x1234, 9);
  scratch.write("ALL.LOG", log.bytes());
  std::string raw = vek({"ALL.LOG", "/r"}).output;
  // CSV doubles the quotes and leaves the control byte as it is inside a quoted field. The
  // transfer's count of 0 is listed as 1, and the 9 given to the dup appears in no column.
  EXPECT_EQ(vek({"ALL.LOG", "/r", "--format=csv"}), (RunResult{"code,handle,psp,count,io,r_sec,pio,p_sec,name\n"
                                                               "0F,0000,0000,5,1,2,3,4,\"N\xC3\xA9,\"\"X\"\".TXT\"\n"
                                                               "3D,0007,1A2B,1,0,0,0,0,OPEN.DAT\n"
                                                               "3F,00FE,FFFF,1,65535,1,0,0,\n"
                                                               "4B,0000,0A4E,1,1,12,1,12,\"CTL\x01.EXE\"\n"
                                                               "45,1234,0C12,1,0,0,0,0,\n",
                                                               VEK_BANNER, 0}))
      << raw;
  EXPECT_EQ(
      vek({"ALL.LOG", "/r", "--format=json", "-q"}).output,
      "{\"program\":\"vek\",\"version\":\"1.00\",\"records\":["
      "{\"code\":\"0F\",\"handle\":\"0000\",\"psp\":\"0000\",\"count\":5,\"io\":1,\"r_sec\":2,\"pio\":3,\"p_sec\":4,"
      "\"name\":\"N\xC3\xA9,\\\"X\\\".TXT\"},"
      "{\"code\":\"3D\",\"handle\":\"0007\",\"psp\":\"1A2B\",\"count\":1,\"io\":0,\"r_sec\":0,\"pio\":0,\"p_sec\":0,"
      "\"name\":\"OPEN.DAT\"},"
      "{\"code\":\"3F\",\"handle\":\"00FE\",\"psp\":\"FFFF\",\"count\":1,\"io\":65535,\"r_sec\":1,\"pio\":0,\"p_sec\":"
      "0,"
      "\"name\":\"\"},"
      "{\"code\":\"4B\",\"handle\":\"0000\",\"psp\":\"0A4E\",\"count\":1,\"io\":1,\"r_sec\":12,\"pio\":1,\"p_sec\":12,"
      "\"name\":\"CTL\\u0001.EXE\"},"
      "{\"code\":\"45\",\"handle\":\"1234\",\"psp\":\"0C12\",\"count\":1,\"io\":0,\"r_sec\":0,\"pio\":0,\"p_sec\":0,"
      "\"name\":\"\"}]}\n");
  // A listing that an unknown record code stops is still one JSON document: the records
  // before it, then the error.
  scratch.write("BAD.LOG", LogWriter().handle_open(0x1A2B, 7, "OPEN.DAT").bytes() + std::string(1, '\0') + "more");
  // The error is told twice, inside the document and on standard error, and the status is 1. The
  // bytes "more" behind the zero byte are not listed.
  EXPECT_EQ(vek({"BAD.LOG", "/r", "--format=json", "-q"}),
            (RunResult{"{\"program\":\"vek\",\"version\":\"1.00\",\"records\":["
                       "{\"code\":\"3D\",\"handle\":\"0007\",\"psp\":\"1A2B\",\"count\":1,\"io\":0,\"r_sec\":0,"
                       "\"pio\":0,\"p_sec\":0,\"name\":\"OPEN.DAT\"}],"
                       "\"error\":\"unknown record type 00, cancelling\"}\n",
                       unknown_record_type(0), 1}));
  scratch.write("NONE.LOG", std::string(1, '\xAB'));
  // When the very first byte is no known code, the records array is empty but still there.
  EXPECT_EQ(
      vek({"NONE.LOG", "/r", "--format=json", "-q"}).output,
      "{\"program\":\"vek\",\"version\":\"1.00\",\"records\":[],\"error\":\"unknown record type AB, cancelling\"}\n");
}
