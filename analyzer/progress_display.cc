// The running count of records.
#include "analyzer/progress_display.h"

#include <cstring>
#include <string_view>

namespace {
constexpr std::size_t MAX_DIGITS = 10;  // of an unsigned 32-bit count
constexpr char BACKSPACES[] = "\b\b\b\b\b\b\b\b\b\b";
}  // namespace

void ProgressDisplay::start() { messages_.write_progress("records read: 0     "); }

void ProgressDisplay::update(std::uint32_t records_read) { show(records_read, 6, false); }

void ProgressDisplay::finish(std::uint32_t records_read) { show(records_read, 0, true); }

void ProgressDisplay::show(std::uint32_t value, std::size_t width, bool ends_line) {
  char text[MAX_DIGITS + MAX_DIGITS + 1];
  std::memcpy(text, BACKSPACES, shown_width_);
  std::size_t size = shown_width_;
  char digits[MAX_DIGITS];
  std::size_t digit_count = 0;
  do {
    digits[digit_count++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  for (std::size_t i = digit_count; i > 0; --i) text[size++] = digits[i - 1];
  for (std::size_t i = digit_count; i < width; ++i) text[size++] = ' ';
  if (ends_line) text[size++] = '\n';
  shown_width_ = digit_count > 6 ? digit_count : 6;
  messages_.write_progress(std::string_view(text, size));
}
