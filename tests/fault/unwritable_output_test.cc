// Standard output that cannot be written: every program still ends with its status and says so.
#include <gtest/gtest.h>

#include <string>

#include "fault_logs.h"
#include "log_writer/log_writer.h"
#include "tests/support/expected_texts.h"
#include "tests/support/program_run.h"

namespace {
// Runs the program twice, once with standard output on /dev/full: the failed run writes
// what the good run writes to standard error (or `errors_before_failure`, where the run
// stops before its end), then its own message, and exits with 1.
void expect_write_failure_reported(const std::string& program, const std::vector<std::string>& words,
                                   const Scratch& folder, const std::string& expected_errors,
                                   const std::string& failure_message,
                                   const std::string* errors_before_failure = nullptr) {
  RunResult good = run_child(program, words, in_folder(folder));
  ASSERT_EQ(good.status, 0);
  ASSERT_EQ(good.errors, expected_errors);
  ASSERT_NE(good.output, "");

  RunOptions full = in_folder(folder);
  full.output_target = "/dev/full";
  RunResult failed = run_child(program, words, full);
  EXPECT_EQ(failed.errors, (errors_before_failure ? *errors_before_failure : expected_errors) + failure_message);
  EXPECT_EQ(failed.status, 1);
}
}  // namespace

TEST(UnwritableOutput, ReportOnAFullDevice) {
  Scratch folder;
  folder.write("MIXED.LOG", mixed_log().bytes());
  expect_write_failure_reported(VEK, {"MIXED.LOG"}, folder, analysis_errors(MIXED_LOG_RECORDS, MIXED_LOG_FILES),
                                write_failed("vek"));
}

TEST(UnwritableOutput, RawListingOnAFullDevice) {
  Scratch folder;
  folder.write("MIXED.LOG", mixed_log().bytes());
  expect_write_failure_reported(VEK, {"MIXED.LOG/r"}, folder, VEK_BANNER, write_failed("vek"));
}

TEST(UnwritableOutput, RawListingLongerThanTheOutputBufferStopsAtTheFirstFailedWrite) {
  // The listing fills the output buffer many times over, so writes fail during the run. The
  // run stops there: it never reaches the record that the log's end cut short.
  LogWriter log;
  for (int index = 0; index < 4000; ++index) log.handle_read(0x1234, 5, 1, 1);
  log.byte(record_code::HANDLE_READ);
  Scratch folder;
  folder.write("LONG.LOG", log.bytes());
  for (const char* format : {"--format=table", "--format=csv", "--format=json"}) {
    expect_write_failure_reported(VEK, {"LONG.LOG/r", format}, folder, VEK_BANNER + CUT_SHORT, write_failed("vek"),
                                  &VEK_BANNER);
  }
}

TEST(UnwritableOutput, MergedReportOnAFullDevice) {
  Scratch folder;
  folder.write("A.RPT", MIXED_LOG_REPORT);
  folder.write("B.RPT", MIXED_LOG_REPORT);
  expect_write_failure_reported(VEP, {"A.RPT", "B.RPT"}, folder,
                                VEP_BANNER + reading("A.RPT") + reading("B.RPT") + capacity(8), write_failed("vep"));
}
