// The running count of records.
#include "analyzer/progress_display.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "stats/line_builder.h"

void ProgressDisplay::start() { messages_.write_progress("records read: 0     "); }

void ProgressDisplay::update(std::uint32_t records_read) {
  // "\b\b\b\b\b\b%-6U", formatted here rather than with the line builder: it is written
  // every 50 records, and with the builder it cost as much as the records themselves.
  char text[6 + 10] = {'\b', '\b', '\b', '\b', '\b', '\b', ' ', ' ', ' ', ' ', ' ', ' '};
  char digits[10];
  std::size_t length = 0;
  do {
    digits[length++] = static_cast<char>('0' + records_read % 10);
    records_read /= 10;
  } while (records_read != 0);
  for (std::size_t i = 0; i < length; ++i) text[6 + i] = digits[length - 1 - i];
  messages_.write_progress(std::string_view(text, 6 + std::max<std::size_t>(length, 6)));
}

void ProgressDisplay::finish(std::uint32_t records_read) {
  LineBuilder text;
  text.text("\b\b\b\b\b\b").decimal(records_read).character('\n');
  messages_.write_progress(text.view());
}
