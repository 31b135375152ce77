// Standard error as both programs use it.
#include "stats/message_stream.h"

#include <cstring>

// Sends messages straight to the target and gathers progress text in pending_ until it is due,
// full or flushed. A message flushes the gathered text first, which keeps everything in the order
// it was made.
void MessageStream::write(std::string_view message) {
  flush();
  target_.write(message);
}

void MessageStream::say(std::string_view message) {
  std::string line;
  line.reserve(program_name_.size() + 2 + message.size() + 1);
  line += program_name_;
  line += ": ";
  line += message;
  line += '\n';
  write(line);
}

void MessageStream::write_progress(std::string_view text) {
  if (pending_size_ + text.size() > PROGRESS_BUFFER_SIZE) write_gathered();
  // Text larger than the whole buffer goes out directly; the buffer was just emptied above, so the
  // order holds.
  if (text.size() > PROGRESS_BUFFER_SIZE) {
    target_.write(text);
    return;
  }
  bool first = pending_size_ == 0;
  std::memcpy(pending_ + pending_size_, text.data(), text.size());
  pending_size_ += text.size();
  // The wait counts from the first piece, so later ones cannot postpone it.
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
