// Where output bytes go: a standard stream.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

class OutputSink {
 public:
  virtual ~OutputSink() = default;
  virtual void write(std::string_view text) = 0;
  // Writes out whatever is still buffered.
  virtual void flush() {}
  // True when any write so far has failed.
  virtual bool failed() const { return false; }
};

// Collects everything written in a text that the caller owns: a report is made whole in
// memory before its first byte goes out, so that a run that runs out of memory while it
// makes the report leaves none of it behind.
class TextSink : public OutputSink {
 public:
  explicit TextSink(std::string& text) : text_(text) {}
  void write(std::string_view text) override { text_ += text; }

 private:
  std::string& text_;
};

// Writes to a C stream through a caller-provided buffer, or at once when the buffer is
// empty. The bytes are written as they are: the stream must be in binary mode, so no
// CR is ever added. A failed write is remembered, not retried.
class FileSink : public OutputSink {
 public:
  FileSink(std::FILE* file, char* buffer, std::size_t buffer_size)
      : file_(file), buffer_(buffer), buffer_size_(buffer_size) {}
  FileSink(const FileSink&) = delete;
  FileSink& operator=(const FileSink&) = delete;

  void write(std::string_view text) override;
  void flush() override;
  bool failed() const override { return failed_; }

 private:
  void write_through(const char* data, std::size_t size);

  std::FILE* file_;
  char* buffer_;
  std::size_t buffer_size_;
  std::size_t used_ = 0;
  bool failed_ = false;
};
