// The running count of records.
#include "analyzer/progress_display.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "stats/line_builder.h"

void ProgressDisplay::start() { messages_.write_progress("records read: 0     "); }

void ProgressDisplay::update(std::uint32_t records_read) {
  // "\b\b\b\b\b\b%-6U". A count that wrapped around is smaller than the one shown.
  bool follows = digit_count_ != 0 && records_read - shown_ == UPDATE_INTERVAL && records_read > shown_;
  if (!follows || !add_interval()) write_digits(records_read);
  shown_ = records_read;
  messages_.write_progress(std::string_view(text_, 6 + std::max<std::size_t>(digit_count_, 6)));
}

void ProgressDisplay::write_digits(std::uint32_t value) {
  char digits[10];
  std::size_t count = 0;
  do {
    digits[count++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  for (std::size_t i = 0; i < count; ++i) text_[6 + i] = digits[count - 1 - i];
  for (std::size_t i = count; i < 6; ++i) text_[6 + i] = ' ';
  digit_count_ = count;
}

bool ProgressDisplay::add_interval() {
  static_assert(UPDATE_INTERVAL == 50, "adds 5 tens");
  if (digit_count_ < 2) return false;
  std::size_t position = 6 + digit_count_ - 2;
  int carry = 5;
  for (;;) {
    int digit = text_[position] - '0' + carry;
    if (digit < 10) {
      text_[position] = static_cast<char>('0' + digit);
      return true;
    }
    text_[position] = static_cast<char>('0' + digit - 10);
    carry = 1;
    if (position == 6) return false;
    --position;
  }
}

void ProgressDisplay::finish(std::uint32_t records_read) {
  LineBuilder text;
  text.text("\b\b\b\b\b\b").decimal(records_read).character('\n');
  messages_.write_progress(text.view());
}
