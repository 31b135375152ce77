// A byte source read through a buffer, a block at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "dos/byte_source.h"

class BufferedInput {
 public:
  static constexpr std::size_t DEFAULT_BUFFER_SIZE = std::size_t{64} * 1024;
  static constexpr std::size_t READABLE_PAST_END = 32;

  // `buffer_size` bytes are taken from the source at a time (small sizes serve the tests of
  // records split across blocks).
  explicit BufferedInput(ByteSource& source, std::size_t buffer_size = DEFAULT_BUFFER_SIZE);

  // The next byte, 0 to 255, or -1 at the end of the input.
  int get() {
    if (next_ == end_ && !refill()) return -1;
    return *next_++;
  }

  // The bytes already buffered: [data(), data() + available()). The READABLE_PAST_END
  // bytes after them can always be read too, with values of no meaning: a decoder may load
  // a whole word or block across the end and ignore what lies past it.
  const std::uint8_t* data() const { return next_; }
  std::size_t available() const { return static_cast<std::size_t>(end_ - next_); }
  void skip(std::size_t count) { next_ += count; }

  // Takes the next block from the source when the buffer is used up. Returns false at the
  // end of the input; once it has returned false it keeps doing so.
  bool refill();

  // Makes at least `count` bytes (at most capacity()) lie buffered back to back: moves the
  // bytes not yet taken to the start of the buffer and reads from the source behind them
  // until there are `count` or the input has ended. Returns false when the input ends
  // first; the bytes that were left stay buffered. data() may change.
  bool fill(std::size_t count) { return available() >= count || fill_slowly(count); }

  std::size_t capacity() const { return buffer_size_; }

 private:
  bool fill_slowly(std::size_t count);
  // Gives the bytes readable past the end a value.
  void clear_past_end();

  ByteSource& source_;
  std::unique_ptr<std::uint8_t[]> buffer_;
  std::size_t buffer_size_;
  std::uint8_t* next_;
  std::uint8_t* end_;
  bool ended_ = false;
};
