// Decoding the activity log, one record per call.
#pragma once

#include <cstddef>
#include <cstdint>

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

inline constexpr std::size_t RECORD_NAME_LENGTH_MAX = 12;

class LogReader {
 public:
  explicit LogReader(ByteSource& source, std::size_t buffer_size = BufferedInput::DEFAULT_BUFFER_SIZE)
      : input_(source, buffer_size) {}

  // Reads the next record into `record` and returns its code, or 0 at the end of the log
  // (record unchanged). A record that the log's end cuts short is dropped: 0 is returned,
  // the record is unchanged, ended_inside_record() turns true, and every later call
  // returns 0. An undefined record code stops the program with status 1 and
  // "vek: unknown record type XX, cancelling\n".
  int read_record(LogRecord& record);

  bool ended_inside_record() const { return ended_inside_record_; }

 private:
  // Decodes a record with a name when the buffer holds all of it; returns false, having
  // taken nothing, when it does not.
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

// The final component of a recorded name: what follows its last backslash, or, in a
// name without a backslash, its last colon; cut to its first 12 characters.
void final_component(const char* begin, const char* end, char (&name)[13]);
