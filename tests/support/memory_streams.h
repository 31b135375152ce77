// Streams in memory, for the tests, the fuzz targets and the benchmark: the programs
// themselves read files and standard input and write the standard streams only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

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

// Collects everything written.
class StringSink : public OutputSink {
 public:
  void write(std::string_view text) override { text_ += text; }
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};
