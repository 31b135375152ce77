// Standard output that cannot be written: every program still ends with its status and says so.
#include <gtest/gtest.h>

#include <string>

#include "child_process.h"
#include "fault_logs.h"
#include "log_writer/log_writer.h"
#include "run_texts.h"

namespace {
const std::string WRITE_FAILED_VEK = "vek: error writing standard output\n";
const std::string WRITE_FAILED_VEP = "vep: error writing standard output\n";

// Runs the program twice, once with standard output on /dev/full: the failed run writes
// what the good run writes to standard error, then its own message, and exits with 1.
void expect_write_failure_reported(const std::string& program, const std::vector<std::string>& words,
                                   const ScratchFolder& folder, const std::string& expected_errors,
                                   const std::string& write_failed) {
  ChildResult good = run_child(program, words, in_folder(folder));
  ASSERT_EQ(good.status, 0);
  ASSERT_EQ(good.errors, expected_errors);
  ASSERT_NE(good.output, "");

  ChildOptions full = in_folder(folder);
  full.output_to_full_device = true;
  ChildResult failed = run_child(program, words, full);
  EXPECT_EQ(failed.errors, expected_errors + write_failed);
  EXPECT_EQ(failed.status, 1);
}
}  // namespace

TEST(UnwritableOutput, ReportOnAFullDevice) {
  ScratchFolder folder;
  folder.write("MIXED.LOG", mixed_log().bytes());
  expect_write_failure_reported(VEK, {"MIXED.LOG"}, folder, analysis_errors(MIXED_LOG_RECORDS, MIXED_LOG_FILES),
                                WRITE_FAILED_VEK);
}

TEST(UnwritableOutput, RawListingOnAFullDevice) {
  ScratchFolder folder;
  folder.write("MIXED.LOG", mixed_log().bytes());
  expect_write_failure_reported(VEK, {"MIXED.LOG/r"}, folder, "vek 1.00\n", WRITE_FAILED_VEK);
}

TEST(UnwritableOutput, RawListingLongerThanTheOutputBufferOnAFullDevice) {
  // The listing fills the output buffer many times over, so writes fail during the run.
  LogWriter log;
  for (int index = 0; index < 4000; ++index) log.handle_read(0x1234, 5, 1, 1);
  log.byte(record_code::HANDLE_READ);
  ScratchFolder folder;
  folder.write("LONG.LOG", log.bytes());
  expect_write_failure_reported(VEK, {"LONG.LOG/r"}, folder, "vek 1.00\n" + CUT_SHORT, WRITE_FAILED_VEK);
}

TEST(UnwritableOutput, MergedReportOnAFullDevice) {
  ScratchFolder folder;
  folder.write("A.RPT", MIXED_LOG_REPORT);
  folder.write("B.RPT", MIXED_LOG_REPORT);
  expect_write_failure_reported(VEP, {"A.RPT", "B.RPT"}, folder,
                                "vep 1.00\nvep: reading A.RPT\nvep: reading B.RPT\n" + capacity(8), WRITE_FAILED_VEP);
}
