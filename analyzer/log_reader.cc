// Decoding the activity log.
#include "analyzer/log_reader.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <string>

#include "stats/line_builder.h"
#include "stats/program_stop.h"

namespace {
// The first 12 characters of a part of a name that is read a byte at a time.
struct NamePart {
  char text[RECORD_NAME_LENGTH_MAX] = {};
  std::size_t length = 0;

  void add(char c) {
    if (length < RECORD_NAME_LENGTH_MAX) text[length++] = c;
  }
};

}  // namespace

const std::uint8_t* LogReader::take(std::size_t count, std::uint8_t* scratch) {
  if (input_.available() >= count) {
    const std::uint8_t* fields = input_.data();
    input_.skip(count);
    return fields;
  }
  for (std::size_t i = 0; i < count; ++i) {
    int byte = input_.get();
    if (byte < 0) return nullptr;
    scratch[i] = static_cast<std::uint8_t>(byte);
  }
  return scratch;
}

bool LogReader::read_name(char (&name)[13]) {
  const void* zero = std::memchr(input_.data(), 0, input_.available());
  if (zero == nullptr) return read_long_name(name);
  const char* begin = reinterpret_cast<const char*>(input_.data());
  const char* end = static_cast<const char*>(zero);
  final_component(begin, end, name);
  input_.skip(static_cast<std::size_t>(end - begin) + 1);
  return true;
}

// A name that runs past the buffered bytes, of any length: only the first 12 characters
// of the whole name and of what follows its last backslash and last colon are kept.
bool LogReader::read_long_name(char (&name)[13]) {
  NamePart whole;
  NamePart after_backslash;
  NamePart after_colon;
  bool seen_backslash = false;
  bool seen_colon = false;
  for (;;) {
    int byte = input_.get();
    if (byte < 0) return false;
    if (byte == 0) break;
    char c = static_cast<char>(byte);
    whole.add(c);
    if (c == '\\') {
      seen_backslash = true;
      after_backslash.length = 0;
    } else {
      after_backslash.add(c);
    }
    if (c == ':') {
      seen_colon = true;
      after_colon.length = 0;
    } else {
      after_colon.add(c);
    }
  }
  const NamePart& part = seen_backslash ? after_backslash : seen_colon ? after_colon : whole;
  name_detail::store_name(part.text, part.length, name);
  return true;
}

// Nearly every record lies whole in the buffer: it is decoded in place, straight into the
// caller's record, with no byte-wise reads and no scratch copy. Once the log has ended
// the buffer is empty, so only decode_piecewise needs to know.
int LogReader::read_other_record(LogRecord& record) {
  if (input_.available() < TRANSFER_RECORD_SIZE) return decode_piecewise(record);
  const std::uint8_t* bytes = input_.data();
  switch (layout_of(bytes[0])) {
    case Layout::transfer:
      return read_record(record);
    case Layout::dup:
      record = LogRecord{};
      record.code = bytes[0];
      record.psp = word_at(bytes + 1);
      record.handle = word_at(bytes + 3);  // the second handle is not kept
      record.count = 1;
      input_.skip(DUP_RECORD_SIZE);
      return record.code;
    case Layout::fcb:
    case Layout::open:
    case Layout::exec:
      if (read_buffered_named(record)) return record.code;
      break;
    case Layout::invalid:
      break;
  }
  return decode_piecewise(record);
}

// A record that crosses the end of the buffer, ends the log early or has an undefined
// code, read field by field.
int LogReader::decode_piecewise(LogRecord& record) {
  if (ended_) return 0;
  int code = input_.get();
  if (code < 0) {
    ended_ = true;
    return 0;
  }
  Layout layout = layout_of(static_cast<std::uint8_t>(code));
  if (layout == Layout::invalid) {
    LineBuilder message;
    message.text("vek: unknown record type ").hex(static_cast<std::uint32_t>(code), 2).text(", cancelling\n");
    stop_with_message(std::string(message.view()));
  }

  LogRecord decoded{};
  decoded.code = static_cast<std::uint8_t>(code);
  std::uint8_t scratch[TRANSFER_RECORD_SIZE];
  const std::uint8_t* fields = nullptr;
  bool complete = false;
  switch (layout) {
    case Layout::fcb:
      if (read_name(decoded.name) && (fields = take(FCB_FIELDS_SIZE, scratch)) != nullptr) {
        decoded.io = word_at(fields);
        decoded.r_sec = word_at(fields + 2);
        decoded.pio = word_at(fields + 4);
        decoded.p_sec = word_at(fields + 6);
        decoded.count = word_at(fields + 8);
        complete = true;
      }
      break;
    case Layout::open:
      if ((fields = take(OPEN_FIELDS_SIZE, scratch)) != nullptr) {
        decoded.psp = word_at(fields);
        decoded.handle = fields[2];
        complete = read_name(decoded.name);
      }
      break;
    case Layout::transfer:
      if ((fields = take(TRANSFER_RECORD_SIZE - 1, scratch)) != nullptr) {
        decode_transfer_fields(fields, decoded);
        complete = true;
      }
      break;
    case Layout::exec:
      if ((fields = take(EXEC_FIELDS_SIZE, scratch)) != nullptr) {
        decoded.psp = word_at(fields);
        decoded.io = word_at(fields + 3);  // fields[2] is a byte the analysis does not keep
        decoded.r_sec = word_at(fields + 5);
        decoded.pio = word_at(fields + 7);
        decoded.p_sec = word_at(fields + 9);
        complete = read_name(decoded.name);
      }
      break;
    case Layout::dup:
      if ((fields = take(DUP_RECORD_SIZE - 1, scratch)) != nullptr) {
        decoded.psp = word_at(fields);
        decoded.handle = word_at(fields + 2);  // the second handle is not kept
        complete = true;
      }
      break;
    case Layout::invalid:
      break;
  }
  if (!complete) {
    ended_ = true;
    ended_inside_record_ = true;
    return 0;
  }
  if (decoded.count == 0) decoded.count = 1;
  record = decoded;
  return code;
}
