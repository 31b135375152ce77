// Standard error as both programs use it: messages at once, progress gathered briefly.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>

#include "dos/output_sink.h"

// Something that makes progress text only when asked: before anything else reaches
// standard error, the stream asks it for the text it owes, so the order of the bytes is
// as if each piece had been written when it arose.
class PendingProgress {
 public:
  virtual void write_pending_progress() = 0;

 protected:
  ~PendingProgress() = default;
};

// Every message is written to the target at once. Progress text, written many times a
// second during a long analysis, is gathered and written at the latest about a tenth of a
// second after it was made (as far as the stream sees: it looks at the clock when text is
// added), or when the gathering buffer is full; it is always written
// before any later message, on flush(), and so before any report line (the capacity line
// before the report is a message). The bytes that reach the target are the same in the
// same order either way.
class MessageStream {
 public:
  using Clock = std::chrono::steady_clock::time_point (*)();
  static constexpr std::chrono::milliseconds PROGRESS_DELAY{100};
  static constexpr std::size_t PROGRESS_BUFFER_SIZE = std::size_t{16} * 1024;

  // `program_name` is the name that the program's own messages start with ("vek", "vep").
  MessageStream(OutputSink& target, std::string_view program_name, Clock clock = std::chrono::steady_clock::now)
      : target_(target), program_name_(program_name), clock_(clock) {}
  MessageStream(const MessageStream&) = delete;
  MessageStream& operator=(const MessageStream&) = delete;

  // Writes `message` as it is: a banner, a usage text, the capacity line, or one of the
  // file table's messages, which name the analyzer in both programs.
  void write(std::string_view message);
  // Writes one of the program's own messages: its name, ": ", `message` and a newline, as
  // in "vek: can't find DAY.LOG\n".
  void say(std::string_view message);
  // A quiet run (--quiet) writes no banner, no progress, no capacity line and no "reading"
  // lines: those go through inform(), say_info() and write_progress(), which then drop
  // them. Everything else, errors and warnings, is written all the same.
  void set_quiet(bool quiet) { quiet_ = quiet; }
  // write() and say() for the texts that a quiet run leaves out.
  void inform(std::string_view text) {
    if (!quiet_) write(text);
  }
  void say_info(std::string_view message) {
    if (!quiet_) say(message);
  }

  void write_progress(std::string_view text);
  // Asks the pending progress for its text, then writes out everything gathered.
  void flush();
  // The one source of pending progress (null: none); it must stay until it is replaced.
  void set_pending_progress(PendingProgress* progress) { pending_progress_ = progress; }

 private:
  // Writes out gathered progress when it has waited long enough; cheap to call often.
  void flush_if_due();
  void write_gathered();

  OutputSink& target_;
  std::string program_name_;
  Clock clock_;
  PendingProgress* pending_progress_ = nullptr;
  bool quiet_ = false;
  char pending_[PROGRESS_BUFFER_SIZE];
  std::size_t pending_size_ = 0;
  std::chrono::steady_clock::time_point pending_since_{};
};
