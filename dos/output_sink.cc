// Where output bytes go.
#include "dos/output_sink.h"

#include <cstring>

void FileSink::write(std::string_view text) {
  if (text.empty()) return;  // an empty view may have no data at all
  if (used_ + text.size() > buffer_size_) {
    flush();
    if (text.size() >= buffer_size_) {
      write_through(text.data(), text.size());
      return;
    }
  }
  std::memcpy(buffer_ + used_, text.data(), text.size());
  used_ += text.size();
}

void FileSink::flush() {
  write_through(buffer_, used_);
  used_ = 0;
  // The stream may hold bytes that fwrite accepted, so their failure can first show here.
  if (std::fflush(file_) != 0) failed_ = true;
}

void FileSink::write_through(const char* data, std::size_t size) {
  if (size == 0) return;
  if (std::fwrite(data, 1, size, file_) != size) failed_ = true;
}
