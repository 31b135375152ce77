// Decoding the activity log, one record per call.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "analyzer/final_component.h"
#include "analyzer/log_format.h"
#include "stats/buffered_input.h"

// The decoded current record. Fields a layout does not carry are 0 (name empty), except
// count, which is 1 when the log gives none or gives 0.
struct LogRecord {
  std::uint8_t code;
  std::uint16_t handle;  // one byte widened without sign, or the dup layout's 16-bit field
  std::uint16_t psp;     // segment of the calling process's PSP: identifies the process
  std::uint16_t count;
  std::uint16_t io;
  std::uint16_t r_sec;  // sectors requested
  std::uint16_t pio;
  std::uint16_t p_sec;  // sectors performed
  char name[13];        // final component of the recorded name, at most 12 characters
};

// Decodes the 13 bytes that follow a transfer record's code: PSP, the one-byte handle,
// I/O, R-sec, PIO, P-sec and Count (as stored: a 0 is left for the caller to make 1).
inline void decode_transfer_fields(const std::uint8_t* fields, LogRecord& record) {
  record.psp = word_at(fields);
  record.handle = fields[2];
  record.io = word_at(fields + 3);
  record.r_sec = word_at(fields + 5);
  record.pio = word_at(fields + 7);
  record.p_sec = word_at(fields + 9);
  record.count = word_at(fields + 11);
}

class LogReader {
 public:
  explicit LogReader(ByteSource& source, std::size_t buffer_size = BufferedInput::DEFAULT_BUFFER_SIZE)
      : input_(source, buffer_size) {}

  // Reads the next record into `record` and returns its code, or 0 at the end of the log
  // (record unchanged). A record that the log's end cuts short is dropped: 0 is returned,
  // the record is unchanged, ended_inside_record() turns true, and every later call
  // returns 0. An undefined record code stops the program with status 1 and
  // "vek: unknown record type XX, cancelling\n".
  int read_record(LogRecord& record) {
    return read_buffered_transfer(record) ? record.code : read_other_record(record);
  }

  // Reads the next record the way read_record does, but only when it is a handle read,
  // write or close that lies whole in the buffer: three records in four. Returns false,
  // having taken nothing, for any other record. Inline, so that a loop can take the
  // common record in one straight line.
  bool read_buffered_transfer(LogRecord& record) {
    if (input_.available() < TRANSFER_RECORD_SIZE || layout_of(input_.data()[0]) != Layout::transfer) return false;
    const std::uint8_t* bytes = input_.data();
    record = LogRecord{};
    record.code = bytes[0];
    decode_transfer_fields(bytes + 1, record);
    if (record.count == 0) record.count = 1;
    input_.skip(TRANSFER_RECORD_SIZE);
    return true;
  }

  // Reads the next record the way read_record does, but only when it is an FCB, open or
  // exec record that lies whole in the buffer. Returns false, having taken nothing, for
  // any other record. Inline, like read_buffered_transfer.
  bool read_buffered_named(LogRecord& record);

  bool ended_inside_record() const { return ended_inside_record_; }

 private:
  int read_other_record(LogRecord& record);
  // Decodes a record of the layout that lies whole in the buffer; returns false, having
  // taken nothing, when it does not.
  template <Layout LAYOUT>
  bool decode_buffered_named(LogRecord& record);
  int decode_piecewise(LogRecord& record);
  // Each returns false when the log ends before the field does.
  const std::uint8_t* take(std::size_t count, std::uint8_t* scratch);
  bool read_name(char (&name)[13]);
  bool read_long_name(char (&name)[13]);

  BufferedInput input_;
  bool ended_ = false;
  bool ended_inside_record_ = false;
};

inline bool LogReader::read_buffered_named(LogRecord& record) {
  if (input_.available() < TRANSFER_RECORD_SIZE) return false;
  switch (layout_of(input_.data()[0])) {
    case Layout::fcb:
      return decode_buffered_named<Layout::fcb>(record);
    case Layout::open:
      return decode_buffered_named<Layout::open>(record);
    case Layout::exec:
      return decode_buffered_named<Layout::exec>(record);
    default:
      return false;
  }
}

template <Layout LAYOUT>
inline bool LogReader::decode_buffered_named(LogRecord& record) {
  constexpr std::size_t NAME_OFFSET = LAYOUT == Layout::fcb    ? 1
                                      : LAYOUT == Layout::open ? 1 + OPEN_FIELDS_SIZE
                                                               : 1 + EXEC_FIELDS_SIZE;
  constexpr std::size_t FIELDS_AFTER_NAME = LAYOUT == Layout::fcb ? FCB_FIELDS_SIZE : 0;
  const std::uint8_t* bytes = input_.data();
  const std::size_t available = input_.available();
  const char* name = reinterpret_cast<const char*>(bytes + NAME_OFFSET);
  const auto* name_end = static_cast<const char*>(std::memchr(name, 0, available - NAME_OFFSET));
  if (name_end == nullptr) return false;
  const std::size_t size = static_cast<std::size_t>(name_end - name) + NAME_OFFSET + 1 + FIELDS_AFTER_NAME;
  if (size > available) return false;

  record = LogRecord{};
  record.code = bytes[0];
  record.count = 1;
  final_component(name, name_end, record.name);
  if constexpr (LAYOUT == Layout::fcb) {
    const auto* fields = reinterpret_cast<const std::uint8_t*>(name_end) + 1;
    record.io = word_at(fields);
    record.r_sec = word_at(fields + 2);
    record.pio = word_at(fields + 4);
    record.p_sec = word_at(fields + 6);
    if (word_at(fields + 8) != 0) record.count = word_at(fields + 8);
  } else if constexpr (LAYOUT == Layout::open) {
    record.psp = word_at(bytes + 1);
    record.handle = bytes[3];
  } else {
    record.psp = word_at(bytes + 1);
    record.io = word_at(bytes + 4);  // bytes[3] is a byte the analysis does not keep
    record.r_sec = word_at(bytes + 6);
    record.pio = word_at(bytes + 8);
    record.p_sec = word_at(bytes + 10);
  }
  input_.skip(size);
  return true;
}
