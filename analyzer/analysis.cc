// The analysis of a log.
#include "analyzer/analysis.h"

#include <cstdint>

#include "analyzer/followed_pipeline.h"
#include "analyzer/handle_registry.h"
#include "analyzer/program_tally.h"
#include "analyzer/progress_display.h"
#include "analyzer/record_pipeline.h"
#include "report/program_views.h"
#include "report/report.h"
#include "stats/file_table.h"

namespace {
// The cache lines of the registry's places in use from which on the lookups miss the
// processor's caches enough for the scout to pay: 65,536 lines of 64 bytes, 4 MB. On the
// development machine (1 MB of second-level cache per core), logs of pairs spread over the
// whole range took 1.3 times the time with the scout at 20,000 lines, 0.8 to 1.2 times at
// 56,000, 0.7 to 0.8 times at 74,000, and half the time from 120,000 lines on, as the
// benchmark's log of a million pairs (about 450,000 lines) does; its standard log (a few
// hundred pairs) takes 1.5 times the time with the scout, and its log of 200,000 pairs
// side by side (6,000 lines) 1.4 times.
constexpr std::uint32_t PREFETCH_LINES = 65536;
}  // namespace

namespace {
// Reads the log to its end, putting every record through the pipeline's steps; returns the
// records read.
template <typename Pipeline>
VEK_ALWAYS_INLINE std::uint32_t read_log(LogReader& reader, Pipeline& pipeline, MessageStream& messages) {
  ProgressDisplay progress(messages);
  progress.start();
  // Each record is counted and put through the steps; those that lie whole in the buffer
  // inside the reader's branch of their layout, the next one read from the next block.
  const auto run_steps = [&](const LogRecord& record) VEK_ALWAYS_INLINE_LAMBDA {
    progress.count();
    pipeline.run(record);
  };
  const auto prefetch = [&](PairKey pair) VEK_ALWAYS_INLINE_LAMBDA { pipeline.prefetch(pair); };
  do {
    if (pipeline.lines_in_use() >= PREFETCH_LINES) {
      reader.take_buffered_records_fetching_ahead(run_steps, prefetch);
    } else {
      reader.take_buffered_records(run_steps);
    }
  } while (reader.take_record([&](const LogRecord& record) {
    // Not run_steps itself: a call that takes the address of that closure, as the reader's
    // path out of line for a record across the buffer's end does, makes the compiler keep
    // every record of the loop above in memory (ten instructions per record more).
    progress.count();
    pipeline.run(record);
  }));
  progress.finish();
  warn_if_cut_short(reader, messages);
  return progress.records();
}

// The file view's loop, the one that every plain run of vek takes: a function of its own,
// which bench/check_binary.sh finds by its name to see that its tricks are in it. The
// pipeline is its own local: the loop then keeps the table's address in a register, where
// through a reference to the pipeline it loaded it again for every handle record.
VEK_NEVER_INLINE std::uint32_t read_log_by_file(LogReader& reader, FileTable& table, MessageStream& messages) {
  RecordPipeline pipeline(table);
  return read_log(reader, pipeline, messages);
}

// The figures by program, or by run, with the handles followed.
template <typename Tally>
ProgramActivity program_activity(LogReader& reader, FileTable& table, ViewBy by, MessageStream& messages,
                                 std::uint32_t& records) {
  Tally tally(table, by);
  FollowedPipeline<Tally> pipeline(table, tally);
  records = read_log(reader, pipeline, messages);
  return tally.take();
}
}  // namespace

void run_analysis(LogReader& reader, const ExcludeList& excludes, const AnalysisOptions& options, OutputSink& output,
                  MessageStream& messages, const std::string& log_name) {
  FileTable table;
  std::uint32_t records = 0;
  if (options.by == ViewBy::file) {
    if (options.follow_handles) {
      NoProgramTally tally;
      FollowedPipeline<NoProgramTally> pipeline(table, tally);
      records = read_log(reader, pipeline, messages);
    } else {
      records = read_log_by_file(reader, table, messages);
    }
    messages.inform(capacity_line(table.file_count()));
    const ReportSource source{"vek", records, table.file_count(), {log_name}};
    write_report(report_rows(table, excludes, options.report), options.report, source, output);
    return;
  }
  const ProgramActivity activity = options.by == ViewBy::run
                                       ? program_activity<RunTally>(reader, table, options.by, messages, records)
                                       : program_activity<ProgramTally>(reader, table, options.by, messages, records);
  messages.inform(capacity_line(table.file_count()));
  const ReportSource source{"vek", records, table.file_count(), {log_name}};
  write_program_view(options.by, activity, table, excludes, options.report, source, output);
}
