// The running count of records on standard error during the analysis.
#pragma once

#include <cstdint>

#include "stats/message_stream.h"

// "records read: 0     " at the start, then every 50 records six backspaces and the
// count left-aligned in six columns, and at the end six backspaces, the final count and
// a newline.
class ProgressDisplay {
 public:
  static constexpr std::uint32_t UPDATE_INTERVAL = 50;

  explicit ProgressDisplay(MessageStream& messages) : messages_(messages) {}

  void start();
  // The count is unsigned 32-bit and wraps; the display follows the count's value, so
  // after a wrap it still shows only multiples of 50.
  void count_record() {
    if (++records_read_ % UPDATE_INTERVAL == 0) update();
  }
  void finish();

  std::uint32_t records_read() const { return records_read_; }

 private:
  void update();

  MessageStream& messages_;
  std::uint32_t records_read_ = 0;
};
