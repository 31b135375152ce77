// The analysis of a log.
#include "analyzer/analysis.h"

#include <cstdint>

#include "analyzer/handle_registry.h"
#include "analyzer/progress_display.h"
#include "analyzer/record_pipeline.h"
#include "stats/file_table.h"
#include "stats/report.h"

namespace {
// The records of a run of them, counted where the loop keeps them in a register, and added
// to the display's count when the run ends, also when a stop unwinds through it: the
// display then writes every update of the records read. (A count in the display itself,
// in memory, cost the loop some ten instructions per record: the compiler must take every
// addition to a file's counters as a possible change of it.)
class RunCount {
 public:
  explicit RunCount(ProgressDisplay& progress) : progress_(progress) {}
  RunCount(const RunCount&) = delete;
  RunCount& operator=(const RunCount&) = delete;
  ~RunCount() { progress_.count(records_); }

  void count() { ++records_; }

 private:
  ProgressDisplay& progress_;
  std::uint32_t records_ = 0;
};
}  // namespace

// The pairs from which on the registry's places no longer fit a processor's caches, and
// the lookups miss them: 16,384 cache lines of 64 bytes, the size of a large second-level
// cache. From then on the loop looks ahead for the registry's place; before, the look-ahead
// only costs (see bench/README.md).
constexpr std::uint32_t PREFETCH_PAIRS = 16384;

void run_analysis(LogReader& reader, const ExcludeList& excludes, OutputSink& output, MessageStream& messages) {
  FileTable table;
  RecordPipeline pipeline(table);
  const HandleRegistry& handles = pipeline.handles();
  ProgressDisplay progress(messages);
  progress.start();
  const auto run_steps = [&](const LogRecord& record) VEK_ALWAYS_INLINE_LAMBDA { pipeline.run(record); };
  const auto prefetch = [&](PairKey pair) VEK_ALWAYS_INLINE_LAMBDA { handles.prefetch(pair); };
  const auto no_look_ahead = [](PairKey) VEK_ALWAYS_INLINE_LAMBDA {};
  for (;;) {
    {
      // The records that lie whole in the buffer, handed over inside the reader's branch
      // of their layout.
      RunCount run(progress);
      const auto count_and_run = [&](const LogRecord& record) VEK_ALWAYS_INLINE_LAMBDA {
        run.count();
        run_steps(record);
      };
      if (handles.pairs() >= PREFETCH_PAIRS) {
        reader.take_buffered_records(count_and_run, prefetch);
      } else {
        reader.take_buffered_records(count_and_run, no_look_ahead);
      }
    }
    // The next one, read from the next block where it crosses the buffer's end.
    if (!reader.take_record([&](const LogRecord& record) {
          progress.count(1);
          run_steps(record);
        })) {
      break;
    }
  }
  progress.finish();
  warn_if_cut_short(reader, messages);
  messages.write(capacity_line(table.file_count()));
  print_report(table, excludes, output);
}
