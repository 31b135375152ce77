// The two modes of `vek`.
#include "analyzer/analysis.h"

#include "analyzer/handle_registry.h"
#include "analyzer/progress_display.h"
#include "analyzer/raw_listing.h"
#include "analyzer/record_pipeline.h"
#include "stats/file_table.h"
#include "stats/report.h"

namespace {
// A log cut short (by a reboot, say) loses its last record, and says so once.
void warn_if_cut_short(const LogReader& reader, MessageStream& messages) {
  if (reader.ended_inside_record()) messages.write("vek: log ends inside a record, last record ignored\n");
}
}  // namespace

void run_raw_listing(LogReader& reader, OutputSink& output, MessageStream& messages) {
  write_raw_header(output);
  LogRecord record{};
  while (reader.read_record(record) != 0) write_raw_line(record, output);
  warn_if_cut_short(reader, messages);
}

void run_analysis(LogReader& reader, const ExcludeList& excludes, OutputSink& output, MessageStream& messages) {
  FileTable table;
  HandleList handles;
  RecordPipeline pipeline(table, handles);
  ProgressDisplay progress(messages);
  progress.start();
  LogRecord record{};
  for (;;) {
    // The common record, a handle read, write or close, takes a straight path, through the
    // same steps: decoded into a record of its own that no call outside this loop sees,
    // its fields stay in registers and those the steps do not read are never stored.
    LogRecord transfer;
    if (reader.read_buffered_transfer(transfer)) {
      progress.count();
      pipeline.run_handle_record(transfer);
      continue;
    }
    if (!reader.read_buffered_named(record) && reader.read_record(record) == 0) break;
    progress.count();
    pipeline.run(record);
  }
  progress.finish();
  warn_if_cut_short(reader, messages);
  messages.write(capacity_line(table.file_count()));
  print_report(table, excludes, output);
}
