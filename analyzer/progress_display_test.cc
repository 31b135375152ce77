// Tests of the progress text: every update is the count formatted anew, whatever changed.
#include "analyzer/progress_display.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {
// "\b\b\b\b\b\b%-6U" of `count`, formatted the plain way.
std::string update_text(std::uint32_t count) {
  std::string digits = std::to_string(count);
  if (digits.size() < 6) digits.resize(6, ' ');
  return "\b\b\b\b\b\b" + digits;
}

// What the display writes for the counts first, first + 1, ..., last (wrapping), then
// the end of the progress line.
std::string displayed(std::uint32_t first, std::uint32_t last) {
  StringSink target;
  MessageStream messages(target);
  ProgressDisplay progress(messages);
  for (std::uint32_t count = first;; ++count) {
    progress.count(count);
    if (count == last) break;
  }
  progress.finish(last);
  messages.flush();
  return target.text();
}

std::string expected(std::uint32_t first, std::uint32_t last) {
  std::string text;
  for (std::uint32_t count = first;; ++count) {
    if (count % 50 == 0) text += update_text(count);
    if (count == last) break;
  }
  return text + "\b\b\b\b\b\b" + std::to_string(last) + "\n";
}
}  // namespace

TEST(ProgressDisplay, WritesEveryFiftiethCountInFull) {
  EXPECT_EQ(displayed(1, 49), "\b\b\b\b\b\b49\n");
  EXPECT_EQ(displayed(1, 100), "\b\b\b\b\b\b50    \b\b\b\b\b\b100   \b\b\b\b\b\b100\n");
  // Counts that gain a digit, carries through several digits, a first count that is no
  // multiple of 50, and the wrap of the 32-bit count (after which 0 is a multiple).
  EXPECT_EQ(displayed(1, 1000100), expected(1, 1000100));
  EXPECT_EQ(displayed(99999901, 100000111), expected(99999901, 100000111));
  EXPECT_EQ(displayed(4294967000u, 120), expected(4294967000u, 120));
}
