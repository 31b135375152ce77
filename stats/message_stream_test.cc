// Tests of standard error's order: gathered progress always comes before a later message.
#include "stats/message_stream.h"

#include <gtest/gtest.h>

#include <string>

// Checks, against a sink that keeps its text, that gathering changes neither the bytes nor their
// order, with messages in between and with more progress than the buffer holds.
TEST(MessageStream, WritesGatheredProgressBeforeTheNextMessage) {
  StringSink target;
  MessageStream messages(target);
  messages.write("banner\n");
  messages.write_progress("records read: 0     ");
  messages.write_progress("\b\b\b\b\b\b50    ");
  messages.write("warning\n");
  messages.write_progress("\b\b\b\b\b\b50\n");
  messages.flush();
  EXPECT_EQ(target.text(), "banner\nrecords read: 0     \b\b\b\b\b\b50    warning\n\b\b\b\b\b\b50\n");
}

// The pieces are 7 to 10 bytes, 48890 in all, so the 16384-byte buffer must empty itself before
// the final flush.
TEST(MessageStream, LosesNothingWhenTheGatheringBufferFills) {
  StringSink target;
  MessageStream messages(target);
  std::string expected;
  for (int i = 0; i < 5000; ++i) {
    std::string text = "\b\b\b\b\b\b" + std::to_string(i);
    messages.write_progress(text);
    expected += text;
  }
  messages.flush();
  EXPECT_EQ(target.text(), expected);
}
