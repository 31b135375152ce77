// Writing activity logs record by record.
#include "log_writer/log_writer.h"

// Appends log records to one growing string. The record methods write the code first, then the
// fields through byte, word and name, and return the writer so that calls chain. The code is not
// checked against the layout, so the caller must pick the method that fits it.
LogWriter& LogWriter::byte(std::uint8_t value) {
  bytes_ += static_cast<char>(value);
  return *this;
}

// Low byte first: 0x1234 is stored as 0x34, 0x12.
LogWriter& LogWriter::word(std::uint16_t value) {
  byte(static_cast<std::uint8_t>(value & 0xFF));
  return byte(static_cast<std::uint8_t>(value >> 8));
}

LogWriter& LogWriter::name(std::string_view name) {
  // A zero inside the name would end it early for a reader.
  bytes_ += name;
  return byte(0);
}

LogWriter& LogWriter::counters(const RecordCounters& counters, bool with_count) {
  // The layout's order is not the struct's: {48, 12} gives the words 0, 48, 0, 12.
  word(counters.io).word(counters.r_sec).word(counters.pio).word(counters.p_sec);
  if (with_count) word(counters.count);
  return *this;
}

LogWriter& LogWriter::fcb(std::uint8_t code, std::string_view name, RecordCounters counters) {
  byte(code).name(name);
  return this->counters(counters, true);
}

LogWriter& LogWriter::open(std::uint8_t code, std::uint16_t psp, std::uint8_t handle, std::string_view name) {
  return byte(code).word(psp).byte(handle).name(name);
}

LogWriter& LogWriter::transfer(std::uint8_t code, std::uint16_t psp, std::uint8_t handle, RecordCounters counters) {
  byte(code).word(psp).byte(handle);
  return this->counters(counters, true);
}

LogWriter& LogWriter::exec(std::uint16_t psp, std::string_view name, RecordCounters counters, std::uint8_t unused) {
  byte(record_code::EXECUTE_PROGRAM).word(psp).byte(unused);
  this->counters(counters, false);
  return this->name(name);
}

LogWriter& LogWriter::dup(std::uint8_t code, std::uint16_t psp, std::uint16_t handle, std::uint16_t second_handle) {
  return byte(code).word(psp).word(handle).word(second_handle);
}
