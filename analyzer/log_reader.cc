// Decoding the activity log.
#include "analyzer/log_reader.h"

#include <cstring>
#include <string>

#include "dos/line_builder.h"
#include "dos/name_scan.h"
#include "run/program_stop.h"

LogReader::Next LogReader::bring_record_into_buffer() {
  if (!input_.fill(1)) return Next::end;
  const std::uint8_t code = input_.data()[0];
  const Layout layout = LAYOUTS[code];
  if (layout == Layout::invalid) {
    LineBuilder message;
    message.text("unknown record type ").hex(code, 2).text(", cancelling");
    stop_with_error(std::string(message.view()));
  }
  const LayoutSize fixed = layout_size(layout);
  if (!input_.fill(fixed.before_name)) {
    cut_short();
    return Next::end;
  }
  if (!fixed.named) return Next::in_buffer;
  // The name through its zero byte, and the fields after it.
  std::size_t searched = fixed.before_name;
  const void* zero;
  while ((zero = std::memchr(input_.data() + searched, 0, input_.available() - searched)) == nullptr) {
    searched = input_.available();
    if (searched == input_.capacity()) return Next::too_long;
    if (!input_.fill(searched + 1)) {
      cut_short();
      return Next::end;
    }
  }
  const std::size_t size =
      static_cast<std::size_t>(static_cast<const std::uint8_t*>(zero) - input_.data()) + 1 + fixed.after_name;
  if (size > input_.capacity()) return Next::too_long;
  if (!input_.fill(size)) {
    cut_short();
    return Next::end;
  }
  return Next::in_buffer;
}

namespace {
// A name read a byte at a time, of any length: the first 12 characters of its final
// component are kept.
bool read_long_name(BufferedInput& input, DosName& name) {
  FinalComponentRule rule;
  char component[DOS_NAME_LENGTH_MAX] = {};
  std::size_t length = 0;
  for (;;) {
    const int byte = input.get();
    if (byte < 0) return false;
    if (byte == 0) break;
    const char c = static_cast<char>(byte);
    if (rule.step(c == '\\', c == ':') != 0) {
      length = 0;
    } else if (length < DOS_NAME_LENGTH_MAX) {
      component[length++] = c;
    }
  }
  name = DosName::from_readable(component, length);
  return true;
}

template <Layout LAYOUT>
bool read_long_record_of(BufferedInput& input, LogRecord& record) {
  constexpr LayoutSize SIZE = layout_size(LAYOUT);
  decode_fields_before_name<LAYOUT>(input.data(), record);
  input.skip(SIZE.before_name);
  if (!read_long_name(input, record.name) || !input.fill(SIZE.after_name)) return false;
  decode_fields_after_name<LAYOUT>(input.data(), record);
  input.skip(SIZE.after_name);
  return true;
}
}  // namespace

// The fields before the name are decoded from the buffer, the name is read a byte at a
// time, and the fields after it are brought into the buffer again.
LogRecord LogReader::read_long_record() {
  LogRecord record;
  bool whole = false;
  switch (LAYOUTS[input_.data()[0]]) {
    case Layout::fcb:
      whole = read_long_record_of<Layout::fcb>(input_, record);
      break;
    case Layout::open:
      whole = read_long_record_of<Layout::open>(input_, record);
      break;
    case Layout::exec:
      whole = read_long_record_of<Layout::exec>(input_, record);
      break;
    case Layout::transfer:
    case Layout::dup:
    case Layout::invalid:
      break;
  }
  if (!whole) {
    cut_short();
    return LogRecord{};
  }
  return record;
}

void LogReader::cut_short() {
  // The input has ended: what is left of the record is dropped, and every later call
  // finds the log at its end.
  input_.skip(input_.available());
  ended_inside_record_ = true;
}

void warn_if_cut_short(const LogReader& reader, MessageStream& messages) {
  if (reader.ended_inside_record()) messages.say("log ends inside a record, last record ignored");
}
