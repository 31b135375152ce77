// A byte source that first writes out gathered progress text.
#include "analyzer/progress_flushing_source.h"

std::size_t ProgressFlushingSource::read(std::uint8_t* destination, std::size_t capacity) {
  messages_.flush();
  return source_.read(destination, capacity);
}
