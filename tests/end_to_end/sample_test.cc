// The sample log that the repository ships is the one its generator writes.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/support/program_run.h"

TEST(Sample, TheShippedLogIsTheGeneratorsOutput) {
  Scratch scratch;
  RunResult result = scratch.run(MAKE_SAMPLE_LOG, {"session.log"});
  ASSERT_EQ(result.status, 0) << result.errors;
  std::ifstream shipped(std::string(SAMPLE_DIRECTORY) + "/session.log", std::ios::binary);
  std::ostringstream bytes;
  bytes << shipped.rdbuf();
  EXPECT_EQ(scratch.read("session.log"), bytes.str());
}
