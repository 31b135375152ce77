// The running count of records.
#include "analyzer/progress_display.h"

#include "stats/line_builder.h"

void ProgressDisplay::start() { messages_.write_progress("records read: 0     "); }

void ProgressDisplay::update() {
  LineBuilder text;
  text.text("\b\b\b\b\b\b").decimal_left(records_read_, 6);
  messages_.write_progress(text.view());
}

void ProgressDisplay::finish() {
  LineBuilder text;
  text.text("\b\b\b\b\b\b").decimal(records_read_).character('\n');
  messages_.write_progress(text.view());
}
