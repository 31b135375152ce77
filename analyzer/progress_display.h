// The running count of records on standard error during the analysis.
#pragma once

#include <cstddef>
#include <cstdint>

#include "stats/message_stream.h"

// "records read: 0     " at the start, then every 50 records the count written over the
// one shown before it, and at the end the final count and a newline. Each count steps
// back with backspaces over the count shown before it: six columns while that count had
// six digits or fewer (the counts are left-aligned in six columns), one per digit
// beyond. The caller keeps the count (unsigned 32-bit, wrapping): in a register, it costs
// next to nothing per record.
class ProgressDisplay {
 public:
  static constexpr std::uint32_t UPDATE_INTERVAL = 50;

  explicit ProgressDisplay(MessageStream& messages) : messages_(messages) {}

  void start();
  // Called with the count of records read so far after each record; shows it when it is
  // a multiple of 50 (also after the count has wrapped).
  void count(std::uint32_t records_read) {
    if (records_read % UPDATE_INTERVAL == 0) update(records_read);
  }
  void finish(std::uint32_t records_read);

 private:
  void update(std::uint32_t records_read);
  // Writes the backspaces over the count shown, then the digits of `value` padded with
  // blanks to at least `width` columns, and a newline when `ends_line`.
  void show(std::uint32_t value, std::size_t width, bool ends_line);

  MessageStream& messages_;
  std::size_t shown_width_ = 6;  // columns of the count on the screen: "0     " at the start
};
