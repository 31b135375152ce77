// Formatting of fixed-column lines.
#include "dos/line_builder.h"

#include <algorithm>
#include <cstring>

namespace {
// Writes the digits of `value` backwards from `end`; returns where they begin.
char* digits_backwards(char* end, std::uint64_t value, unsigned base) {
  static constexpr char DIGITS[] = "0123456789ABCDEF";
  // The body runs before the test, so a value of 0 still gives the single digit 0.
  do {
    *--end = DIGITS[value % base];
    value /= base;
  } while (value != 0);
  return end;
}
}  // namespace

LineBuilder& LineBuilder::text(std::string_view text) {
  // size_ never passes CAPACITY, so the subtraction cannot wrap: with 250 bytes held, a 10-byte
  // text keeps its first 6.
  std::size_t count = std::min(text.size(), CAPACITY - size_);
  if (count == 0) return *this;  // an empty view may have no data at all
  std::memcpy(buffer_ + size_, text.data(), count);
  size_ += count;
  return *this;
}

LineBuilder& LineBuilder::character(char c) { return text(std::string_view(&c, 1)); }

void LineBuilder::pad(std::size_t count, char fill) {
  count = std::min(count, CAPACITY - size_);
  std::memset(buffer_ + size_, fill, count);
  size_ += count;
}

LineBuilder& LineBuilder::text_left(std::string_view text, std::size_t width) {
  this->text(text);
  if (text.size() < width) pad(width - text.size(), ' ');
  return *this;
}

LineBuilder& LineBuilder::text_right(std::string_view text, std::size_t width, bool apart) {
  if (text.size() < width) {
    pad(width - text.size(), ' ');
  } else if (apart) {
    // Reached when the text fills or overruns its column: "ABCDE" in width 5 comes out 6 bytes
    // wide.
    pad(1, ' ');
  }
  return this->text(text);
}

LineBuilder& LineBuilder::decimal(std::uint64_t value, std::size_t width) {
  // The largest 64-bit value has exactly 20 decimal digits; no terminator is stored, as the view
  // carries the length.
  char digits[20];
  char* end = digits + sizeof digits;
  char* begin = digits_backwards(end, value, 10);
  std::size_t length = static_cast<std::size_t>(end - begin);
  if (length < width) pad(width - length, ' ');
  return text(std::string_view(begin, length));
}

LineBuilder& LineBuilder::decimal_apart(std::uint64_t value, std::size_t width) {
  std::size_t length = 1;
  for (std::uint64_t rest = value / 10; rest != 0; rest /= 10) ++length;
  // Widening the column by one forces the blank: 12345 in width 5 has length 5, so decimal pads to
  // 6; 42 keeps width 5.
  return decimal(value, std::max(width, length + 1));
}

LineBuilder& LineBuilder::hex(std::uint32_t value, std::size_t digits_wanted) {
  // Eight digits hold any 32-bit value in base 16.
  char digits[8];
  char* end = digits + sizeof digits;
  char* begin = digits_backwards(end, value, 16);
  std::size_t length = static_cast<std::size_t>(end - begin);
  // 1Fh with 4 digits wanted gets two zeros, 001F.
  if (length < digits_wanted) pad(digits_wanted - length, '0');
  return text(std::string_view(begin, length));
}
