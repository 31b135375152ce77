// Standard error as both programs use it: messages at once, progress gathered briefly.
#pragma once

#include <chrono>
#include <cstddef>
#include <string_view>

#include "stats/output_sink.h"

// Every message is written to the target at once. Progress text, written many times a
// second during a long analysis, is gathered and written at the latest about a tenth of a
// second after it was made, or when the gathering buffer is full; it is always written
// before any later message, on flush(), and so before any report line (the capacity line
// before the report is a message). The bytes that reach the target are the same in the
// same order either way.
class MessageStream {
 public:
  static constexpr std::chrono::milliseconds PROGRESS_DELAY{100};
  static constexpr std::size_t PROGRESS_BUFFER_SIZE = std::size_t{16} * 1024;

  explicit MessageStream(OutputSink& target) : target_(target) {}
  MessageStream(const MessageStream&) = delete;
  MessageStream& operator=(const MessageStream&) = delete;

  void write(std::string_view message);
  void write_progress(std::string_view text);
  // Writes out gathered progress when it has waited long enough; cheap to call often.
  void flush_if_due();
  void flush();

 private:
  OutputSink& target_;
  char pending_[PROGRESS_BUFFER_SIZE];
  std::size_t pending_size_ = 0;
  std::chrono::steady_clock::time_point pending_since_{};
};
