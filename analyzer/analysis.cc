// The analysis of a log.
#include "analyzer/analysis.h"

#include <cstdint>

#include "analyzer/handle_registry.h"
#include "analyzer/progress_display.h"
#include "analyzer/record_pipeline.h"
#include "stats/file_table.h"
#include "stats/report.h"

namespace {
// The pairs from which on the registry's places no longer fit a processor's caches, and
// the lookups miss them: 16,384 cache lines of 64 bytes, the size of a large second-level
// cache. From then on a scout walks ahead of the records and fetches the places of the
// pairs to come: the benchmark's log of a million pairs takes 1.85 times the time without
// it, while its standard log of a few hundred pairs takes 1.5 times the time with it (see
// bench/README.md).
constexpr std::uint32_t PREFETCH_PAIRS = 16384;
}  // namespace

void run_analysis(LogReader& reader, const ExcludeList& excludes, const ReportOptions& options, OutputSink& output,
                  MessageStream& messages, const std::string& log_name) {
  FileTable table;
  RecordPipeline pipeline(table);
  const HandleRegistry& handles = pipeline.handles();
  ProgressDisplay progress(messages);
  progress.start();
  // Each record is counted and put through the steps; those that lie whole in the buffer
  // inside the reader's branch of their layout, the next one read from the next block.
  const auto run_steps = [&](const LogRecord& record) VEK_ALWAYS_INLINE_LAMBDA {
    progress.count();
    pipeline.run(record);
  };
  const auto prefetch = [&](PairKey pair) VEK_ALWAYS_INLINE_LAMBDA { handles.prefetch(pair); };
  do {
    if (handles.pairs() >= PREFETCH_PAIRS) {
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
  messages.inform(capacity_line(table.file_count()));
  const ReportSource source{"vek", progress.records(), table.file_count(), {log_name}};
  write_report(report_rows(table, excludes, options), options, source, output);
}
