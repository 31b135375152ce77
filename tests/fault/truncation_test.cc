// A real log cut at every byte offset, or damaged at every record code: the records before count.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "fault_logs.h"
#include "tests/support/expected_texts.h"
#include "tests/support/program_run.h"

namespace {
struct Cut {
  std::vector<std::size_t> boundaries;  // offsets at which records end, 0 included
  std::string log;
};

Cut mixed_log_with_boundaries() {
  Cut cut;
  cut.boundaries.push_back(0);
  cut.log = mixed_log(&cut.boundaries).bytes();
  return cut;
}

// Runs vek on the first `length` bytes of the log.
RunResult run_on_prefix(const Cut& cut, std::size_t length, bool raw_mode) {
  Scratch folder;
  folder.write("CUT.LOG", cut.log.substr(0, length));
  return run_child(VEK, {raw_mode ? "CUT.LOG/r" : "CUT.LOG"}, in_folder(folder));
}

// The warning goes right after the final count in the analysis, after the listing in raw mode.
std::string with_warning(const std::string& errors, bool raw_mode) {
  if (raw_mode) return errors + CUT_SHORT;
  std::string text = errors;
  text.insert(text.find("\n", text.rfind("\b\b\b\b\b\b")) + 1, CUT_SHORT);
  return text;
}

void expect_every_cut_handled(bool raw_mode) {
  Cut cut = mixed_log_with_boundaries();
  ASSERT_EQ(cut.boundaries.back(), cut.log.size());
  // Cut at a record boundary, the log is a shorter whole log: no warning.
  std::map<std::size_t, RunResult> whole;
  for (std::size_t boundary : cut.boundaries) {
    RunResult result = run_on_prefix(cut, boundary, raw_mode);
    ASSERT_EQ(result.status, 0) << "cut at " << boundary;
    ASSERT_EQ(result.errors.find(CUT_SHORT), std::string::npos) << "cut at " << boundary;
    whole[boundary] = result;
  }
  // Anywhere else the figures are those of the records before the cut, with the warning.
  std::size_t last_boundary = 0;
  for (std::size_t length = 0; length <= cut.log.size(); ++length) {
    if (whole.count(length) != 0) {
      last_boundary = length;
      continue;
    }
    SCOPED_TRACE("cut at " + std::to_string(length));
    RunResult result = run_on_prefix(cut, length, raw_mode);
    const RunResult& before = whole[last_boundary];
    EXPECT_EQ(result.output, before.output);
    EXPECT_EQ(result.errors, with_warning(before.errors, raw_mode));
    EXPECT_EQ(result.status, 0);
  }
}
}  // namespace

TEST(Truncation, WholeMixedLogGivesItsReport) {
  Cut cut = mixed_log_with_boundaries();
  RunResult result = run_on_prefix(cut, cut.log.size(), false);
  EXPECT_EQ(result.output, MIXED_LOG_REPORT);
  EXPECT_EQ(result.errors, analysis_errors(MIXED_LOG_RECORDS, MIXED_LOG_FILES));
  EXPECT_EQ(result.status, 0);
}

TEST(Truncation, AnalysisOfALogCutAtEveryOffset) { expect_every_cut_handled(false); }

TEST(Truncation, RawListingOfALogCutAtEveryOffset) { expect_every_cut_handled(true); }

TEST(Truncation, InvalidCodeAtEveryRecordStopsAfterTheRecordsBeforeIt) {
  // A zeroed stretch, as a crash leaves in a log, read where a record code is expected.
  Cut cut = mixed_log_with_boundaries();
  for (std::size_t record = 0; record + 1 < cut.boundaries.size(); ++record) {
    std::size_t at = cut.boundaries[record];
    SCOPED_TRACE("zero byte at " + std::to_string(at));
    std::string damaged = cut.log;
    damaged[at] = '\0';
    Scratch folder;
    folder.write("BAD.LOG", damaged);

    RunResult analysis = run_child(VEK, {"BAD.LOG"}, in_folder(folder));
    EXPECT_EQ(analysis.errors,
              VEK_BANNER + progress_so_far(static_cast<std::uint32_t>(record)) + unknown_record_type(0x00));
    EXPECT_EQ(analysis.output, "");
    EXPECT_EQ(analysis.status, 1);

    RunResult listing = run_child(VEK, {"BAD.LOG/r"}, in_folder(folder));
    EXPECT_EQ(listing.errors, VEK_BANNER + unknown_record_type(0x00));
    EXPECT_EQ(listing.output, run_on_prefix(cut, at, true).output);
    EXPECT_EQ(listing.status, 1);
  }
}
