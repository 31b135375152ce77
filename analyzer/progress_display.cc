// The running count of records.
#include "analyzer/progress_display.h"

#include <cstring>
#include <string_view>

#include "dos/always_inline.h"

namespace {
constexpr std::size_t MAX_DIGITS = 10;  // of an unsigned 32-bit count
constexpr std::size_t MIN_COLUMNS = 6;  // the field that a count is left-aligned in
// Room that one count takes in a text: its backspaces, then a 16-byte copy of its digits
// and the blanks after them, or the blanks and backspaces over the rest of a wider count.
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

// The decimal digits of a count, then blanks: 16 bytes, so that one fixed-size copy
// takes a count with the blanks that pad it to six columns.
struct CountText {
  char text[16];
  std::size_t digits;
};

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

// The text of `value`, formatted whole: the plain form, for the first update of a run and
// the final count.
CountText count_text(std::uint32_t value) {
  char digits[MAX_DIGITS];
  char* first = digits + MAX_DIGITS;
  while (value >= 100) {
    const std::uint32_t pair = value % 100;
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
  CountText count;
  count.digits = static_cast<std::size_t>(digits + MAX_DIGITS - first);
  std::memset(count.text, ' ', sizeof count.text);
  std::memcpy(count.text, first, count.digits);
  return count;
}

// The text of the next count to show, UPDATE_INTERVAL more, made from the text of this one
// by adding in decimal: its last digit stays 0 and the digit before it grows by 5, with
// the carries. It replaces count_text() for every update but the first of each run of
// them: with the update made inline, 35 instructions per update instead of 89, or 1.1
// instructions per record of a log less (2.4%). The tests hold the updates against counts
// formatted whole.
constexpr int TENS_OF_INTERVAL = static_cast<int>(ProgressDisplay::UPDATE_INTERVAL / 10);
static_assert(ProgressDisplay::UPDATE_INTERVAL % 10 == 0 && TENS_OF_INTERVAL < 10,
              "the interval adds to the tens digit alone");
VEK_ALWAYS_INLINE void add_interval(CountText& count) {
  if (count.digits == 1) {  // 0: a tens digit comes in front of the 0
    count.text[0] = static_cast<char>('0' + TENS_OF_INTERVAL);
    count.text[1] = '0';
    count.digits = 2;
    return;
  }
  std::size_t at = count.digits - 2;
  count.text[at] = static_cast<char>(count.text[at] + TENS_OF_INTERVAL);
  while (count.text[at] > '9') {
    count.text[at] = static_cast<char>(count.text[at] - 10);
    if (at == 0) {
      // One digit more: 999950 + 50 = 1000000.
      std::memmove(count.text + 1, count.text, count.digits);
      count.text[0] = '1';
      ++count.digits;
      return;
    }
    --at;
    ++count.text[at];
  }
}

// Writes the backspaces over `shown_width` columns, then `count`, padded with blanks to
// six columns when `padded`; over what is left of a wider count shown before (only the
// update of 0 after a wrap meets one, and it is padded), blanks and as many backspaces.
// Returns the end of the text (which must have COUNT_ROOM bytes of room) and sets
// `shown_width` to the columns of the count.
VEK_ALWAYS_INLINE char* write_count(char* text, std::size_t& shown_width, const CountText& count, bool padded) {
  std::memcpy(text, BACKSPACES, MAX_DIGITS);
  text += shown_width;
  std::memcpy(text, count.text, sizeof count.text);
  const std::size_t columns = count.digits > MIN_COLUMNS ? count.digits : MIN_COLUMNS;
  char* end = text + (padded ? columns : count.digits);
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
  std::size_t shown_width = shown_width_;
  CountText count = count_text(first);
  for (std::uint32_t value = first;; value += UPDATE_INTERVAL) {
    if (end > text + sizeof text - COUNT_ROOM) {
      messages_.write_progress(std::string_view(text, static_cast<std::size_t>(end - text)));
      end = text;
    }
    end = write_count(end, shown_width, count, true);
    if (value == last) break;
    add_interval(count);
  }
  shown_width_ = shown_width;
  messages_.write_progress(std::string_view(text, static_cast<std::size_t>(end - text)));
}

void ProgressDisplay::write_pending_progress() { write_owed_updates(); }

void ProgressDisplay::write_owed_updates() {
  const std::uint32_t now = static_cast<std::uint32_t>(records_read_);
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
  char* end = write_count(text, shown_width_, count_text(static_cast<std::uint32_t>(records_read_)), false);
  *end++ = '\n';
  messages_.write_progress(std::string_view(text, static_cast<std::size_t>(end - text)));
}
