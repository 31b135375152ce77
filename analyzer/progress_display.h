// The running count of records on standard error during the analysis.
#pragma once

#include <cstddef>
#include <cstdint>

#include "stats/message_stream.h"

// "records read: 0     " at the start, then every 50 records six backspaces and the
// count left-aligned in six columns, and at the end six backspaces, the final count and
// a newline. The caller keeps the count (unsigned 32-bit, wrapping): in a register, it
// costs next to nothing per record.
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
  // Writes the digits of `value` into the text, padded with blanks to six columns.
  void write_digits(std::uint32_t value);
  // Adds 50 to the digits in the text; false when the sum needs one digit more.
  bool add_interval();

  MessageStream& messages_;
  // The text of the last update: six backspaces and the count, left-aligned in at least six
  // columns. Consecutive updates differ by 50, so the next one usually changes a digit or
  // two of it instead of formatting the count anew.
  char text_[6 + 10] = {'\b', '\b', '\b', '\b', '\b', '\b', ' ', ' ', ' ', ' ', ' ', ' '};
  std::size_t digit_count_ = 0;  // 0 before the first update
  std::uint32_t shown_ = 0;
};
