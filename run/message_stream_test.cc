// Tests of standard error's order: gathered progress always comes before a later message.
#include "run/message_stream.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/memory_streams.h"

// Checks that MessageStream keeps bytes in order and loses none, whether progress leaves the
// buffer through a message, a flush, a full buffer or the clock. The tests each build a stream
// over a StringSink and compare the text that arrived. The timing test moves its clock by hand, so
// it never waits.
TEST(MessageStream, WritesGatheredProgressBeforeTheNextMessage) {
  StringSink target;
  MessageStream messages(target, "vek");
  messages.write("banner\n");
  messages.write_progress("records read: 0     ");
  messages.write_progress("\b\b\b\b\b\b50    ");
  messages.write("warning\n");
  messages.write_progress("\b\b\b\b\b\b50\n");
  messages.flush();
  EXPECT_EQ(target.text(), "banner\nrecords read: 0     \b\b\b\b\b\b50    warning\n\b\b\b\b\b\b50\n");
}

TEST(MessageStream, LosesNothingWhenTheGatheringBufferFills) {
  StringSink target;
  MessageStream messages(target, "vek");
  std::string expected;
  // The texts add up to 48,890 bytes, more than the 16,384 the buffer holds, so part is written
  // before the final flush.
  for (int i = 0; i < 5000; ++i) {
    std::string text = "\b\b\b\b\b\b" + std::to_string(i);
    messages.write_progress(text);
    expected += text;
  }
  messages.flush();
  EXPECT_EQ(target.text(), expected);
}

namespace {
// MessageStream::Clock is a plain function pointer, which cannot carry captured state, so the time
// lives at namespace scope.
std::chrono::steady_clock::time_point fake_now;
std::chrono::steady_clock::time_point fake_clock() { return fake_now; }
}  // namespace

TEST(MessageStream, WritesGatheredProgressATenthOfASecondAfterItWasMade) {
  using std::chrono::milliseconds;
  StringSink target;
  MessageStream messages(target, "vek", fake_clock);
  fake_now = {};
  messages.write_progress("a");
  fake_now += milliseconds(60);
  messages.write_progress("b");
  // An empty text looks at the clock as any text does.
  fake_now += milliseconds(39);
  messages.write_progress("");
  EXPECT_EQ(target.text(), "");
  fake_now += milliseconds(1);  // 100 ms after "a"
  messages.write_progress("");
  EXPECT_EQ(target.text(), "ab");
  // The wait starts again with the next text: 100 ms after "c", not after "a".
  messages.write_progress("c");
  fake_now += milliseconds(99);
  messages.write_progress("d");
  EXPECT_EQ(target.text(), "ab");
  fake_now += milliseconds(1);
  messages.write_progress("e");
  EXPECT_EQ(target.text(), "abcde");
}

TEST(MessageStream, SaysTheProgramsOwnMessagesWithItsName) {
  StringSink target;
  MessageStream messages(target, "vep");
  messages.write_progress("records read: 0     ");
  messages.say("reading DAY1.RPT");
  const std::string long_name(300, 'A');  // too long for the line built in place
  // 3 + 2 + 308 + 1 = 314 bytes exceed say()'s 256-byte line, so this message takes the path that
  // writes it in pieces.
  messages.say("reading " + long_name);
  EXPECT_EQ(target.text(), "records read: 0     vep: reading DAY1.RPT\nvep: reading " + long_name + "\n");
}
