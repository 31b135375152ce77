// The raw record listing.
#include "analyzer/raw_listing.h"

#include "dos/line_builder.h"

void run_raw_listing(LogReader& reader, OutputSink& output, MessageStream& messages) {
  write_raw_header(output);
  LogRecord record;
  while (reader.read_record(record) != 0) write_raw_line(record, output);
  warn_if_cut_short(reader, messages);
}

void write_raw_header(OutputSink& output) {
  output.write("Cd Hndl PSP  Count   I/O R-sec  PIO  P-sec Filespec\n");
  output.write("-- ---- ---- ----- ----- ----- ----- ----- --------\n");
}

void write_raw_line(const LogRecord& record, OutputSink& output) {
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
      .text(record.name.view())
      .character('\n');
  output.write(line.view());
}
