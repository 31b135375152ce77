// Tests of the runs: which run of which program each record of a small log is charged to.
#include "analyzer/run_tracker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analyzer/log_reader.h"
#include "dos/byte_source.h"
#include "log_writer/log_writer.h"
#include "tests/support/memory_streams.h"

namespace {
using namespace record_code;

constexpr std::uint16_t SHELL = 0x0A4E;
constexpr std::uint16_t CHILD = 0x0C12;
constexpr std::uint16_t GRANDCHILD = 0x1D40;
constexpr std::uint16_t GREAT = 0x2E00;
constexpr std::uint16_t RESIDENT = 0x0900;

// The log charged record by record: for each record the number of its run, and the runs as
// "NUMBER NAME <PARENT", in start order.
struct Charged {
  std::vector<std::uint32_t> runs_of_records;
  std::vector<std::string> runs;
};

Charged charge(const LogWriter& log) {
  MemorySource source(log.bytes());
  LogReader reader(source);
  RunTracker tracker;
  Charged charged;
  LogRecord record;
  while (reader.read_record(record) != 0) {
    const RunId id = tracker.charge(record);
    for (RunId started : tracker.started()) {
      const ProgramRun& run = tracker.run(started);
      charged.runs.push_back(std::to_string(run.number) + " " + std::string(run.program.view()) + " <" +
                             std::to_string(run.parent_number));
    }
    tracker.forget_events();
    charged.runs_of_records.push_back(tracker.run(id).number);
  }
  return charged;
}

LogWriter& read(LogWriter& log, std::uint16_t psp) { return log.handle_read(psp, 5, 1, 1); }

struct RuleCase {
  const char* what;
  LogWriter log;
  std::vector<std::uint32_t> runs_of_records;
  std::vector<std::string> runs;
};

TEST(RunTrackerTest, RecordsGoToTheirRunsByTheRulesInOrder) {
  std::vector<RuleCase> cases;
  {
    // DOS starts the shell (PSP 0000), which starts A, which starts B, which starts C; each
    // takes its PSP with its first call, and a call of the shell ends the three.
    LogWriter log;
    log.exec(0, "COMMAND.COM");
    read(log, SHELL).exec(SHELL, "A.EXE");
    read(log, CHILD).exec(CHILD, "B.EXE");
    read(log, GRANDCHILD).exec(GRANDCHILD, "C.EXE");
    read(log, GREAT);
    read(log, CHILD);  // ends C
    read(log, SHELL);  // ends A and B
    read(log, GREAT);  // no open run has it: C's again, closed
    cases.push_back({"nested execs three deep",
                     log,
                     {1, 1, 2, 2, 3, 3, 4, 4, 2, 1, 4},
                     {"1 COMMAND.COM <0", "2 A.EXE <1", "3 B.EXE <2", "4 C.EXE <3"}});
  }
  {
    // The next program of the shell gets the PSP of the last: the new run takes it, by rule
    // (b), before the closed run that had it could.
    LogWriter log;
    log.exec(0, "COMMAND.COM");
    read(log, SHELL).exec(SHELL, "A.EXE");
    read(log, CHILD);
    read(log, SHELL).exec(SHELL, "B.EXE");
    read(log, CHILD);
    cases.push_back({"a PSP used again by the next program",
                     log,
                     {1, 1, 2, 2, 1, 3, 3},
                     {"1 COMMAND.COM <0", "2 A.EXE <1", "3 B.EXE <1"}});
  }
  {
    // A resident program, started and left behind, calls DOS between the calls of the
    // next one: its closed run gets the call, and the running program stays open.
    LogWriter log;
    log.exec(0, "COMMAND.COM");
    read(log, SHELL).exec(SHELL, "TSR.COM");
    read(log, RESIDENT);
    read(log, SHELL).exec(SHELL, "WORK.EXE");
    read(log, CHILD);
    read(log, RESIDENT);  // at interrupt time
    read(log, CHILD);
    cases.push_back({"a resident program calling between the calls of another",
                     log,
                     {1, 1, 2, 2, 1, 3, 3, 2, 3},
                     {"1 COMMAND.COM <0", "2 TSR.COM <1", "3 WORK.EXE <1"}});
  }
  {
    // FCB records carry no PSP: the innermost open run gets them, also one that has not
    // made a handle call yet.
    LogWriter log;
    log.exec(0, "COMMAND.COM");
    read(log, SHELL).exec(SHELL, "DB.EXE");
    log.fcb(FCB_OPEN, "DATA.DBF").fcb(FCB_RANDOM_READ, "DATA.DBF", {2, 1});
    read(log, CHILD);
    log.fcb(FCB_CLOSE, "DATA.DBF");
    read(log, SHELL);
    log.fcb(FCB_OPEN, "SHELL.DAT");
    cases.push_back({"FCB calls inside a child, one with no handle calls before them",
                     log,
                     {1, 1, 2, 2, 2, 2, 2, 1, 1},
                     {"1 COMMAND.COM <0", "2 DB.EXE <1"}});
  }
  {
    // A program that made no logged call at all: the shell's next call ends it, and the
    // next program takes the PSP.
    LogWriter log;
    log.exec(0, "COMMAND.COM");
    read(log, SHELL).exec(SHELL, "QUIET.COM");
    read(log, SHELL).exec(SHELL, "NEXT.EXE");
    read(log, CHILD);
    cases.push_back({"an exec whose program never made a call",
                     log,
                     {1, 1, 2, 1, 3, 3},
                     {"1 COMMAND.COM <0", "2 QUIET.COM <1", "3 NEXT.EXE <1"}});
  }
  {
    // Records before any exec: the first PSP is a program started before the log began, an
    // open root; with a run open, an unknown PSP is a resident program loaded before, a
    // closed root; an FCB record while no run is open goes to the closed root PSP 0000.
    LogWriter log;
    log.fcb(FCB_OPEN, "EARLY.DAT");
    read(log, SHELL);
    read(log, RESIDENT);
    read(log, SHELL).exec(SHELL, "A.EXE");
    read(log, CHILD);
    read(log, RESIDENT);
    log.fcb(FCB_OPEN, "LATE.DAT");
    cases.push_back({"records before any exec",
                     log,
                     {1, 2, 3, 2, 4, 4, 3, 4},
                     {"1 PSP 0000 <0", "2 PSP 0A4E <0", "3 PSP 0900 <0", "4 A.EXE <2"}});
  }
  {
    // A program whose first logged call is an exec takes its PSP with it; its child has
    // no handle calls at all, only FCB calls, and ends when its parent calls again.
    LogWriter log;
    log.exec(0, "COMMAND.COM");
    read(log, SHELL).exec(SHELL, "MENU.EXE");
    log.exec(CHILD, "GAME.EXE");
    log.fcb(FCB_SEQUENTIAL_READ, "LEVEL.DAT", {4, 4});
    read(log, CHILD);
    log.fcb(FCB_SEQUENTIAL_READ, "MENU.DAT", {1, 1});
    cases.push_back({"a first call that is an exec, and a child with no handle calls",
                     log,
                     {1, 1, 2, 3, 3, 2, 2},
                     {"1 COMMAND.COM <0", "2 MENU.EXE <1", "3 GAME.EXE <2"}});
  }
  {
    // Two sessions in one log: the second boot ends the runs of the first, and a program
    // of the first that calls again is one that stayed resident.
    LogWriter log;
    log.exec(0, "COMMAND.COM");
    read(log, SHELL).exec(SHELL, "A.EXE");
    read(log, CHILD).exec(0, "COMMAND.COM");
    read(log, SHELL).exec(SHELL, "B.EXE");
    read(log, GRANDCHILD);
    read(log, CHILD);
    cases.push_back({"a second boot",
                     log,
                     {1, 1, 2, 2, 3, 3, 4, 4, 2},
                     {"1 COMMAND.COM <0", "2 A.EXE <1", "3 COMMAND.COM <0", "4 B.EXE <3"}});
  }
  for (const RuleCase& c : cases) {
    const Charged charged = charge(c.log);
    EXPECT_EQ(charged.runs_of_records, c.runs_of_records) << c.what;
    EXPECT_EQ(charged.runs, c.runs) << c.what;
  }
}

TEST(RunTrackerTest, ARunNamedAfterItsPspHasFourUpperCaseDigits) {
  EXPECT_EQ(psp_run_name(0x0A4E).view(), "PSP 0A4E");
  EXPECT_EQ(psp_run_name(0xFFFF).view(), "PSP FFFF");
  EXPECT_EQ(psp_run_name(0).view(), "PSP 0000");
}

TEST(RunTrackerTest, ClosedRunsNoRuleReachesAreForgottenAndTheirPlacesUsedAgain) {
  // A shell starting a hundred thousand programs in turn, each on the same PSP: the runs
  // kept are the shell, the latest run of the PSP, and the one being started.
  LogWriter log;
  log.exec(0, "COMMAND.COM");
  read(log, SHELL);
  for (int program = 0; program < 100000; ++program) {
    log.exec(SHELL, "P.EXE");
    read(log, CHILD);
    read(log, SHELL);
  }
  MemorySource source(log.bytes());
  LogReader reader(source);
  RunTracker tracker;
  LogRecord record;
  RunId largest = 0;
  while (reader.read_record(record) != 0) {
    largest = std::max(largest, tracker.charge(record));
    tracker.forget_events();
  }
  EXPECT_EQ(tracker.runs_started(), 100001u);
  EXPECT_LE(largest, 3u);
}
}  // namespace
