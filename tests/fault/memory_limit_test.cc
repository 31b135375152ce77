// Memory for real: a long log runs in a small address space; very many processes exhaust it.
#include <gtest/gtest.h>

#include <string>

#include "log_writer/log_writer.h"
#include "tests/support/expected_texts.h"
#include "tests/support/program_run.h"

namespace {
// Enough for the program and its fixed buffers, too little for the registry's slots of every
// handle of all 65,536 processes.
constexpr std::uint64_t ADDRESS_SPACE = 32ull << 20;

// Under the sanitizers, which reserve terabytes of address space up front, no limit is set.
RunOptions limited(const Scratch& folder) {
  RunOptions options = in_folder(folder);
#ifndef VEK_SANITIZED
  options.address_space_limit = ADDRESS_SPACE;
#endif
  return options;
}

// Counts the occurrences of `part` in `text`.
std::size_t occurrences(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
  return count;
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
  RunResult result = run_child(VEK, {"LONG.LOG"}, limited(folder));

  std::string rows;
  for (char file : std::string("01234567")) {
    rows += std::string("file") + file + "    dat       0     93750   62500      66     31250   31250     100\n";
  }
  // Rows in slot order: FILE0.DAT to FILE7.DAT have consecutive homes.
  EXPECT_EQ(result.output, REPORT_HEADER_LINE + rows);
  EXPECT_EQ(result.errors, analysis_errors(1000000, 8));
  EXPECT_EQ(result.status, 0);
}

TEST(MemoryLimit, VeryManyProcessesRunOutOfMemory) {
#ifdef VEK_SANITIZED
  GTEST_SKIP() << "address-space limits do not work under the sanitizers";
#endif
  // The registry keeps its slots in groups of 16,384 processes of one handle number, each
  // made at the first open in it: one open in every group of every handle number asks for
  // 1,024 groups of 32 KB, more than the whole address space.
  LogWriter log;
  for (unsigned handle = 0; handle < 256; ++handle) {
    for (unsigned psp = 0; psp < 65536; psp += 16384) {
      log.handle_open(static_cast<std::uint16_t>(psp), static_cast<std::uint8_t>(handle), "A");
    }
  }
  Scratch folder;
  folder.write("PAIRS.LOG", log.bytes());
  RunResult result = run_child(VEK, {"PAIRS.LOG"}, limited(folder));

  // The progress display stops wherever memory ran out, and the message follows it.
  std::size_t updates = occurrences(result.errors, "\b\b\b\b\b\b");
  ASSERT_GT(updates, 0u);
  ASSERT_LT(updates * 50, 1024u);
  EXPECT_EQ(result.errors, VEK_BANNER + progress_so_far(static_cast<std::uint32_t>(updates * 50)) + OUT_OF_MEMORY);
  EXPECT_EQ(result.output, "");
  EXPECT_EQ(result.status, 1);
}
