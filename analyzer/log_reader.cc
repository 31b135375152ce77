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
  char text[RECORD_NAME_LENGTH_MAX];
  std::size_t length = 0;

  void add(char c) {
    if (length < RECORD_NAME_LENGTH_MAX) text[length++] = c;
  }
};

void store_name(const char* text, std::size_t length, char (&name)[13]) {
  length = std::min(length, RECORD_NAME_LENGTH_MAX);
  // Two overlapping fixed-size copies instead of a call: names are short.
  if (length >= 8) {
    std::memcpy(name, text, 8);
    std::memcpy(name + length - 8, text + length - 8, 8);
  } else if (length >= 4) {
    std::memcpy(name, text, 4);
    std::memcpy(name + length - 4, text + length - 4, 4);
  } else {
    for (std::size_t i = 0; i < length; ++i) name[i] = text[i];
  }
  name[length] = '\0';
}

// The top bit of each byte of the result is set exactly where that byte of `word` is `c`.
std::uint64_t bytes_equal_to(std::uint64_t word, char c) {
  constexpr std::uint64_t ONES = 0x0101010101010101u;
  constexpr std::uint64_t LOW_SEVEN_BITS = 0x7F7F7F7F7F7F7F7Fu;
  std::uint64_t differences = word ^ (ONES * static_cast<std::uint8_t>(c));
  return ~(((differences & LOW_SEVEN_BITS) + LOW_SEVEN_BITS) | differences | LOW_SEVEN_BITS);
}

// The index of the last byte, in memory order, whose top bit is set in `matches` (not 0)
// of a word loaded from memory on a little-endian machine.
std::size_t last_marked_byte(std::uint64_t matches) {
  return static_cast<std::size_t>(63 - std::countl_zero(matches)) / 8;
}

// Where the final component of the name [begin, end) starts: after its last backslash,
// else after its last colon, else at its start. One pass from the end, eight bytes at a
// time where the machine allows: a recorded name is mostly path, and what is looked for is
// the short part after the last backslash.
const char* final_component_start(const char* begin, const char* end) {
  const char* after_colon = nullptr;
  if constexpr (std::endian::native == std::endian::little) {
    if (end - begin >= 8) {
      // Looks at the bytes of `word` (loaded from `word_start`) that `kept` marks.
      auto look_at = [&](const char* word_start, std::uint64_t word, std::uint64_t kept) -> const char* {
        std::uint64_t backslashes = bytes_equal_to(word, '\\') & kept;
        if (backslashes != 0) return word_start + last_marked_byte(backslashes) + 1;
        if (after_colon == nullptr) {
          std::uint64_t colons = bytes_equal_to(word, ':') & kept;
          if (colons != 0) after_colon = word_start + last_marked_byte(colons) + 1;
        }
        return nullptr;
      };
      const char* at = end;
      std::uint64_t word;
      for (; at - begin >= 8; at -= 8) {
        std::memcpy(&word, at - 8, 8);
        if (const char* start = look_at(at - 8, word, ~std::uint64_t{0})) return start;
      }
      if (at != begin) {
        // The first eight bytes once more, keeping those not yet seen: the lowest ones of
        // a little-endian word.
        std::memcpy(&word, begin, 8);
        std::uint64_t unseen = (std::uint64_t{1} << (8 * static_cast<unsigned>(at - begin))) - 1;
        if (const char* start = look_at(begin, word, unseen)) return start;
      }
      return after_colon != nullptr ? after_colon : begin;
    }
  }
  for (const char* at = end; at != begin; --at) {
    if (at[-1] == '\\') return at;
    if (at[-1] == ':' && after_colon == nullptr) after_colon = at;
  }
  return after_colon != nullptr ? after_colon : begin;
}
}  // namespace

void final_component(const char* begin, const char* end, char (&name)[13]) {
  const char* start = final_component_start(begin, end);
  store_name(start, static_cast<std::size_t>(end - start), name);
}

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
  store_name(part.text, part.length, name);
  return true;
}

// A record with a name that lies whole in the buffer, decoded in place; one that does
// not is read piecewise.
template <Layout LAYOUT>
int LogReader::decode_named(LogRecord& record) {
  constexpr std::size_t NAME_OFFSET = LAYOUT == Layout::fcb    ? 1
                                      : LAYOUT == Layout::open ? 1 + OPEN_FIELDS_SIZE
                                                               : 1 + EXEC_FIELDS_SIZE;
  constexpr std::size_t FIELDS_AFTER_NAME = LAYOUT == Layout::fcb ? FCB_FIELDS_SIZE : 0;
  const std::uint8_t* bytes = input_.data();
  const std::size_t available = input_.available();
  const char* name = reinterpret_cast<const char*>(bytes + NAME_OFFSET);
  const auto* name_end = static_cast<const char*>(std::memchr(name, 0, available - NAME_OFFSET));
  if (name_end == nullptr) return decode_piecewise(record);
  const std::size_t size = static_cast<std::size_t>(name_end - name) + NAME_OFFSET + 1 + FIELDS_AFTER_NAME;
  if (size > available) return decode_piecewise(record);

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
  return record.code;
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
      return decode_named<Layout::fcb>(record);
    case Layout::open:
      return decode_named<Layout::open>(record);
    case Layout::exec:
      return decode_named<Layout::exec>(record);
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
        decoded.psp = word_at(fields);
        decoded.handle = fields[2];
        decoded.io = word_at(fields + 3);
        decoded.r_sec = word_at(fields + 5);
        decoded.pio = word_at(fields + 7);
        decoded.p_sec = word_at(fields + 9);
        decoded.count = word_at(fields + 11);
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
