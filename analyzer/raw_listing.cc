// The raw record listing.
#include "analyzer/raw_listing.h"

#include <string>

#include "dos/line_builder.h"
#include "dos/text_export.h"

namespace {
// The fields of a record in the order of the listing's columns, for CSV and JSON.
constexpr const char* FIELD_KEYS[] = {"code", "handle", "psp", "count", "io", "r_sec", "pio", "p_sec", "name"};

// The result is copied into a string because the view points into a builder that ends with this
// function.
std::string hex_text(std::uint32_t value, std::size_t digits) {
  LineBuilder text;
  text.hex(value, digits);
  return std::string(text.view());
}

// Only the name goes through the CSV quoting: the other eight fields are hexadecimal or decimal
// digits and can hold no comma or quote.
void write_csv_line(const LogRecord& record, OutputSink& output) {
  std::string line = hex_text(record.code, 2) + ',' + hex_text(record.handle, 4) + ',' + hex_text(record.psp, 4);
  // The order must stay that of the header line that run_raw_listing writes, since nothing else
  // ties a figure to its column.
  for (std::uint16_t figure : {record.count, record.io, record.r_sec, record.pio, record.p_sec}) {
    line += ',' + std::to_string(figure);
  }
  line += ',';
  append_csv_field(line, record.name.view());
  line += '\n';
  output.write(line);
}

// The comma goes before each object but the first, not after it: the caller learns that a record
// was the last only when the next read gives 0.
void write_json_object(const LogRecord& record, bool first, OutputSink& output) {
  std::string text = first ? "{" : ",{";
  const std::string hex[] = {hex_text(record.code, 2), hex_text(record.handle, 4), hex_text(record.psp, 4)};
  const std::uint16_t figures[] = {record.count, record.io, record.r_sec, record.pio, record.p_sec};
  // Fields 0 to 2 are the hexadecimal texts, 3 to 7 the figures and 8 the name, so field 3 takes
  // figures[0], the count, and field 7 takes figures[4], P-sec. A new key shifts these bounds as
  // well as the loop's end.
  for (std::size_t field = 0; field < 9; ++field) {
    if (field > 0) text += ',';
    text += '"';
    text += FIELD_KEYS[field];
    text += "\":";
    // Quoted as strings, since JSON has no hexadecimal numbers; the leading zeros survive this way
    // too.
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
}  // namespace

void run_raw_listing(LogReader& reader, ReportFormat format, OutputSink& output, MessageStream& messages) {
  LogRecord record;
  switch (format) {
    case ReportFormat::table:
      write_raw_header(output);
      while (reader.read_record(record) != 0) write_raw_line(record, output);
      break;
    case ReportFormat::csv:
      output.write("code,handle,psp,count,io,r_sec,pio,p_sec,name\n");
      while (reader.read_record(record) != 0) write_csv_line(record, output);
      break;
    // The braces keep `first` local to this case: without them the later labels would jump past
    // its initialization, which C++ rejects.
    case ReportFormat::json: {
      output.write("{\"program\":\"vek\",\"version\":\"1.00\",\"records\":[");
      bool first = true;
      while (reader.read_record(record) != 0) {
        write_json_object(record, first, output);
        first = false;
      }
      // A log without records still gives a complete document, with "records":[].
      output.write("]}\n");
      break;
    }
    case ReportFormat::svg:
    case ReportFormat::html:
      break;  // the command line refuses them with /r: the records are no rows to draw
  }
  // Comes after the loops because a cut record shows only once the reader has reached the log's
  // end.
  warn_if_cut_short(reader, messages);
}

void write_raw_header(OutputSink& output) {
  output.write("Cd Hndl PSP  Count   I/O R-sec  PIO  P-sec Filespec\n");
  output.write("-- ---- ---- ----- ----- ----- ----- ----- --------\n");
}

void write_raw_line(const LogRecord& record, OutputSink& output) {
  LineBuilder line;
  // Five columns hold the largest 16-bit figure, 65535, so no value can push the later columns out
  // from under the header.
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
      .text(record.name.view())
      .character('\n');
  output.write(line.view());
}
