// The raw record listing.
#include "analyzer/raw_listing.h"

#include <new>
#include <string>
#include <string_view>

#include "dos/line_builder.h"
#include "dos/printable_name.h"
#include "dos/text_export.h"
#include "run/program_run.h"
#include "run/program_stop.h"

namespace {
// The fields of a record in the order of the listing's columns, for CSV and JSON.
constexpr const char* FIELD_KEYS[] = {"code", "handle", "psp", "count", "io", "r_sec", "pio", "p_sec", "name"};

std::string hex_text(std::uint32_t value, std::size_t digits) {
  LineBuilder text;
  text.hex(value, digits);
  return std::string(text.view());
}

void write_csv_line(const LogRecord& record, OutputSink& output) {
  std::string line = hex_text(record.code, 2) + ',' + hex_text(record.handle, 4) + ',' + hex_text(record.psp, 4);
  for (std::uint16_t figure : {record.count, record.io, record.r_sec, record.pio, record.p_sec}) {
    line += ',' + std::to_string(figure);
  }
  line += ',';
  append_csv_field(line, record.name.view());
  line += '\n';
  output.write(line);
}

void write_json_object(const LogRecord& record, bool first, OutputSink& output) {
  std::string text = first ? "{" : ",{";
  const std::string hex[] = {hex_text(record.code, 2), hex_text(record.handle, 4), hex_text(record.psp, 4)};
  const std::uint16_t figures[] = {record.count, record.io, record.r_sec, record.pio, record.p_sec};
  for (std::size_t field = 0; field < 9; ++field) {
    if (field > 0) text += ',';
    text += '"';
    text += FIELD_KEYS[field];
    text += "\":";
    if (field < 3) {
      append_json_string(text, hex[field]);
    } else if (field < 8) {
      text += std::to_string(figures[field - 3]);
    } else {
      append_json_string(text, record.name.view());
    }
  }
  text += '}';
  output.write(text);
}

// After a write to standard output has failed the rest of the listing has nowhere to go:
// a listing of a long log would otherwise go on being formatted for nothing.
void stop_if_output_failed(const OutputSink& output) {
  if (output.failed()) stop_with_error(std::string(WRITE_ERROR_MESSAGE));
}

// The message of a stop as the JSON listing's "error" member gives it: the text without
// the program's name and the line ends around it.
std::string stop_text(const ProgramStop& stop) {
  std::string_view text = stop.message();
  while (!text.empty() && text.front() == '\n') text.remove_prefix(1);
  while (!text.empty() && text.back() == '\n') text.remove_suffix(1);
  return std::string(text);
}

// The JSON listing: its records, and where the run stops before the log's end, the
// message of the stop as a last member, so that the document stays whole.
void write_json_listing(LogReader& reader, OutputSink& output) {
  output.write("{\"program\":\"vek\",\"version\":\"1.00\",\"records\":[");
  LogRecord record;
  try {
    bool first = true;
    while (reader.read_record(record) != 0) {
      write_json_object(record, first, output);
      first = false;
      stop_if_output_failed(output);
    }
    output.write("]}\n");
    return;
  } catch (const ProgramStop& stop) {
    close_json_listing(stop_text(stop), output);
    throw;
  } catch (const ReadError& error) {
    close_json_listing(read_error_message(error), output);
    throw;
  } catch (const std::bad_alloc&) {
    // No text is made here: the memory that is left belongs to the message.
    output.write("],\"error\":\"ran out of memory, cancelling\"}\n");
    throw;
  }
}
}  // namespace

void close_json_listing(std::string_view message, OutputSink& output) {
  std::string text = "],\"error\":";
  append_json_string(text, message);
  text += "}\n";
  output.write(text);
}

void run_raw_listing(LogReader& reader, ReportFormat format, OutputSink& output, MessageStream& messages) {
  LogRecord record;
  switch (format) {
    case ReportFormat::table:
      write_raw_header(output);
      while (reader.read_record(record) != 0) {
        write_raw_line(record, output);
        stop_if_output_failed(output);
      }
      break;
    case ReportFormat::csv:
      output.write("code,handle,psp,count,io,r_sec,pio,p_sec,name\n");
      while (reader.read_record(record) != 0) {
        write_csv_line(record, output);
        stop_if_output_failed(output);
      }
      break;
    case ReportFormat::json:
      write_json_listing(reader, output);
      break;
    case ReportFormat::svg:
    case ReportFormat::html:
      break;  // the command line refuses them with /r: the records are no rows to draw
  }
  warn_if_cut_short(reader, messages);
}

void write_raw_header(OutputSink& output) {
  output.write("Cd Hndl PSP  Count   I/O R-sec  PIO  P-sec Filespec\n");
  output.write("-- ---- ---- ----- ----- ----- ----- ----- --------\n");
}

void write_raw_line(const LogRecord& record, OutputSink& output) {
  char name[DOS_NAME_LENGTH_MAX];
  const std::string_view kept = record.name.view();
  const std::size_t name_length = kept.copy(name, sizeof name);
  make_printable_name(name, name_length);
  LineBuilder line;
  line.hex(record.code, 2)
      .character(' ')
      .hex(record.handle, 4)
      .character(' ')
      .hex(record.psp, 4)
      .character(' ')
      .decimal(record.count, 5)
      .character(' ')
      .decimal(record.io, 5)
      .character(' ')
      .decimal(record.r_sec, 5)
      .character(' ')
      .decimal(record.pio, 5)
      .character(' ')
      .decimal(record.p_sec, 5)
      .character(' ')
      .text(std::string_view(name, name_length))
      .character('\n');
  output.write(line.view());
}
