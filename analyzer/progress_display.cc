// The running count of records.
#include "analyzer/progress_display.h"

#include <cstring>
#include <string_view>

#include "analyzer/log_reader.h"

namespace {
constexpr std::size_t MAX_DIGITS = 10;  // of an unsigned 32-bit count
// Room that one count takes in a text: its backspaces, then a 16-byte copy of its digits
// and what follows them.
constexpr std::size_t COUNT_ROOM = MAX_DIGITS + 16;
constexpr char BACKSPACES[] = "\b\b\b\b\b\b\b\b\b\b";
// The largest multiple of 50 below 2^32; the next one is 0, after the count wraps.
constexpr std::uint32_t LAST_MULTIPLE = 4294967250u;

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

// The last four digits of the multiples of 50 below 10,000: "0000", "0050", ..., "9950".
constexpr struct LowDigits {
  char text[200][4];
  constexpr LowDigits() : text() {
    for (int index = 0; index < 200; ++index) {
      int value = index * 50;
      for (int digit = 3; digit >= 0; --digit, value /= 10) text[index][digit] = static_cast<char>('0' + value % 10);
    }
  }
} LOW_DIGITS;

// Writes the decimal digits of `value` at `out`, which must have 16 bytes of room, and
// six blanks after them; returns the number of digits.
std::size_t write_digits(char* out, std::uint32_t value) {
  // The digits end where the blanks start, so one fixed-size copy takes both.
  char digits[16 + 16];
  std::memset(digits + 16, ' ', 6);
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
// with blanks to six columns when `padded`; returns the end of the text (which must
// have COUNT_ROOM bytes of room) and sets `shown_width` to the columns of the count.
char* write_count(char* text, std::size_t& shown_width, std::uint32_t value, bool padded) {
  std::memcpy(text, BACKSPACES, MAX_DIGITS);
  text += shown_width;
  std::size_t digit_count = write_digits(text, value);
  std::size_t columns = digit_count > 6 ? digit_count : 6;
  shown_width = columns;
  return text + (padded ? columns : digit_count);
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
  std::uint32_t value = first;
  // Counts below 10,000 are formatted whole.
  for (; value < 10000; value += UPDATE_INTERVAL) {
    if (end > text + sizeof text - COUNT_ROOM) {
      messages_.write_progress(std::string_view(text, static_cast<std::size_t>(end - text)));
      end = text;
    }
    end = write_count(end, shown_width, value, true);
    if (value == last) break;
  }
  // A larger count is the digits above its last four, formatted once for the 200 counts
  // that share them, and its last four from the table: some twenty instructions per
  // update made whole instead of forty.
  if (value >= 10000) {
    std::uint32_t high = value / 10000;
    std::uint32_t low_index = (value - high * 10000) / UPDATE_INTERVAL;
    char high_text[16];
    std::size_t high_size = write_digits(high_text, high);
    std::uint32_t updates = (last - value) / UPDATE_INTERVAL + 1;
    while (updates != 0) {
      // The first update of the high digits may step back over fewer columns than it
      // takes (a count that gains a digit): it is made on its own.
      if (end > text + sizeof text - COUNT_ROOM) {
        messages_.write_progress(std::string_view(text, static_cast<std::size_t>(end - text)));
        end = text;
      }
      std::memcpy(end, BACKSPACES, MAX_DIGITS);
      end += shown_width;
      std::memcpy(end, high_text, 8);  // at most six digits: 429496
      std::memcpy(end + high_size, LOW_DIGITS.text[low_index], 4);
      std::size_t digit_count = high_size + 4;
      end[digit_count] = ' ';  // pads a five-digit count to six columns; beyond the end of a longer one
      shown_width = digit_count > 6 ? digit_count : 6;
      end += shown_width;
      --updates;
      // The others that share the high digits step back over as many columns as they
      // take, twice the columns in all: each is one copy of the same backspaces and high
      // digits, then its own last four, half the instructions of an update made whole.
      char prefix[16 + 16] = {};
      std::memcpy(prefix, BACKSPACES, MAX_DIGITS);
      std::memcpy(prefix + shown_width, high_text, 8);
      const std::size_t prefix_size = shown_width + high_size;  // at most 10 + 6
      const std::size_t piece_size = 2 * shown_width;
      std::uint32_t sharing = 200 - low_index - 1;
      if (sharing > updates) sharing = updates;
      updates -= sharing;
      for (++low_index; sharing != 0; --sharing, ++low_index) {
        if (end > text + sizeof text - COUNT_ROOM) {
          messages_.write_progress(std::string_view(text, static_cast<std::size_t>(end - text)));
          end = text;
        }
        std::memcpy(end, prefix, 16);
        std::memcpy(end + prefix_size, LOW_DIGITS.text[low_index], 4);
        end[prefix_size + 4] = ' ';  // as above
        end += piece_size;
      }
      if (low_index == 200) {
        low_index = 0;
        high_size = write_digits(high_text, ++high);
      }
    }
  }
  shown_width_ = shown_width;
  messages_.write_progress(std::string_view(text, static_cast<std::size_t>(end - text)));
}

std::uint32_t ProgressDisplay::counted() const {
  return reader_ == nullptr ? records_read_ : records_read_ + reader_->records_taken();
}

void ProgressDisplay::write_pending_progress() { write_owed_updates(); }

void ProgressDisplay::write_owed_updates() {
  std::uint32_t now = counted();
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
  char* end = write_count(text, shown_width_, counted(), false);
  *end++ = '\n';
  messages_.write_progress(std::string_view(text, static_cast<std::size_t>(end - text)));
}
