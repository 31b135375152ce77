// The running count of records.
#include "analyzer/progress_display.h"

#include <cstring>
#include <string_view>

namespace {
constexpr std::size_t MAX_DIGITS = 10;  // of an unsigned 32-bit count
constexpr std::size_t MIN_COLUMNS = 6;  // the field that a count is left-aligned in
// Room that one count takes in a text: its backspaces, then a 16-byte copy of its digits
// and what follows them, then the blanks and backspaces over the rest of a wider count.
constexpr std::size_t COUNT_ROOM = MAX_DIGITS + 16 + 2 * MAX_DIGITS;
constexpr char BACKSPACES[] = "\b\b\b\b\b\b\b\b\b\b";
constexpr char BLANKS[] = "          ";
// The largest multiple of 50 below 2^32; the next one is 0, after the count wraps.
constexpr std::uint32_t LAST_MULTIPLE = 4294967250u;
static_assert(LAST_MULTIPLE % ProgressDisplay::UPDATE_INTERVAL == 0 &&
              LAST_MULTIPLE > ~std::uint32_t{0} - ProgressDisplay::UPDATE_INTERVAL);

std::uint32_t multiple_after(std::uint32_t count) {
  return count >= LAST_MULTIPLE ? 0 : (count / ProgressDisplay::UPDATE_INTERVAL + 1) * ProgressDisplay::UPDATE_INTERVAL;
}

// "00" to "99": the digits are made two at a time, which halves the divisions.
constexpr struct DigitPairs {
  char text[200];
  constexpr DigitPairs() : text() {
    for (std::size_t pair = 0; pair < 100; ++pair) {
      text[2 * pair] = static_cast<char>('0' + pair / 10);
      text[2 * pair + 1] = static_cast<char>('0' + pair % 10);
    }
  }
} DIGIT_PAIRS;

// Writes the decimal digits of `value` at `out`, which must have 16 bytes of room, and
// six blanks after them; returns the number of digits.
std::size_t write_digits(char* out, std::uint32_t value) {
  // The digits end where the blanks start, so one fixed-size copy takes both.
  char digits[16 + 16];
  std::memset(digits + 16, ' ', MIN_COLUMNS);
  char* first = digits + 16;
  while (value >= 100) {
    std::uint32_t pair = value % 100;
    value /= 100;
    first -= 2;
    std::memcpy(first, DIGIT_PAIRS.text + 2 * std::size_t{pair}, 2);
  }
  if (value >= 10) {
    first -= 2;
    std::memcpy(first, DIGIT_PAIRS.text + 2 * std::size_t{value}, 2);
  } else {
    *--first = static_cast<char>('0' + value);
  }
  std::memcpy(out, first, 16);
  return static_cast<std::size_t>(digits + 16 - first);
}

// Writes the backspaces over `shown_width` columns, then the digits of `value`, padded
// with blanks to six columns when `padded`; over what is left of a wider count shown
// before (only the update of 0 after a wrap meets one, and it is padded), blanks and as
// many backspaces. Returns the end of the text (which must have
// COUNT_ROOM bytes of room) and sets `shown_width` to the columns of the count.
char* write_count(char* text, std::size_t& shown_width, std::uint32_t value, bool padded) {
  std::memcpy(text, BACKSPACES, MAX_DIGITS);
  text += shown_width;
  const std::size_t digit_count = write_digits(text, value);
  const std::size_t columns = digit_count > MIN_COLUMNS ? digit_count : MIN_COLUMNS;
  char* end = text + (padded ? columns : digit_count);
  if (shown_width > columns) {
    // Only after the count wrapped: the count before it was wider.
    const std::size_t left_over = shown_width - columns;
    std::memcpy(text + columns, BLANKS, left_over);
    std::memcpy(text + columns + left_over, BACKSPACES, left_over);
    end = text + columns + 2 * left_over;
  }
  shown_width = columns;
  return end;
}
}  // namespace

ProgressDisplay::ProgressDisplay(MessageStream& messages, std::uint32_t records_before)
    : messages_(messages),
      records_read_(records_before),
      caught_up_(records_before),
      next_update_(multiple_after(records_before)) {
  messages_.set_pending_progress(this);
}

ProgressDisplay::~ProgressDisplay() {
  write_owed_updates();
  messages_.set_pending_progress(nullptr);
}

void ProgressDisplay::start() { messages_.write_progress("records read: 0     "); }

void ProgressDisplay::write_span(std::uint32_t first, std::uint32_t last) {
  char text[1024];
  char* end = text;
  for (std::uint32_t value = first;; value += UPDATE_INTERVAL) {
    if (end > text + sizeof text - COUNT_ROOM) {
      messages_.write_progress(std::string_view(text, static_cast<std::size_t>(end - text)));
      end = text;
    }
    end = write_count(end, shown_width_, value, true);
    if (value == last) break;
  }
  messages_.write_progress(std::string_view(text, static_cast<std::size_t>(end - text)));
}

void ProgressDisplay::write_pending_progress() { write_owed_updates(); }

void ProgressDisplay::write_owed_updates() {
  std::uint32_t now = records_read_;
  if (now == caught_up_) return;
  std::uint32_t first = next_update_;
  if (now < caught_up_) {
    // The count wrapped since: the multiples up to the largest, then from 0 on.
    if (first != 0) write_span(first, LAST_MULTIPLE);
    first = 0;
  } else if (first == 0) {
    caught_up_ = now;  // the next multiple comes with the wrap
    return;
  }
  std::uint32_t last = now - now % UPDATE_INTERVAL;
  if (first <= last) {
    write_span(first, last);
    first = last == LAST_MULTIPLE ? 0 : last + UPDATE_INTERVAL;
  }
  next_update_ = first;
  caught_up_ = now;
}

void ProgressDisplay::finish() {
  write_owed_updates();
  char text[COUNT_ROOM + 1];
  char* end = write_count(text, shown_width_, records_read_, false);
  *end++ = '\n';
  messages_.write_progress(std::string_view(text, static_cast<std::size_t>(end - text)));
}
