// Decoding the activity log.
#include "analyzer/log_reader.h"

#include <cstring>
#include <string>

#include "dos/line_builder.h"
#include "run/program_stop.h"

namespace {
// The first 12 characters of a part of a name that is read a byte at a time.
struct NamePart {
  char text[DOS_NAME_LENGTH_MAX] = {};
  std::size_t length = 0;

  void add(char c) {
    if (length < DOS_NAME_LENGTH_MAX) text[length++] = c;
  }
};
}  // namespace

LogReader::Next LogReader::bring_record_into_buffer() {
  if (!input_.fill(1)) return Next::end;
  const std::uint8_t code = input_.data()[0];
  const Layout layout = layout_of(code);
  if (layout == Layout::invalid) {
    LineBuilder message;
    message.text("unknown record type ").hex(code, 2).text(", cancelling");
    stop_with_error(std::string(message.view()));
  }
  std::size_t size = layout == Layout::transfer ? TRANSFER_RECORD_SIZE
                     : layout == Layout::dup    ? DUP_RECORD_SIZE
                                                : fields_before_name(layout);
  if (!input_.fill(size)) {
    cut_short();
    return Next::end;
  }
  if (layout == Layout::transfer || layout == Layout::dup) return Next::in_buffer;
  // The name through its zero byte, and the FCB layout's fields after it.
  std::size_t searched = size;
  const void* zero;
  while ((zero = std::memchr(input_.data() + searched, 0, input_.available() - searched)) == nullptr) {
    searched = input_.available();
    if (searched == input_.capacity()) return Next::too_long;
    if (!input_.fill(searched + 1)) {
      cut_short();
      return Next::end;
    }
  }
  size = static_cast<std::size_t>(static_cast<const std::uint8_t*>(zero) - input_.data()) + 1 +
         (layout == Layout::fcb ? FCB_FIELDS_SIZE : 0);
  if (size > input_.capacity()) return Next::too_long;
  if (!input_.fill(size)) {
    cut_short();
    return Next::end;
  }
  return Next::in_buffer;
}

// The fields before the name are decoded from the buffer, the name is read a byte at a
// time, and the fields after it are brought into the buffer again.
LogRecord LogReader::read_long_record() {
  LogRecord record;
  const std::uint8_t* bytes = input_.data();
  const Layout layout = layout_of(bytes[0]);
  if (layout == Layout::fcb) decode_fields_before_name<Layout::fcb>(bytes, record);
  if (layout == Layout::open) decode_fields_before_name<Layout::open>(bytes, record);
  if (layout == Layout::exec) decode_fields_before_name<Layout::exec>(bytes, record);
  input_.skip(fields_before_name(layout));
  if (!read_long_name(record.name) || (layout == Layout::fcb && !input_.fill(FCB_FIELDS_SIZE))) {
    cut_short();
    return LogRecord{};
  }
  if (layout == Layout::fcb) {
    decode_fcb_fields(input_.data(), record);
    input_.skip(FCB_FIELDS_SIZE);
  }
  return record;
}

// A name read a byte at a time, of any length: only the first 12 characters of the whole
// name and of what follows its last backslash and its last colon are kept.
bool LogReader::read_long_name(DosName& name) {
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
  name = DosName::from_readable(part.text, part.length);
  return true;
}

void LogReader::cut_short() {
  freeze_count();
  // The input has ended: what is left of the record is dropped, and every later call
  // finds the log at its end.
  input_.skip(input_.available());
  ended_inside_record_ = true;
}

void warn_if_cut_short(const LogReader& reader, MessageStream& messages) {
  if (reader.ended_inside_record()) messages.say("log ends inside a record, last record ignored");
}
