// Writing activity logs record by record: the sample session, the tests and the benchmark.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "analyzer/log_format.h"

// The counters that FCB, transfer and exec records carry.
struct RecordCounters {
  std::uint16_t r_sec = 0;  // sectors requested
  std::uint16_t p_sec = 0;  // sectors performed
  std::uint16_t io = 0;
  std::uint16_t pio = 0;
  std::uint16_t count = 1;  // FCB and transfer records only
};

// Appends records in the log's byte layout; names are written as given with their zero.
class LogWriter {
 public:
  LogWriter& fcb(std::uint8_t code, std::string_view name, RecordCounters counters = {});
  LogWriter& open(std::uint8_t code, std::uint16_t psp, std::uint8_t handle, std::string_view name);
  LogWriter& transfer(std::uint8_t code, std::uint16_t psp, std::uint8_t handle, RecordCounters counters = {});
  LogWriter& exec(std::uint16_t psp, std::string_view name, RecordCounters counters = {}, std::uint8_t unused = 0);
  LogWriter& dup(std::uint8_t code, std::uint16_t psp, std::uint16_t handle, std::uint16_t second_handle);

  // The usual records by what they do.
  LogWriter& handle_open(std::uint16_t psp, std::uint8_t handle, std::string_view name) {
    return open(record_code::HANDLE_OPEN, psp, handle, name);
  }
  LogWriter& handle_read(std::uint16_t psp, std::uint8_t handle, std::uint16_t r_sec, std::uint16_t p_sec) {
    return transfer(record_code::HANDLE_READ, psp, handle, {r_sec, p_sec});
  }
  LogWriter& handle_write(std::uint16_t psp, std::uint8_t handle, std::uint16_t r_sec, std::uint16_t p_sec) {
    return transfer(record_code::HANDLE_WRITE, psp, handle, {r_sec, p_sec});
  }
  LogWriter& handle_close(std::uint16_t psp, std::uint8_t handle, std::uint16_t r_sec = 0, std::uint16_t p_sec = 0) {
    return transfer(record_code::HANDLE_CLOSE, psp, handle, {r_sec, p_sec});
  }

  LogWriter& byte(std::uint8_t value);
  LogWriter& word(std::uint16_t value);
  LogWriter& name(std::string_view name);

  const std::string& bytes() const { return bytes_; }
  std::size_t size() const { return bytes_.size(); }

 private:
  LogWriter& counters(const RecordCounters& counters, bool with_count);

  std::string bytes_;
};
