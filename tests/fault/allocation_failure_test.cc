// Memory exhausted at every allocation of representative runs of both programs.
//
// Needs the programs built with VEK_FAULT_INJECTION: there VEK_FAIL_ALLOCATION=N makes the
// Nth allocation (xalloc or operator new) fail, and N+ makes that one and every later one fail.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fault_logs.h"
#include "log_writer/log_writer.h"
#include "tests/support/expected_texts.h"
#include "tests/support/program_run.h"

namespace {
struct Scenario {
  const char* what;
  const std::string* program;
  std::vector<std::string> words;
  bool writes_report;  // a report is all or nothing; a raw listing is written as it goes
};

// A mixed log with enough distinct handle pairs that the registry grows, ending inside a
// record; two exclude files; three reports, one with a row that is not well-formed.
void write_inputs(const Scratch& folder) {
  LogWriter log = mixed_log();
  for (unsigned pair = 0; pair < 700; ++pair) {
    log.handle_open(static_cast<std::uint16_t>(0x2000 + pair / 8), static_cast<std::uint8_t>(pair % 8),
                    "F" + std::to_string(pair % 40) + ".DAT");
    log.handle_read(static_cast<std::uint16_t>(0x2000 + pair / 8), static_cast<std::uint8_t>(pair % 8), 2, 1);
  }
  folder.write("MIXED.LOG", log.bytes() + "\x3F\x34");
  folder.write("BAD.LOG", mixed_log().bytes() + "\xAB");
  folder.write("ONE.LST", "*.TMP\nc:\\dos\\F1?.*\n; comment\n");
  folder.write("TWO.LST", "AUTOEXEC.BAT\n");
  folder.write("A.RPT", MIXED_LOG_REPORT);
  folder.write("B.RPT",
               MIXED_LOG_REPORT + "new      dat       1         2       1      50         0       0       0\n");
  folder.write("C.RPT",
               "wide     dat   655361234567890       0         0       0       0       0\n" + MIXED_LOG_REPORT);
}

const Scenario SCENARIOS[] = {
    {"analysis", &VEK, {"MIXED.LOG/xONE.LST", "/xTWO.LST"}, true},
    {"raw listing", &VEK, {"MIXED.LOG/r", "/xONE.LST"}, false},
    {"invalid record code", &VEK, {"BAD.LOG"}, true},
    {"handles followed", &VEK, {"MIXED.LOG", "--follow-handles"}, true},
    {"programs and files", &VEK, {"MIXED.LOG", "--by=program,file", "--total"}, true},
    {"runs as JSON", &VEK, {"MIXED.LOG", "--by=run", "--format=json"}, true},
    {"usage error", &VEK, {"/xONE.LST", "/q"}, true},
    {"merger", &VEP, {"A.RPT", "B.RPT", "C.RPT/xONE.LST/xTWO.LST"}, true},
    {"merger usage error", &VEP, {"A.RPT"}, true},
};

RunResult run_failing(const Scenario& scenario, const Scratch& folder, const std::string& failing) {
  RunOptions options = in_folder(folder);
  options.environment.push_back("VEK_FAIL_ALLOCATION=" + failing);
  return run_child(*scenario.program, scenario.words, options);
}

bool starts_with(const std::string& text, const std::string& start) {
  return text.compare(0, start.size(), start) == 0;
}

// Fails allocation N for N = 1, 2, ... until a run no longer meets a failing allocation and
// ends as the run without failures does. Returns the number of allocations of the run.
unsigned expect_every_allocation_failure_handled(const Scenario& scenario, const Scratch& folder, const char* suffix) {
  RunResult reference = run_child(*scenario.program, scenario.words, in_folder(folder));
  for (unsigned failing = 1;; ++failing) {
    RunResult result = run_failing(scenario, folder, std::to_string(failing) + suffix);
    if (result.status == reference.status && result.output == reference.output && result.errors == reference.errors) {
      return failing - 1;
    }
    SCOPED_TRACE("allocation " + std::to_string(failing) + suffix + " failing");
    // What it had written before, and then the one message.
    EXPECT_EQ(result.status, 1);
    if (result.errors.size() < OUT_OF_MEMORY.size()) {
      ADD_FAILURE() << "status " << result.status << ", standard error: " << result.errors;
      return failing;
    }
    std::string before = result.errors.substr(0, result.errors.size() - OUT_OF_MEMORY.size());
    EXPECT_EQ(result.errors.substr(before.size()), OUT_OF_MEMORY);
    EXPECT_TRUE(starts_with(reference.errors, before)) << result.errors;
    if (scenario.writes_report) {
      EXPECT_EQ(result.output, "");
    } else {
      EXPECT_TRUE(starts_with(reference.output, result.output));
    }
    if (::testing::Test::HasFailure() || failing > 100000) {
      ADD_FAILURE() << "stopped at allocation " << failing;
      return failing;
    }
  }
}
}  // namespace

class AllocationFailure : public ::testing::TestWithParam<const char*> {};

TEST_P(AllocationFailure, EveryAllocationOfEveryScenario) {
#ifndef VEK_FAULT_INJECTION
  GTEST_SKIP() << "needs the programs built with -DVEK_FAULT_INJECTION=ON";
#endif
  Scratch folder;
  write_inputs(folder);
  for (const Scenario& scenario : SCENARIOS) {
    SCOPED_TRACE(scenario.what);
    unsigned allocations = expect_every_allocation_failure_handled(scenario, folder, GetParam());
    EXPECT_GT(allocations, 0u);
    std::printf("%s: %u allocations, each failed in turn (VEK_FAIL_ALLOCATION=N%s)\n", scenario.what, allocations,
                GetParam());
    if (HasFailure()) return;
  }
}

// "": only the Nth allocation fails. "+": memory stays exhausted from the Nth on.
INSTANTIATE_TEST_SUITE_P(Modes, AllocationFailure, ::testing::Values("", "+"), [](const auto& test_param) {
  return std::string(test_param.param[0] == '+' ? "Onward" : "Once");
});
