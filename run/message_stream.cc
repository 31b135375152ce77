// Standard error as both programs use it.
#include "run/message_stream.h"

#include <algorithm>
#include <cstring>

void MessageStream::write(std::string_view message) {
  flush();
  target_.write(message);
}

void MessageStream::say(std::string_view message) {
  // Without allocating: a stop's message is said after the stop unwound, where running out
  // of memory could no longer be reported. A line that fits is written in one piece.
  flush();
  char line[256];
  const std::size_t size = program_name_.size() + 2 + message.size() + 1;
  if (size > sizeof line) {
    target_.write(program_name_);
    target_.write(": ");
    target_.write(message);
    target_.write("\n");
    return;
  }
  char* end = std::copy(program_name_.begin(), program_name_.end(), line);
  *end++ = ':';
  *end++ = ' ';
  end = std::copy(message.begin(), message.end(), end);
  *end++ = '\n';
  target_.write(std::string_view(line, size));
}

void MessageStream::write_progress(std::string_view text) {
  if (quiet_) return;
  if (pending_size_ + text.size() > PROGRESS_BUFFER_SIZE) write_gathered();
  if (text.size() > PROGRESS_BUFFER_SIZE) {
    target_.write(text);
    return;
  }
  bool first = pending_size_ == 0;
  std::memcpy(pending_ + pending_size_, text.data(), text.size());
  pending_size_ += text.size();
  if (first) {
    pending_since_ = clock_();
  } else {
    flush_if_due();
  }
}

void MessageStream::flush_if_due() {
  if (pending_size_ == 0) return;
  if (clock_() - pending_since_ >= PROGRESS_DELAY) write_gathered();
}

void MessageStream::flush() {
  if (pending_progress_ != nullptr) pending_progress_->write_pending_progress();
  write_gathered();
}

void MessageStream::write_gathered() {
  if (pending_size_ == 0) return;
  target_.write(std::string_view(pending_, pending_size_));
  pending_size_ = 0;
}
