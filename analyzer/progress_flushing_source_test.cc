// Tests that gathered progress text goes out before the log is read further.
#include "analyzer/progress_flushing_source.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dos/buffered_input.h"
#include "tests/support/memory_streams.h"

namespace {
// Gives its bytes two at a time and notes what standard error held at each read.
class WatchingSource : public ByteSource {
 public:
  WatchingSource(std::string bytes, const StringSink& errors) : bytes_(std::move(bytes)), errors_(errors) {}

  std::size_t read(std::uint8_t* destination, std::size_t capacity) override {
    // The text is noted before any byte is handed over, so entry n proves what had already been
    // written out when read n began.
    seen.push_back(errors_.text());
    // Gives 2, 2 and then 0 for the four bytes of "abcd"; the 0 is how the end of the input shows.
    std::size_t count = std::min({capacity, std::size_t{2}, bytes_.size() - position_});
    std::copy(bytes_.begin() + static_cast<std::ptrdiff_t>(position_),
              bytes_.begin() + static_cast<std::ptrdiff_t>(position_ + count), destination);
    position_ += count;
    return count;
  }

  std::vector<std::string> seen;

 private:
  std::string bytes_;
  std::size_t position_ = 0;
  const StringSink& errors_;
};
}  // namespace

TEST(ProgressFlushingSource, WritesGatheredProgressBeforeEachRead) {
  StringSink errors;
  MessageStream messages(errors, "vek");
  WatchingSource log("abcd", errors);
  ProgressFlushingSource source(log, messages);
  // With a block of two bytes, 'a' and 'b' come from one read, and asking for 'c' forces the next.
  BufferedInput input(source, 2);
  messages.write_progress("records read: 0     ");
  EXPECT_EQ(input.get(), 'a');
  EXPECT_EQ(input.get(), 'b');
  // Gathered between two reads, so it must be missing from the first entry and present in the
  // second.
  messages.write_progress("\b\b\b\b\b\b50    ");
  EXPECT_EQ(input.get(), 'c');
  EXPECT_EQ(input.get(), 'd');
  EXPECT_EQ(input.get(), -1);
  ASSERT_EQ(log.seen.size(), 3u);
  EXPECT_EQ(log.seen[0], "records read: 0     ");
  EXPECT_EQ(log.seen[1], "records read: 0     \b\b\b\b\b\b50    ");
  // The read that meets the end flushes too, but nothing was gathered since the read before it, so
  // the text is the same.
  EXPECT_EQ(log.seen[2], "records read: 0     \b\b\b\b\b\b50    ");
}
