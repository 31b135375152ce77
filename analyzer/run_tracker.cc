// The runs of a log.
#include "analyzer/run_tracker.h"

namespace {
constexpr std::size_t PSPS = 65536;
}  // namespace

DosName psp_run_name(std::uint16_t psp) {
  constexpr char DIGITS[] = "0123456789ABCDEF";
  char name[] = "PSP 0000";
  for (int digit = 0; digit < 4; ++digit) name[7 - digit] = DIGITS[(psp >> (4 * digit)) & 0xF];
  return DosName::from(name);
}

RunTracker::RunTracker() : by_psp_(PSPS) {}

RunId RunTracker::start_program(const LogRecord& record) {
  // DOS itself starting the first shell: no process made the call, and none runs any more
  // (a log of two sessions holds a boot between them).
  if (record.psp == 0) {
    close_inside(0);
    return start_run(record.name, false, NO_RUN, true);
  }
  const RunId parent = caller(record.psp);
  return start_run(record.name, false, parent, true);
}

RunId RunTracker::new_caller(std::uint16_t psp) {
  // (b) a program just started makes its first call.
  if (!open_without_psp_.empty()) {
    const RunId id = open_[open_without_psp_.back()];
    open_without_psp_.pop_back();
    ProgramRun& run = runs_[id];
    run.psp = psp;
    run.has_psp = true;
    by_psp_[psp].open = id;
    took_psp_ = id;
    has_events_ = true;
    return id;
  }
  // (c) a resident program at interrupt time.
  if (const RunId id = by_psp_[psp].closed; id != NO_RUN) return id;
  // (d) a program that the log did not see start.
  const bool open = open_.empty();
  const RunId id = start_run(psp_run_name(psp), true, NO_RUN, open);
  ProgramRun& run = runs_[id];
  run.psp = psp;
  run.has_psp = true;
  if (open) {
    open_without_psp_.pop_back();
    by_psp_[psp].open = id;
  } else {
    by_psp_[psp].closed = id;
  }
  return id;
}

RunId RunTracker::fcb_root() {
  if (fcb_root_ == NO_RUN) fcb_root_ = start_run(psp_run_name(0), true, NO_RUN, false);
  return fcb_root_;
}

RunId RunTracker::start_run(const DosName& program, bool named_after_psp, RunId parent, bool open) {
  RunId id;
  if (free_.empty()) {
    id = static_cast<RunId>(runs_.size());
    runs_.emplace_back();
  } else {
    id = free_.back();
    free_.pop_back();
  }
  ProgramRun& run = runs_[id];
  run = ProgramRun{};
  run.program = program;
  run.named_after_psp = named_after_psp;
  run.number = ++runs_started_;
  if (parent != NO_RUN) {
    const ProgramRun& caller = runs_[parent];
    run.parent_number = caller.number;
    run.depth = caller.depth + 1;
    run.parent_psp = caller.psp;
    run.has_parent_psp = caller.has_psp;
  }
  if (open) {
    run.open = true;
    run.open_position = static_cast<std::uint32_t>(open_.size());
    open_without_psp_.push_back(run.open_position);
    open_.push_back(id);
  }
  started_[started_count_++] = id;
  has_events_ = true;
  return id;
}

void RunTracker::close_inside(std::size_t kept) {
  while (open_.size() > kept) {
    const RunId id = open_.back();
    open_.pop_back();
    ProgramRun& run = runs_[id];
    run.open = false;
    if (!run.has_psp) {
      // A run without a PSP is the innermost of those: positions grow inwards.
      open_without_psp_.pop_back();
      forget(id);
      continue;
    }
    PspRuns& of_psp = by_psp_[run.psp];
    of_psp.open = NO_RUN;
    const RunId replaced = of_psp.closed;
    of_psp.closed = id;
    if (replaced != NO_RUN) forget(replaced);
  }
}

void RunTracker::forget(RunId id) { free_.push_back(id); }
