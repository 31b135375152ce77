// Tests of the handles followed through dups and execs: which file each read is charged to.
#include "analyzer/followed_pipeline.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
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

// The sectors read per file of the table, "NAME=N" in slot order, after the log went through
// the pipeline that follows handles.
std::string reads_per_file(const LogWriter& log) {
  MemorySource source(log.bytes());
  LogReader reader(source);
  FileTable table;
  NoProgramTally tally;
  FollowedPipeline<NoProgramTally> pipeline(table, tally);
  LogRecord record;
  while (reader.read_record(record) != 0) pipeline.run(record);
  std::string reads;
  for (std::size_t slot = 0; slot < TABLE_SLOTS; ++slot) {
    const FileStats* stats = table.slot(slot);
    if (stats == nullptr || stats->sr_requested == 0) continue;
    if (!reads.empty()) reads += ' ';
    reads += std::string(stats->name) + "=" + std::to_string(stats->sr_requested);
  }
  return reads;
}

LogWriter started_shell() {
  LogWriter log;
  log.exec(0, "COMMAND.COM");
  return log;
}

TEST(FollowedPipelineTest, HandlesLeadThroughDupsAndExecsToTheirFiles) {
  std::vector<std::pair<LogWriter, std::string>> cases;
  {
    // "< IN.TXT": the shell forces the file onto standard input; the child inherits it and
    // duplicates it once more (45h of a 46h of an inherited handle).
    LogWriter log = started_shell();
    log.handle_open(SHELL, 6, "IN.TXT").dup(FORCE_DUPLICATE_HANDLE, SHELL, 6, 0).handle_close(SHELL, 6);
    log.exec(SHELL, "CHILD.EXE").handle_read(CHILD, 0, 4, 4);
    log.dup(DUPLICATE_HANDLE, CHILD, 0, 5).handle_read(CHILD, 5, 2, 2);
    cases.emplace_back(log, "IN.TXT=6");
  }
  {
    // Three generations: the grandchild inherits what its parent inherited.
    LogWriter log = started_shell();
    log.handle_open(SHELL, 7, "DATA.DAT").exec(SHELL, "A.EXE").handle_read(CHILD, 7, 1, 1);
    log.exec(CHILD, "B.EXE").handle_read(GRANDCHILD, 7, 3, 3);
    cases.emplace_back(log, "DATA.DAT=4");
  }
  {
    // A dup of a handle whose origin is not in the log makes the new handle "unknown", what
    // it referred to before forgotten; an open on it replaces that again.
    LogWriter log = started_shell();
    log.handle_open(SHELL, 5, "OLD.DAT").dup(DUPLICATE_HANDLE, SHELL, 1, 5).handle_read(SHELL, 5, 2, 2);
    log.handle_open(SHELL, 5, "NEW.DAT").handle_read(SHELL, 5, 1, 1);
    cases.emplace_back(log, "unknown=2 NEW.DAT=1");
  }
  {
    // The next program on a PSP starts with its parent's handles, not with those the last
    // program on the PSP opened.
    LogWriter log = started_shell();
    log.exec(SHELL, "A.EXE").handle_open(CHILD, 7, "A.DAT").handle_read(CHILD, 7, 1, 1);
    log.handle_read(SHELL, 9, 0, 0).exec(SHELL, "B.EXE").handle_read(CHILD, 7, 5, 5);
    cases.emplace_back(log, "unknown=5 A.DAT=1");
  }
  {
    // A child's dup and opens change nothing of its parent's handles.
    LogWriter log = started_shell();
    log.handle_open(SHELL, 5, "KEEP.DAT").exec(SHELL, "A.EXE").handle_open(CHILD, 5, "MINE.DAT");
    log.dup(FORCE_DUPLICATE_HANDLE, CHILD, 5, 6).handle_read(CHILD, 6, 2, 2).handle_read(SHELL, 5, 1, 1);
    cases.emplace_back(log, "KEEP.DAT=1 MINE.DAT=2");
  }
  {
    // A handle above 255, which no other record can name, refers to no file; a new handle
    // above 255 is not followed.
    LogWriter log = started_shell();
    log.handle_open(SHELL, 5, "X.DAT").dup(FORCE_DUPLICATE_HANDLE, SHELL, 300, 5).handle_read(SHELL, 5, 1, 1);
    log.handle_open(SHELL, 6, "Y.DAT").dup(DUPLICATE_HANDLE, SHELL, 6, 0x105).handle_read(SHELL, 5, 1, 1);
    cases.emplace_back(log, "unknown=2");
  }
  for (const auto& [log, reads] : cases) EXPECT_EQ(reads_per_file(log), reads);
}
}  // namespace
