// Memory for real: a long log runs in a small address space, fixed whatever the log's
// length; an address space smaller than the registry ends the run cleanly.
#include <gtest/gtest.h>

#include <string>

#include "log_writer/log_writer.h"
#include "tests/support/expected_texts.h"
#include "tests/support/program_run.h"

namespace {
// Enough for the program, its fixed buffers and the registry's 32 MB of places for every
// process and handle pair: the whole run takes under 40 MB.
constexpr std::uint64_t ADDRESS_SPACE = 48ull << 20;
// Too little for the registry.
constexpr std::uint64_t TOO_SMALL_AN_ADDRESS_SPACE = 32ull << 20;

// Under the sanitizers, which reserve terabytes of address space up front, no limit is set.
RunOptions limited(const Scratch& folder, std::uint64_t address_space) {
  RunOptions options = in_folder(folder);
#ifndef VEK_SANITIZED
  options.address_space_limit = address_space;
#else
  static_cast<void>(address_space);
#endif
  return options;
}
}  // namespace

TEST(MemoryLimit, MillionRecordLogRunsInAFixedSmallAddressSpace) {
  // 250,000 rounds of open, read, write and close over 8 files on 8 processes' handle 5.
  LogWriter log;
  for (unsigned round = 0; round < 250000; ++round) {
    std::uint16_t psp = static_cast<std::uint16_t>(0x1000 + round % 8);
    log.handle_open(psp, 5, "C:\\DATA\\FILE" + std::to_string(round % 8) + ".DAT");
    log.handle_read(psp, 5, 3, 2).handle_write(psp, 5, 1, 1).handle_close(psp, 5);
  }
  Scratch folder;
  folder.write("LONG.LOG", log.bytes());
  RunResult result = run_child(VEK, {"LONG.LOG"}, limited(folder, ADDRESS_SPACE));

  std::string rows;
  for (char file : std::string("01234567")) {
    rows += std::string("file") + file + "    dat       0     93750   62500      66     31250   31250     100\n";
  }
  // Rows in slot order: FILE0.DAT to FILE7.DAT have consecutive homes.
  EXPECT_EQ(result.output, REPORT_HEADER_LINE + rows);
  EXPECT_EQ(result.errors, analysis_errors(1000000, 8));
  EXPECT_EQ(result.status, 0);
}

TEST(MemoryLimit, TooSmallAnAddressSpaceRunsOutOfMemoryCleanly) {
#ifdef VEK_SANITIZED
  GTEST_SKIP() << "address-space limits do not work under the sanitizers";
#endif
  // The registry's places are asked for before the first record: the run stops there,
  // with no progress shown and no report.
  Scratch folder;
  folder.write("PAIRS.LOG", LogWriter().handle_open(0x100, 5, "A").handle_read(0x100, 5, 1, 1).bytes());
  RunResult result = run_child(VEK, {"PAIRS.LOG"}, limited(folder, TOO_SMALL_AN_ADDRESS_SPACE));
  EXPECT_EQ(result, (RunResult{"", VEK_BANNER + OUT_OF_MEMORY, 1}));

  // The raw listing keeps no registry and runs in it.
  result = run_child(VEK, {"PAIRS.LOG", "/r"}, limited(folder, TOO_SMALL_AN_ADDRESS_SPACE));
  EXPECT_EQ(result.status, 0) << result.errors;
}
