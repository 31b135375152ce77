// Streams in memory, for the tests, the fuzz targets and the benchmark: the programs
// themselves read files and standard input and write the standard streams only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "dos/byte_source.h"
#include "dos/output_sink.h"

// Bytes in memory as a source; the source keeps its own copy.
class MemorySource : public ByteSource {
 public:
  explicit MemorySource(std::string_view bytes) : bytes_(bytes) {}
  std::size_t read(std::uint8_t* destination, std::size_t capacity) override;

 private:
  std::string bytes_;
  std::size_t position_ = 0;
};

// The first `good_bytes` of `bytes`, then a read error (ReadError with `name`), as a file
// on a failing disk gives them. A read that reaches the failure gives nothing of it.
class FailingSource : public ByteSource {
 public:
  FailingSource(std::string_view bytes, std::size_t good_bytes, std::string name)
      : good_(bytes.substr(0, good_bytes)), name_(std::move(name)) {}
  std::size_t read(std::uint8_t* destination, std::size_t capacity) override;

 private:
  MemorySource good_;
  std::string name_;
};

// Collects everything written.
class StringSink : public OutputSink {
 public:
  void write(std::string_view text) override { text_ += text; }
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};
