// However little memory a run starts with, it either ends as it would with plenty or stops
// with the out-of-memory message and status 1: never by an exception that the runtime
// could not even allocate.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "fault_logs.h"
#include "tests/support/expected_texts.h"
#include "tests/support/program_run.h"

namespace {
struct Program {
  const char* what;
  const std::string* program;
  std::vector<std::string> words;
};

RunResult run_limited(const Program& program, const Scratch& folder, std::uint64_t address_space) {
  RunOptions options = in_folder(folder);
  options.address_space_limit = address_space;
  return run_child(*program.program, program.words, options);
}

// True when `limited` is the whole run `full`, or a run that stopped for memory: what it
// wrote before the message is the start of what the whole run wrote.
bool whole_or_out_of_memory(const RunResult& limited, const RunResult& full) {
  if (limited == full) return true;
  const std::string& errors = limited.errors;
  if (limited.status != 1 || errors.size() < OUT_OF_MEMORY.size()) return false;
  std::string before = errors.substr(0, errors.size() - OUT_OF_MEMORY.size());
  return errors.substr(before.size()) == OUT_OF_MEMORY && full.errors.starts_with(before) &&
         full.output.starts_with(limited.output);
}
}  // namespace

TEST(StartupMemory, EveryLimitEndsTheRunWholeOrWithTheOutOfMemoryStop) {
#ifdef VEK_SANITIZED
  GTEST_SKIP() << "address-space limits do not work under the sanitizers";
#endif
  Scratch folder;
  folder.write("MIXED.LOG", mixed_log().bytes());
  folder.write("A.RPT", MIXED_LOG_REPORT);
  constexpr std::uint64_t KB = 1024;
  const Program programs[] = {
      {"version", &VEK, {"--version"}},
      {"analysis", &VEK, {"MIXED.LOG"}},
      {"raw listing", &VEK, {"MIXED.LOG", "/r"}},
      {"merge", &VEP, {"A.RPT", "A.RPT"}},
      {"chart", &VEK, {"MIXED.LOG", "--format=html"}},
      {"compare", &VEP, {"--compare", "A.RPT", "A.RPT", "--format=svg"}},
  };
  for (const Program& program : programs) {
    SCOPED_TRACE(program.what);
    RunResult full = run_child(*program.program, program.words, in_folder(folder));
    ASSERT_EQ(full.status, 0);
    // The smallest limit at which the system's loader can start this program at all (below
    // it, the loader fails with status 127 before any of the program runs; each program's
    // own size decides where). Runs start to fail for memory well below the limit at which
    // --version first ends with status 0.
    std::uint64_t smallest = 1024 * KB;
    while (run_limited({"version", program.program, {"--version"}}, folder, smallest).status == 127) {
      smallest += 16 * KB;
      ASSERT_LT(smallest, 256 * 1024 * KB) << "the program never started";
    }
    // Finely over the first megabyte, where the start-up itself runs short, then coarsely
    // up to where the analysis has room for its registry.
    for (std::uint64_t limit = smallest; limit < smallest + 64 * 1024 * KB;
         limit += limit < smallest + 1024 * KB ? 16 * KB : 512 * KB) {
      RunResult limited = run_limited(program, folder, limit);
      ASSERT_TRUE(whole_or_out_of_memory(limited, full))
          << "limit " << limit << ": " << ::testing::PrintToString(limited);
    }
    EXPECT_EQ(run_limited(program, folder, smallest + 64 * 1024 * KB), full);
  }
}
