// The analysis of a log.
#include "analyzer/analysis.h"

#include "analyzer/handle_registry.h"
#include "analyzer/progress_display.h"
#include "analyzer/record_pipeline.h"
#include "stats/file_table.h"
#include "stats/report.h"

void run_analysis(LogReader& reader, const ExcludeList& excludes, OutputSink& output, MessageStream& messages) {
  FileTable table;
  HandleList handles;
  RecordPipeline pipeline(table, handles);
  ProgressDisplay progress(messages);
  progress.start();
  std::uint32_t records_read = 0;
  for (;;) {
    // A record of each pass, whose fields the compiler can keep in registers.
    LogRecord record;
    if (reader.read_record(record) == 0) break;
    progress.count(++records_read);
    pipeline.run(record);
  }
  progress.finish(records_read);
  warn_if_cut_short(reader, messages);
  messages.write(capacity_line(table.file_count()));
  print_report(table, excludes, output);
}
