// A byte source that first writes out the progress text gathered on standard error.
#pragma once

#include <cstddef>
#include <cstdint>

#include "dos/byte_source.h"
#include "run/message_stream.h"

// Reads from `source`, but before each read flushes `messages`: the progress display
// makes the updates of the records read so far, and they are written out with any text
// gathered. Otherwise that text would wait for the next message, and a read can wait for
// long (a slow disk, a network drive, a pipe): the count must not wait with it. The reads
// come a block at a time, so this costs one write per block at most.
class ProgressFlushingSource : public ByteSource {
 public:
  ProgressFlushingSource(ByteSource& source, MessageStream& messages) : source_(source), messages_(messages) {}

  std::size_t read(std::uint8_t* destination, std::size_t capacity) override;

 private:
  ByteSource& source_;
  MessageStream& messages_;
};
