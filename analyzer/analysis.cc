// The analysis of a log.
#include "analyzer/analysis.h"

#include "analyzer/handle_registry.h"
#include "analyzer/progress_display.h"
#include "analyzer/record_pipeline.h"
#include "stats/file_table.h"
#include "stats/report.h"

void run_analysis(LogReader& reader, const ExcludeList& excludes, const ReportOptions& options, OutputSink& output,
                  MessageStream& messages, const std::string& log_name) {
  FileTable table;
  HandleRegistry handles;
  RecordPipeline pipeline(table, handles);
  ProgressDisplay progress(messages);
  progress.count_from(reader);
  progress.start();
  // The steps are handed each record inside the reader's branch of its layout.
  const auto run_steps = [&](const LogRecord& record) VEK_ALWAYS_INLINE_LAMBDA {
    // The registry slot of a record's pair is asked for three records ahead, while this
    // record and the two after it are at work. Where that record starts is a guess: two
    // transfer records after the next one's start, right when the next two are transfer
    // records (three in four records are), and otherwise a fetch wasted. With a million
    // pairs nearly every lookup misses the caches, and a miss that starts three records
    // early overlaps enough work to take about a tenth of the run's time there, more than
    // a fetch for the next record (never wasted) does, for the same 7 instructions per
    // record; fetching for both would cost 10 more.
    handles.prefetch(reader.upcoming_bytes() + 2 * TRANSFER_RECORD_SIZE);
    pipeline.run(record);
  };
  while (reader.take_record(run_steps)) {
  }
  progress.finish();
  warn_if_cut_short(reader, messages);
  messages.inform(capacity_line(table.file_count()));
  const ReportSource source{"vek", reader.records_taken(), table.file_count(), {log_name}};
  write_report(report_rows(table, excludes, options), options, source, output);
}
