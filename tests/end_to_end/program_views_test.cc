// End-to-end tests of the views by program and of the handles followed: the sample session
// in every view, its figures worked out by hand from sample/make_sample_log.cc.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "log_writer/log_writer.h"
#include "tests/support/expected_texts.h"
#include "tests/support/program_run.h"

namespace {
using namespace record_code;

class ProgramViewsTest : public ::testing::Test {
 protected:
  ProgramViewsTest() {
    RunResult made = scratch.run(MAKE_SAMPLE_LOG, {"session.log"});
    EXPECT_EQ(made.status, 0) << made.errors;
  }
  RunResult vek(std::vector<std::string> words) {
    words.insert(words.begin(), {"session.log", "-q"});
    return scratch.run(VEK, words);
  }
  RunResult vep(const std::vector<std::string>& words) { return scratch.run(VEP, words); }

  Scratch scratch;
};

// Per program, from the scenes of the session (reads: the exec's load, then the files):
//   cc.exe      load 210/210; main.c 6/6, stdio.h 12/3, string.h 4/1, its temporary file
//               48/12: 280/232; writes: the temporary file 3 x 16 and its close 1, main.obj
//               9 and 1: 59/59; six files (unknown, its inherited standard error, not one)
//   ledger.exe  load 180/180; ledger.cfg 1/1, customer.ndx 16/16, six lookups in
//               customer.dbf 12/8: 209/205; writes 2, 4, two closes, the journal 3 and 1: 12
//   link.exe    load 88/88; main.obj 9/2, clib.lib 4 x 8 / 8+4+4+4: 129/110; writes main.map
//               2+1, main.exe 38+1: 42
//   mouse.com   load 112/112; its banner on the screen, unknown: one file
//   keyb.com    load 14/14; keyboard.sys 40/40
//   command.com load 50/50; autoexec.bat four lines of 1, performed 1, 0, 0, 0: 54/51; the
//               files it redirects onto MAIN's standard handles count as its files: four
//   ed.exe      load 96/24; ed.ini 1/1, main.c 6/6: 103/31; writes main.bak 6+1, main.c
//               6+2+1: 16
//   main.exe    load 38/6; standard input, orders.txt, 3 x 4: 50/18; standard output,
//               totals.txt, 2 and its close 1: 3
//   print.exe   load 30/8; invoice.prn 6/6: 36/14; its messages on a dup of the standard
//               output that the shell gave back to the screen: unknown
// The total's 27 files are the 32 of the rows less main.c, main.obj, main.exe, orders.txt and
// totals.txt, each counted by two programs.
const std::string BY_PROGRAM =
    "Program  Ext   Runs  Files    SR-Rqst    SR-Pfrm SR-Pct    SW-Rqst    SW-Pfrm SW-Pct\n"
    "cc       exe      1      6        280        232    82%         59         59   100%\n"
    "ledger   exe      1      5        209        205    98%         12         12   100%\n"
    "link     exe      1      5        129        110    85%         42         42   100%\n"
    "mouse    com      1      1        112        112   100%          0          0     0%\n"
    "keyb     com      1      2         54         54   100%          0          0     0%\n"
    "command  com      1      4         54         51    94%          0          0     0%\n"
    "ed       exe      1      4        103         31    30%         16         16   100%\n"
    "main     exe      1      3         50         18    36%          3          3   100%\n"
    "print    exe      1      2         36         14    38%          0          0     0%\n"
    "*totals           9     27       1027        827    80%        132        132   100%\n";

// The shell's calls: an exec, four batch lines of open, read and close, and for the
// redirection two 45h, an open, a create, four 46h and four closes: 25 calls, 13 disk
// requests (the exec, 4 reads, 8 closes), 11 that moved nothing (three reads of lines the
// cache held, the 8 closes of files not written).
const std::string BY_PROGRAM_CSV =
    "name,extension,runs,files,sr_requested,sr_performed,sr_percent,sw_requested,sw_performed,sw_percent,calls,"
    "disk_requests,failed_requests\n"
    "cc,exe,1,6,280,232,82,59,59,100,23,17,6\n"
    "ledger,exe,1,5,209,205,98,12,12,100,22,17,0\n"
    "link,exe,1,5,129,110,85,42,42,100,16,12,2\n"
    "mouse,com,1,1,112,112,100,0,0,0,2,2,1\n"
    "keyb,com,1,2,54,54,100,0,0,0,4,3,1\n"
    "command,com,1,4,54,51,94,0,0,0,25,13,11\n"
    "ed,exe,1,4,103,31,30,16,16,100,14,10,2\n"
    "main,exe,1,3,50,18,36,3,3,100,6,6,0\n"
    "print,exe,1,2,36,14,38,0,0,0,7,5,3\n"
    "*totals,,9,27,1027,827,80,132,132,100,119,85,26\n";

// The runs in start order: the shell, the programs it started, and the spooler started by
// the bookkeeping program.
const std::string BY_RUN =
    "   Run    Files    SR-Rqst    SR-Pfrm SR-Pct    SW-Rqst    SW-Pfrm SW-Pct  Program\n"
    "     1        4         54         51    94%          0          0     0%  command.com\n"
    "     2        2         54         54   100%          0          0     0%    keyb.com\n"
    "     3        1        112        112   100%          0          0     0%    mouse.com\n"
    "     4        4        103         31    30%         16         16   100%    ed.exe\n"
    "     5        6        280        232    82%         59         59   100%    cc.exe\n"
    "     6        5        129        110    85%         42         42   100%    link.exe\n"
    "     7        3         50         18    36%          3          3   100%    main.exe\n"
    "     8        5        209        205    98%         12         12   100%    ledger.exe\n"
    "     9        2         36         14    38%          0          0     0%      print.exe\n"
    "             27       1027        827    80%        132        132   100%  *totals\n";
}  // namespace

TEST_F(ProgramViewsTest, TheSampleByProgramAndByRun) {
  EXPECT_EQ(vek({"--by=program", "--total"}), (RunResult{BY_PROGRAM, "", 0}));
  EXPECT_EQ(vek({"--by=program", "--total", "--format=csv"}).output, BY_PROGRAM_CSV);
  EXPECT_EQ(vek({"--by=run", "--total"}), (RunResult{BY_RUN, "", 0}));
  // The program views always follow handles.
  EXPECT_EQ(vek({"--by=program", "--total", "--follow-handles"}).output, BY_PROGRAM);
  // The run view nests each run's children in its JSON.
  const std::string json = vek({"--by=run", "--format=json"}).output;
  EXPECT_NE(json.find("{\"run\":8,\"parent\":1,\"name\":\"ledger\""), std::string::npos);
  EXPECT_NE(json.find("\"failed_requests\":0,\"runs\":[{\"run\":9,\"parent\":8,\"name\":\"print\""), std::string::npos)
      << json;
  EXPECT_TRUE(
      json.starts_with("{\"program\":\"vek\",\"version\":\"1.00\",\"by\":\"run\",\"records\":119,\"files\":28,"));
}

TEST_F(ProgramViewsTest, TheSampleByProgramAndFile) {
  const std::vector<std::string> rows = lines_of(vek({"--by=program,file", "--sort=name"}).output);
  ASSERT_EQ(rows.size(), 37u);
  EXPECT_EQ(rows[0], "Program  Ext File     Ext    Exec    SR-Rqst    SR-Pfrm SR-Pct    SW-Rqst    SW-Pfrm SW-Pct\n");
  // The compiler's temporary file, which the file view leaves out, is the compiler's.
  EXPECT_EQ(rows[1], "cc       exe 3a1f0c22           0         48         12    25%         49         49   100%\n");
  EXPECT_EQ(rows[2], "cc       exe cc       exe       1        210        210   100%          0          0     0%\n");
  // Which program read CUSTOMER.DBF: the bookkeeping program, its six lookups.
  const auto rows_of = [](const std::string& view, const std::string& start) {
    std::string kept;
    for (const std::string& line : lines_of(view)) {
      if (line.starts_with(start)) kept += line;
    }
    return kept;
  };
  const std::string by_name = vek({"--by=program,file", "--sort=name"}).output;
  EXPECT_EQ(rows_of(by_name, "ledger"),
            "ledger   exe customer dbf       0         12          8    66%          3          3   100%\n"
            "ledger   exe customer ndx       0         16         16   100%          5          5   100%\n"
            "ledger   exe journal  dat       0          0          0     0%          4          4   100%\n"
            "ledger   exe ledger   cfg       0          1          1   100%          0          0     0%\n"
            "ledger   exe ledger   exe       1        180        180   100%          0          0     0%\n");
  // --exclude hides the rows whose file, or whose program, it names; the others stay.
  const std::string excluded =
      vek({"--by=program,file", "--sort=name", "--exclude=customer.*", "--exclude=cc.exe"}).output;
  EXPECT_EQ(rows_of(excluded, "ledger"),
            "ledger   exe journal  dat       0          0          0     0%          4          4   100%\n"
            "ledger   exe ledger   cfg       0          1          1   100%          0          0     0%\n"
            "ledger   exe ledger   exe       1        180        180   100%          0          0     0%\n");
  EXPECT_EQ(rows_of(excluded, "cc "), "");
  EXPECT_EQ(rows_of(excluded, "link     exe main     obj"), rows_of(by_name, "link     exe main     obj"));
  EXPECT_EQ(lines_of(excluded).size(), 37u - 2 - 7);
}

TEST_F(ProgramViewsTest, FollowedHandlesChargeTheRedirectedFiles) {
  // Without the option MAIN's reads and writes on its standard handles are unknown's; with
  // it they land on the files that the shell forced onto them. Every other row stays.
  std::vector<std::string> plain = lines_of(vek({}).output);
  std::vector<std::string> followed = lines_of(vek({"--follow-handles"}).output);
  ASSERT_EQ(plain.size(), followed.size());
  std::vector<std::string> changed;
  for (std::size_t line = 0; line < plain.size(); ++line) {
    if (plain[line] != followed[line]) changed.push_back(plain[line] + followed[line]);
  }
  EXPECT_EQ(changed, (std::vector<std::string>{
                         "unknown            0        12      12     100         3       3     100\n"
                         "unknown            0         0       0       0         0       0       0\n",
                         "orders   txt       0         0       0       0         0       0       0\n"
                         "orders   txt       0        12      12     100         0       0       0\n",
                         "totals   txt       0         0       0       0         0       0       0\n"
                         "totals   txt       0         0       0       0         3       3     100\n",
                     }));
}

TEST_F(ProgramViewsTest, VepMergesNoViewByProgramInAnyFormat) {
  for (const char* by : {"--by=program", "--by=run", "--by=program,file"}) {
    for (const char* format : {"table", "csv", "json", "svg", "html"}) {
      const std::string view = vek({by, "--total", std::string("--format=") + format}).output;
      scratch.write("VIEW", view);
      EXPECT_EQ(vep({"-q", "VIEW"}), (RunResult{REPORT_HEADER_LINE, holds_no_report("VIEW"), 1})) << by << format;
      // No line of a table, without the header that names the view, passes for a report's.
      if (std::string(format) == "table") {
        scratch.write("LINES", "lines of a view\n" + view.substr(view.find('\n') + 1));
        EXPECT_EQ(vep({"-q", "LINES"}), (RunResult{REPORT_HEADER_LINE, holds_no_report("LINES"), 1})) << by;
      }
    }
  }
}

TEST_F(ProgramViewsTest, ViewsOfSmallLogs) {
  // A program started before the log began, a resident one loaded before it, and FCB
  // records before any run: roots named after their PSPs, printed as they stand.
  LogWriter log;
  log.fcb(FCB_SEQUENTIAL_READ, "EARLY.DAT", {.r_sec = 2, .p_sec = 2});
  log.handle_open(0x0A4E, 5, "A.DAT").handle_read(0x0A4E, 5, 4, 4);
  log.handle_read(0x0900, 1, 1, 0);
  log.exec(0x0A4E, "TOOL.EXE", {.r_sec = 8, .p_sec = 8}).handle_read(0x0B00, 5, 3, 3);
  scratch.write("SMALL.LOG", log.bytes());
  EXPECT_EQ(scratch.run(VEK, {"SMALL.LOG", "-q", "--by=run", "--total"}).output,
            "   Run    Files    SR-Rqst    SR-Pfrm SR-Pct    SW-Rqst    SW-Pfrm SW-Pct  Program\n"
            "     1        1          2          2   100%          0          0     0%  psp 0000\n"
            "     2        1          4          4   100%          0          0     0%  psp 0a4e\n"
            "     3        0          1          0     0%          0          0     0%  psp 0900\n"
            "     4        2         11         11   100%          0          0     0%    tool.exe\n"
            "              3         18         17    94%          0          0     0%  *totals\n");
  EXPECT_EQ(scratch.run(VEK, {"SMALL.LOG", "-q", "--by=program", "--sort=name", "--format=csv"}).output,
            "name,extension,runs,files,sr_requested,sr_performed,sr_percent,sw_requested,sw_performed,sw_percent,"
            "calls,disk_requests,failed_requests\n"
            "psp 0000,,1,1,2,2,100,0,0,0,1,0,0\n"
            "psp 0900,,1,0,1,0,0,0,0,0,1,0,0\n"
            "psp 0a4e,,1,1,4,4,100,0,0,0,2,0,0\n"
            "tool,exe,1,2,11,11,100,0,0,0,2,0,0\n");
  // --exclude hides a program's row and leaves the others as they are.
  EXPECT_EQ(scratch.run(VEK, {"SMALL.LOG", "-q", "--by=program", "--exclude=psp*", "--sort=runs"}).output,
            "Program  Ext   Runs  Files    SR-Rqst    SR-Pfrm SR-Pct    SW-Rqst    SW-Pfrm SW-Pct\n"
            "tool     exe      1      2         11         11   100%          0          0     0%\n");
}
