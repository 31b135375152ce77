// Standard error as both programs use it.
#include "stats/message_stream.h"

#include <cstring>

void MessageStream::write(std::string_view message) {
  flush();
  target_.write(message);
}

void MessageStream::write_progress(std::string_view text) {
  if (pending_size_ + text.size() > PROGRESS_BUFFER_SIZE) flush();
  if (text.size() > PROGRESS_BUFFER_SIZE) {
    target_.write(text);
    return;
  }
  if (pending_size_ == 0) pending_since_ = std::chrono::steady_clock::now();
  std::memcpy(pending_ + pending_size_, text.data(), text.size());
  pending_size_ += text.size();
  flush_if_due();
}

void MessageStream::flush_if_due() {
  if (pending_size_ == 0) return;
  if (std::chrono::steady_clock::now() - pending_since_ >= PROGRESS_DELAY) flush();
}

void MessageStream::flush() {
  if (pending_size_ == 0) return;
  target_.write(std::string_view(pending_, pending_size_));
  pending_size_ = 0;
}
