// Tests of the progress text: each count written over the one shown before it.
#include "analyzer/progress_display.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "tests/support/memory_streams.h"

namespace {
// What the display writes for the counts first, first + 1, ..., last (wrapping), then
// the end of the progress line; the stream is flushed after each count for which
// `flush_after` holds, as the reads of the log flush it, so the updates are made in spans
// that start and end anywhere.
template <typename FlushAfter>
std::string displayed_flushing(std::uint32_t first, std::uint32_t last, FlushAfter flush_after) {
  StringSink target;
  MessageStream messages(target, "vek");
  ProgressDisplay progress(messages, first - 1);
  for (std::uint32_t count = first;; ++count) {
    progress.count();
    if (flush_after(count)) messages.flush();
    if (count == last) break;
  }
  progress.finish();
  messages.flush();
  return target.text();
}

// The same, flushed every `flush_every` records.
std::string displayed(std::uint32_t first, std::uint32_t last, std::uint32_t flush_every = 997) {
  return displayed_flushing(first, last, [&](std::uint32_t count) { return count % flush_every == 0; });
}

// The same, formatted the plain way: every multiple of 50 in decimal, left-aligned in six
// columns (or as wide as it is), each after as many backspaces as the count before it
// took columns, six at the least, and followed by blanks and backspaces over what is left
// of a wider count before it.
std::string expected(std::uint32_t first, std::uint32_t last) {
  std::string text;
  std::size_t shown = 6;
  for (std::uint32_t count = first;; ++count) {
    if (count % 50 == 0) {
      std::string digits = std::to_string(count);
      const std::size_t columns = std::max<std::size_t>(digits.size(), 6);
      text += std::string(shown, '\b') + digits + std::string(columns - digits.size(), ' ');
      if (shown > columns) text += std::string(shown - columns, ' ') + std::string(shown - columns, '\b');
      shown = columns;
    }
    if (count == last) break;
  }
  return text + std::string(shown, '\b') + std::to_string(last) + "\n";
}
}  // namespace

TEST(ProgressDisplay, WritesEveryFiftiethCountOverTheOneBefore) {
  EXPECT_EQ(displayed(1, 49), "\b\b\b\b\b\b49\n");
  EXPECT_EQ(displayed(1, 100), "\b\b\b\b\b\b50    \b\b\b\b\b\b100   \b\b\b\b\b\b100\n");
  // The seventh digit: from then on each count steps back over seven columns.
  EXPECT_EQ(displayed(999950, 1000100),
            "\b\b\b\b\b\b999950"
            "\b\b\b\b\b\b1000000"
            "\b\b\b\b\b\b\b1000050"
            "\b\b\b\b\b\b\b1000100"
            "\b\b\b\b\b\b\b1000100\n");
  EXPECT_EQ(displayed(999990, 1000049), "\b\b\b\b\b\b1000000\b\b\b\b\b\b\b1000049\n");
  EXPECT_EQ(displayed(999990, 999999), "\b\b\b\b\b\b999999\n");
  // Counts that gain a digit, and the wrap of the 32-bit count (after which 0 is a
  // multiple of 50 and the columns shown shrink back to six).
  EXPECT_EQ(displayed(1, 1000100), expected(1, 1000100));
  EXPECT_EQ(displayed(1, 1000100, 1u << 31), expected(1, 1000100));
  EXPECT_EQ(displayed(1, 1000100, 20011), expected(1, 1000100));
  EXPECT_EQ(displayed(99999901, 100000111), expected(99999901, 100000111));
  EXPECT_EQ(displayed(4294967000u, 120), expected(4294967000u, 120));
}

// After the wrap the count is narrower than the one before it: its update blanks what is
// left of that one, and the line shows the count alone.
TEST(ProgressDisplay, BlanksTheWiderCountBeforeTheWrap) {
  EXPECT_EQ(displayed(4294967201u, 60),
            "\b\b\b\b\b\b4294967250"
            "\b\b\b\b\b\b\b\b\b\b0         \b\b\b\b"
            "\b\b\b\b\b\b50    "
            "\b\b\b\b\b\b60\n");
  EXPECT_EQ(displayed(4294967201u, 0), "\b\b\b\b\b\b4294967250\b\b\b\b\b\b\b\b\b\b0         \b\b\b\b\b\b\b\b\b\b0\n");
}

// The updates of a thousand are made together while the count keeps its width, the
// others one by one: spans of updates that start and end at every point of the thousands
// around the first, those where the count widens, and those of the wrap (the last of
// which ends at 4294967250).
TEST(ProgressDisplay, MatchesThePlainFormFlushedAnywhere) {
  struct Range {
    std::uint32_t first;
    std::uint32_t last;
  };
  const Range ranges[] = {
      {1, 2100},                // below 1000 and after it
      {998901, 1001100},        // the seventh digit
      {9998901, 10001100},      // the eighth
      {999998901, 1000001100},  // the tenth
      {4294965901u, 1100},      // the wrap
  };
  for (const Range& range : ranges) {
    const std::string plain = expected(range.first, range.last);
    for (std::uint32_t flush_at = range.first; flush_at != range.last; ++flush_at) {
      ASSERT_EQ(displayed_flushing(range.first, range.last, [&](std::uint32_t count) { return count == flush_at; }),
                plain)
          << "flushed after " << flush_at;
    }
    for (const std::uint32_t every : {1u, 49u, 50u, 51u, 120u, 999u, 1000u, 1001u}) {
      ASSERT_EQ(displayed(range.first, range.last, every), plain) << "flushed every " << every;
    }
  }
  // One span of thousands of updates, of ten-digit counts (the widest text), across the
  // wrap: its text is handed on in many pieces.
  EXPECT_EQ(displayed(4294767001u, 200001, 1u << 31), expected(4294767001u, 200001));
}

TEST(ProgressDisplay, OwedUpdatesComeBeforeAnyMessageAndAtTheEnd) {
  StringSink target;
  MessageStream messages(target, "vek");
  {
    ProgressDisplay progress(messages);
    progress.start();
    for (int i = 0; i < 60; ++i) progress.count();
    EXPECT_EQ(target.text(), "");
    messages.write("vek: a message\n");
    EXPECT_EQ(target.text(), "records read: 0     \b\b\b\b\b\b50    vek: a message\n");
    for (int i = 0; i < 89; ++i) progress.count();
    messages.flush();
    EXPECT_EQ(target.text(), "records read: 0     \b\b\b\b\b\b50    vek: a message\n\b\b\b\b\b\b100   ");
    progress.count();
  }
  // A run stopped inside the loop: the line stays unfinished, with every update made.
  messages.write("vek: stopped\n");
  EXPECT_EQ(target.text(),
            "records read: 0     \b\b\b\b\b\b50    vek: a message\n\b\b\b\b\b\b100   \b\b\b\b\b\b150   vek: stopped\n");
}
