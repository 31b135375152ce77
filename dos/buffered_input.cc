// A byte source read through a buffer.
#include "dos/buffered_input.h"

#include <cstring>

// The buffer is not cleared: only the READABLE_PAST_END bytes after the bytes read are,
// after every read. (Clearing a whole 64 KB buffer cost vep, which opens one per report,
// about a twentieth of its time.)
BufferedInput::BufferedInput(ByteSource& source, std::size_t buffer_size)
    : source_(source),
      buffer_(new std::uint8_t[buffer_size + READABLE_PAST_END]),
      buffer_size_(buffer_size),
      next_(buffer_.get()),
      end_(buffer_.get()) {
  clear_past_end();
}

void BufferedInput::clear_past_end() { std::memset(end_, 0, READABLE_PAST_END); }

bool BufferedInput::refill() {
  if (next_ != end_) return true;
  if (ended_) return false;
  std::size_t count = source_.read(buffer_.get(), buffer_size_);
  next_ = buffer_.get();
  end_ = next_ + count;
  clear_past_end();
  if (count == 0) ended_ = true;
  return count != 0;
}

bool BufferedInput::fill_slowly(std::size_t count) {
  const std::size_t kept = available();
  if (kept != 0 && next_ != buffer_.get()) std::memmove(buffer_.get(), next_, kept);
  next_ = buffer_.get();
  end_ = next_ + kept;
  while (!ended_ && available() < count) {
    std::size_t read = source_.read(end_, buffer_size_ - available());
    if (read == 0) ended_ = true;
    end_ += read;
    clear_past_end();
  }
  return available() >= count;
}
