// Streams in memory.
#include "tests/support/memory_streams.h"

#include <algorithm>
#include <cstring>

// Copies the next bytes out of memory and moves a position forward, so a short count, then 0,
// marks the end; FailingSource turns its inner source's short count into a ReadError.
std::size_t MemorySource::read(std::uint8_t* destination, std::size_t capacity) {
  const std::size_t count = std::min(capacity, bytes_.size() - position_);
  std::memcpy(destination, bytes_.data() + position_, count);
  position_ += count;
  return count;
}

std::size_t FailingSource::read(std::uint8_t* destination, std::size_t capacity) {
  const std::size_t count = good_.read(destination, capacity);
  if (count < capacity) throw ReadError(name_);
  return count;
}
