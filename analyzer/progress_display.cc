// The running count of records.
#include "analyzer/progress_display.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace {
constexpr std::uint32_t INTERVAL = ProgressDisplay::UPDATE_INTERVAL;
constexpr std::size_t MAX_DIGITS = 10;  // of an unsigned 32-bit count
constexpr std::size_t MIN_COLUMNS = 6;  // the field that a count is left-aligned in
// Room that one count takes in a text: its backspaces, then a 16-byte copy of its digits
// and the blanks after them, or the blanks and backspaces over the rest of a wider count.
constexpr std::size_t COUNT_ROOM = MAX_DIGITS + 16 + 2 * MAX_DIGITS;
constexpr char BACKSPACES[] = "\b\b\b\b\b\b\b\b\b\b";
constexpr char BLANKS[] = "          ";
// The largest multiple of the interval below 2^32; the next one is 0, after the count wraps.
constexpr std::uint32_t LAST_MULTIPLE = ~std::uint32_t{0} - ~std::uint32_t{0} % INTERVAL;

std::uint32_t multiple_after(std::uint32_t count) {
  return count >= LAST_MULTIPLE ? 0 : (count / INTERVAL + 1) * INTERVAL;
}

// The decimal digits of a count, then blanks: 16 bytes, so that one fixed-size copy
// takes a count with the blanks that pad it to six columns.
struct CountText {
  char text[16];
  std::size_t digits;
};

// The text of `value`, formatted whole.
CountText count_text(std::uint32_t value) {
  char digits[MAX_DIGITS];
  char* first = digits + MAX_DIGITS;
  do {
    *--first = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  CountText count;
  count.digits = static_cast<std::size_t>(digits + MAX_DIGITS - first);
  std::memset(count.text, ' ', sizeof count.text);
  std::memcpy(count.text, first, count.digits);
  return count;
}

// Writes the backspaces over `shown_width` columns, then `count`, padded with blanks to
// six columns when `padded`; over what is left of a wider count shown before (only the
// update of 0 after a wrap meets one, and it is padded), blanks and as many backspaces.
// Returns the end of the text (which must have COUNT_ROOM bytes of room) and sets
// `shown_width` to the columns of the count.
char* write_count(char* text, std::size_t& shown_width, const CountText& count, bool padded) {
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

// The updates of one thousand, P000 to P950, share the digits of P, and from 1000 on all
// of them have as many digits (every power of ten from 1000 on is a multiple of 1000).
// So the text of an update but for its last three digits is made once per thousand, and
// each update of the thousand is a fixed-size copy of it and a copy of its three digits
// from a table: about 21 instructions per update (10 in the loop of copies, the rest for
// the thousand's text and the copy into the message stream), 0.42 per record of the
// benchmark's standard log. It replaces count_text() and write_count() for every update,
// 168 instructions per update, which took 3.4 instructions per record (6% of the run's)
// and 2.4% more time. The tests hold the updates against counts formatted whole.
constexpr std::uint32_t THOUSAND = 1000;
static_assert(THOUSAND % INTERVAL == 0, "every thousand starts with an update");
constexpr std::uint32_t UPDATES_PER_THOUSAND = THOUSAND / INTERVAL;
// The last three digits of the updates of a thousand, each with a blank after it for a
// four-byte copy: "000 ", "050 ", ..., "950 ".
constexpr struct Endings {
  char text[UPDATES_PER_THOUSAND][4];
  constexpr Endings() : text() {
    for (std::uint32_t update = 0; update < UPDATES_PER_THOUSAND; ++update) {
      const std::uint32_t ending = update * INTERVAL;
      text[update][0] = static_cast<char>('0' + ending / 100);
      text[update][1] = static_cast<char>('0' + ending / 10 % 10);
      text[update][2] = static_cast<char>('0' + ending % 10);
      text[update][3] = ' ';
    }
  }
} ENDINGS;
// The text of an update of a thousand: backspaces over its columns, then the thousand's
// digits and blanks (a 16-byte copy), where its last three digits go after the thousand's
// and before the blank or the next update. It ends 2 * columns on, 20 bytes at the most.
constexpr std::size_t UPDATE_SIZE = 32;
static_assert(UPDATE_SIZE >= MAX_DIGITS + sizeof CountText::text);
// Room that the updates of one thousand take in a text.
constexpr std::size_t THOUSAND_ROOM = std::size_t{UPDATES_PER_THOUSAND - 1} * 2 * MAX_DIGITS + UPDATE_SIZE;

// Writes the updates `from` to `to` (0 for P000, 1 for P050, ...) of the thousand P that
// `thousand` holds, whose counts have `columns` columns, as the count shown before had.
// Returns the end of the text, which must have THOUSAND_ROOM bytes of room.
char* write_thousand(char* text, const CountText& thousand, std::size_t columns, std::uint32_t from, std::uint32_t to) {
  char update[UPDATE_SIZE];
  std::memset(update, ' ', sizeof update);
  std::memcpy(update, BACKSPACES, MAX_DIGITS);
  std::memcpy(update + columns, thousand.text, sizeof thousand.text);
  const std::size_t ending_at = columns + thousand.digits;
  for (std::uint32_t ending = from; ending <= to; ++ending) {
    std::memcpy(text, update, sizeof update);
    std::memcpy(text + ending_at, ENDINGS.text[ending], sizeof ENDINGS.text[ending]);
    text += 2 * columns;
  }
  return text;
}

// The text of a span of updates is made in pieces of this size at the most.
constexpr std::size_t SPAN_TEXT_SIZE = 4096;
static_assert(SPAN_TEXT_SIZE >= THOUSAND_ROOM && SPAN_TEXT_SIZE >= COUNT_ROOM);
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
  char text[SPAN_TEXT_SIZE];
  char* end = text;
  const auto make_room = [&](std::size_t room) {
    if (end > text + sizeof text - room) {
      messages_.write_progress(std::string_view(text, static_cast<std::size_t>(end - text)));
      end = text;
    }
  };
  std::uint32_t value = first;
  while (true) {
    if (value >= THOUSAND) {
      const CountText thousand = count_text(value / THOUSAND);
      const std::size_t columns = std::max(thousand.digits + 3, MIN_COLUMNS);
      if (columns == shown_width_) {
        // The updates from `value` to the end of its thousand or to `last`.
        const std::uint32_t from = value % THOUSAND / INTERVAL;
        const std::uint32_t to = std::min(from + (last - value) / INTERVAL, UPDATES_PER_THOUSAND - 1);
        make_room(THOUSAND_ROOM);
        end = write_thousand(end, thousand, columns, from, to);
        value += (to - from) * INTERVAL;
        if (value == last) break;
        value += INTERVAL;
        continue;
      }
    }
    // Below 1000 (also after the count wrapped), and the update that widens the count.
    make_room(COUNT_ROOM);
    end = write_count(end, shown_width_, count_text(value), true);
    if (value == last) break;
    value += INTERVAL;
  }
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
