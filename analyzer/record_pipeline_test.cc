// Tests of the record steps: which file each record is charged to, and what it adds.
#include "analyzer/record_pipeline.h"

#include <gtest/gtest.h>

#include <string>

#include "analyzer/log_reader.h"
#include "dos/byte_source.h"
#include "log_writer/log_writer.h"
#include "tests/support/memory_streams.h"

namespace {
using namespace record_code;

class RecordPipelineTest : public ::testing::Test {
 protected:
  // Each call reads the whole log again from its start with a new pipeline, so the registered
  // pairs are forgotten, but the table stays: a second call adds the earlier records' figures once
  // more.
  void run() {
    MemorySource source(log.bytes());
    LogReader reader(source);
    RecordPipeline pipeline(table);
    LogRecord record;
    while (reader.read_record(record) != 0) pipeline.run(record);
  }

  // The figures of `name`: exec, SR requested and performed, SW requested and performed.
  std::string figures(const char* name) {
    // Walks the slots rather than asking find_file, which could create the entry whose absence a
    // test wants to see.
    for (std::size_t slot = 0; slot < TABLE_SLOTS; ++slot) {
      const FileStats* stats = table.slot(slot);
      if (stats == nullptr || std::string(stats->name) != name) continue;
      return std::to_string(stats->exec_count) + " " + std::to_string(stats->sr_requested) + " " +
             std::to_string(stats->sr_performed) + " " + std::to_string(stats->sw_requested) + " " +
             std::to_string(stats->sw_performed) + (stats->temporary ? " temporary" : "");
    }
    return "no entry";
  }

  LogWriter log;
  FileTable table;
};
}  // namespace

TEST_F(RecordPipelineTest, ChargesHandleRecordsToTheFileOpenedOnThePair) {
  // Reads give 4 + 1 = 5 requested and 1 + 1 = 2 performed. The close counts as writing, so the
  // write's 2 and 2 become 2 requested and 3 performed.
  log.handle_open(0x1234, 5, "C:\\A.DAT")
      .handle_read(0x1234, 5, 4, 1)
      .handle_write(0x1234, 5, 2, 2)
      .handle_close(0x1234, 5, 0, 1)
      .handle_read(0x1234, 5, 1, 1);  // after the close: still A.DAT
  run();
  EXPECT_EQ(figures("A.DAT"), "0 5 2 2 3");
  EXPECT_EQ(table.file_count(), 1);
}

TEST_F(RecordPipelineTest, AddsExecutionsFcbCallsAndOpensByCode) {
  // C.DAT reads three times 1 and 2, giving 3 and 6; its writes, three times 3 and 4, give 9 and
  // 12, and the close adds 1 to both, giving 10 and 13. Opens and creates add no figures but do
  // leave an entry, hence the rows of zeros rather than "no entry".
  log.exec(0x0100, "C:\\PROG.EXE", {.r_sec = 30, .p_sec = 12})
      .fcb(FCB_OPEN, "B.DAT")
      .fcb(FCB_SEQUENTIAL_READ, "C.DAT", {.r_sec = 1, .p_sec = 2})
      .fcb(FCB_RANDOM_READ, "C.DAT", {.r_sec = 1, .p_sec = 2})
      .fcb(FCB_BLOCK_READ, "C.DAT", {.r_sec = 1, .p_sec = 2})
      .fcb(FCB_SEQUENTIAL_WRITE, "C.DAT", {.r_sec = 3, .p_sec = 4})
      .fcb(FCB_RANDOM_WRITE, "C.DAT", {.r_sec = 3, .p_sec = 4})
      .fcb(FCB_BLOCK_WRITE, "C.DAT", {.r_sec = 3, .p_sec = 4})
      .fcb(FCB_CLOSE, "C.DAT", {.r_sec = 1, .p_sec = 1})
      .open(HANDLE_CREATE, 1, 5, "D.DAT")
      .open(CREATE_NEW, 1, 6, "E.DAT");
  run();
  EXPECT_EQ(figures("PROG.EXE"), "1 30 12 0 0");
  EXPECT_EQ(figures("B.DAT"), "0 0 0 0 0");
  EXPECT_EQ(figures("C.DAT"), "0 3 6 10 13");
  EXPECT_EQ(figures("D.DAT"), "0 0 0 0 0");
  EXPECT_EQ(figures("E.DAT"), "0 0 0 0 0");
}

TEST_F(RecordPipelineTest, ChargesPairsNeverOpenedToUnknown) {
  // A pair is process and handle together: handle 5 of process 2 has nothing to do with handle 5
  // of process 1, so both transfers land on the one "unknown" entry.
  log.handle_open(1, 5, "A.DAT")
      .handle_write(1, 1, 1, 1)  // standard output, inherited
      .handle_read(2, 5, 3, 3);  // another process's handle 5
  run();
  EXPECT_EQ(figures("unknown"), "0 3 3 1 1");
  EXPECT_EQ(figures("A.DAT"), "0 0 0 0 0");
}

TEST_F(RecordPipelineTest, DupRecordsChangeNothing) {
  // Handle 6 is the copy that the dup made, yet the read through it goes to "unknown" and not to
  // A.DAT, because only opens and creates register a pair. The two entries are those two names.
  log.handle_open(1, 5, "A.DAT").dup(DUPLICATE_HANDLE, 1, 5, 6).dup(FORCE_DUPLICATE_HANDLE, 1, 5, 7);
  log.handle_read(1, 6, 2, 2);
  run();
  EXPECT_EQ(table.file_count(), 2);
  EXPECT_EQ(figures("unknown"), "0 2 2 0 0");
}

TEST_F(RecordPipelineTest, MarksAFileCreatedAsTemporaryAsAWhole) {
  // Both records name the same entry, as the directory is not part of the key. The mark therefore
  // also covers the read of 2 made before the temporary create.
  log.handle_open(1, 5, "T.TMP").handle_read(1, 5, 2, 2);
  log.open(CREATE_TEMPORARY, 1, 6, "C:\\T.TMP").handle_write(1, 6, 4, 4);
  run();
  EXPECT_EQ(figures("T.TMP"), "0 2 2 4 4 temporary");
}

TEST_F(RecordPipelineTest, NeverTalliesAnEmptyName) {
  // Nothing is left of these names once the path or drive is taken off. The pair is still
  // registered, as naming no file, so its read is dropped; were it unregistered, "unknown" would
  // appear and the count would be 1.
  log.handle_open(1, 5, "C:\\").handle_read(1, 5, 2, 2).fcb(FCB_OPEN, "A:");
  run();
  EXPECT_EQ(table.file_count(), 0);
  // A create-temporary of an empty name still marks the entry of the empty name.
  log.open(CREATE_TEMPORARY, 1, 6, "C:\\");
  // Replays the first three records as well, which again add nothing.
  run();
  EXPECT_EQ(figures(""), "0 0 0 0 0 temporary");
}

TEST_F(RecordPipelineTest, CountersWrapAtTheirWidths) {
  // Two more than a 16-bit counter can tell apart: 65538 - 65536 leaves 2 executions, while the
  // sector sums wrap at 32 bits.
  for (int i = 0; i < 65538; ++i) log.exec(1, "LOOP.COM", {.r_sec = 65535, .p_sec = 65535});
  run();
  // 65538 executions; 65538 x 65535 = 4295032830 = 2^32 + 65534 sectors.
  EXPECT_EQ(figures("LOOP.COM"), "2 65534 65534 0 0");
}
