// The raw record listing.
#include "analyzer/raw_listing.h"

#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "dos/line_builder.h"
#include "report/table_view.h"
#include "report/view_writer.h"
#include "run/program_run.h"
#include "run/program_stop.h"

namespace {
// The fields of a record in the order of the listing's columns. The code, handle and PSP
// are hexadecimal text, as the listing shows them.
constexpr ViewColumn RAW_COLUMNS[] = {
    {.key = "code", .label = "Cd", .kind = CellKind::text},
    {.key = "handle", .label = "Hndl", .kind = CellKind::text},
    {.key = "psp", .label = "PSP", .kind = CellKind::text},
    {.key = "count", .label = "Count"},
    {.key = "io", .label = "I/O"},
    {.key = "r_sec", .label = "R-sec"},
    {.key = "pio", .label = "PIO"},
    {.key = "p_sec", .label = "P-sec"},
    {.key = "name", .label = "Filespec", .kind = CellKind::name},
};

constexpr char RAW_HEADER[] =
    "Cd Hndl PSP  Count   I/O R-sec  PIO  P-sec Filespec\n"
    "-- ---- ---- ----- ----- ----- ----- ----- --------\n";

// "%02x %04x %04x %5u %5u %5u %5u %5u %s": the hexadecimal fields zero-filled as they are
// made, the five counters right-aligned in five columns, the name last.
constexpr TextField RAW_TEXT_FIELDS[] = {
    {.cell = 0},
    {.cell = 1, .before = " "},
    {.cell = 2, .before = " "},
    {.cell = 3, .width = 5, .before = " ", .right = true},
    {.cell = 4, .width = 5, .before = " ", .right = true},
    {.cell = 5, .width = 5, .before = " ", .right = true},
    {.cell = 6, .width = 5, .before = " ", .right = true},
    {.cell = 7, .width = 5, .before = " ", .right = true},
    {.cell = 8, .before = " "},
};

TableView raw_view() {
  TableView view;
  view.columns = RAW_COLUMNS;
  view.text_header = RAW_HEADER;
  view.text_fields = RAW_TEXT_FIELDS;
  view.json_head = {{"program", "\"vek\""}, {"version", "\"1.00\""}};
  view.json_rows_key = "records";
  return view;
}

void set_hex(std::string& text, std::uint32_t value, std::size_t digits) {
  LineBuilder line;
  line.hex(value, digits);
  text = line.view();
}

// The cells of `record`, into a row of the raw columns that is used again for each record.
void fill_row(const LogRecord& record, Row& row) {
  set_hex(row[0].text, record.code, 2);
  set_hex(row[1].text, record.handle, 4);
  set_hex(row[2].text, record.psp, 4);
  row[3].number = record.count;
  row[4].number = record.io;
  row[5].number = record.r_sec;
  row[6].number = record.pio;
  row[7].number = record.p_sec;
  row[8].text = record.name.view();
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
}  // namespace

// The listing's records, and where the run stops before the log's end, the message of the
// stop as the JSON document's last member, so that the document stays whole.
void run_raw_listing(LogReader& reader, ReportFormat format, OutputSink& output, MessageStream& messages) {
  const TableView view = raw_view();
  std::unique_ptr<ViewWriter> writer = view_writer(format, view, nullptr, output);
  writer->begin();
  LogRecord record;
  Row row(view.columns.size());
  try {
    while (reader.read_record(record) != 0) {
      fill_row(record, row);
      writer->row(row);
      stop_if_output_failed(output);
    }
  } catch (const ProgramStop& stop) {
    writer->end_with_error(stop_text(stop));
    throw;
  } catch (const ReadError& error) {
    writer->end_with_error(read_error_message(error));
    throw;
  } catch (const std::bad_alloc&) {
    writer->end_with_error("ran out of memory, cancelling");
    throw;
  }
  writer->end();
  warn_if_cut_short(reader, messages);
}
