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
  // The steps are handed each record inside the reader's branch of its layout.
  const auto run_steps = [&](const LogRecord& record) VEK_ALWAYS_INLINE_LAMBDA {
    // The registry slot of the next record's pair is asked for while this record is at
    // work. Open and transfer records, most of a log, carry their PSP and handle at
    // offsets 1 to 3; for the others the guess costs a wasted fetch. With a million pairs
    // nearly every lookup misses the caches, and a miss that starts one record early
    // overlaps the work of this one: a sixth to a quarter of the run's time there, for
    // about 7 instructions per record. (Fetching the slot of the record after the next
    // one as well, when the next is a transfer record, gains less than a tenth there
    // and costs 10 instructions more per record.)
    handles.prefetch(reader.upcoming_bytes());
    progress.count();
    pipeline.run(record);
  };
  while (reader.take_record(run_steps)) {
  }
  progress.finish();
  warn_if_cut_short(reader, messages);
  messages.write(capacity_line(table.file_count()));
  print_report(table, excludes, output);
}
