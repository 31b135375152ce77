// Which run of which program each record of the log belongs to.
//
// Every exec record starts a run of the program it names. The log says nothing of a
// program's end, and a PSP is handed out again to the next program, so a record is
// charged by these rules, in this order:
//   (a) a record with a PSP that an open run has goes to the innermost such run, and every
//       run opened inside it is closed, also those that never got a PSP (they have ended,
//       some without a logged call);
//   (b) otherwise the innermost open run without a PSP (a program just started) takes the
//       PSP and the record; an exec record too (a program whose first call is an exec);
//   (c) otherwise the record goes to the most recent closed run that had that PSP (a
//       resident program calling DOS from an interrupt keeps its PSP, which no other
//       program gets while it stays resident);
//   (d) otherwise to a new root run named "PSP 0A4E" after the PSP: open when no run is
//       open (a program started before the log began, where the chain of running programs
//       starts), closed otherwise (a resident program loaded before the log began).
// An FCB record carries no PSP: it goes to the innermost open run, or while none is open
// to one closed root run "PSP 0000". An exec record is charged by the rules to its
// caller's run, and the new run becomes that run's child and the innermost open run; an
// exec from PSP 0000 (DOS starting the first shell) closes every open run and starts a
// root run. The exec record's own figures (the program's load) belong to the new run.
//
// A call of a resident program between an exec record and the new program's first
// logged call takes the new run: the log cannot tell the two apart.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "analyzer/log_format.h"
#include "dos/always_inline.h"
#include "dos/dos_name.h"

using RunId = std::uint32_t;
inline constexpr RunId NO_RUN = 0xFFFFFFFF;

struct ProgramRun {
  DosName program;                  // the exec record's name, or "PSP 0A4E" for a root found so
  bool named_after_psp = false;     // a root run named after its PSP
  std::uint32_t number = 0;         // in start order, from 1
  std::uint32_t parent_number = 0;  // 0 for a root
  std::uint32_t depth = 0;          // 0 for a root
  std::uint32_t program_index = 0;  // the caller's, set_program_index
  std::uint16_t psp = 0;
  bool has_psp = false;
  // The PSP of the run that made the exec, whose handles the new program's PSP starts with.
  std::uint16_t parent_psp = 0;
  bool has_parent_psp = false;
  bool open = false;
  std::uint32_t open_position = 0;  // where in the chain of open runs, while open
};

// The runs of a log and the rules above. Keeps the open runs, the latest closed run of each
// PSP and the closed root "PSP 0000": a run that no rule can reach again is forgotten, and
// its id given to a later run. So the memory does not grow with the log.
class RunTracker {
 public:
  RunTracker();

  // Charges the record to its run, starting and closing runs as the rules say; returns the
  // run that the record's figures belong to.
  VEK_ALWAYS_INLINE RunId charge(const LogRecord& record) {
    if (record.layout == Layout::fcb) return open_.empty() ? fcb_root() : open_.back();
    if (record.layout == Layout::exec) return start_program(record);
    return caller(record.psp);
  }

  const ProgramRun& run(RunId id) const { return runs_[id]; }
  void set_program_index(RunId id, std::uint32_t index) { runs_[id].program_index = index; }

  // Whether a charge since the last forget_events started a run or gave one its PSP: a
  // test per record instead of two.
  bool has_events() const { return has_events_; }
  // The runs started since, in start order: none, the new run of an exec, a root run
  // named after a PSP, or such a root and an exec's run.
  std::span<const RunId> started() const { return {started_.data(), started_count_}; }
  // The run that took its PSP since (rule b), or NO_RUN.
  RunId took_psp() const { return took_psp_; }
  // To be called after each charge that has events, before the next.
  void forget_events() {
    has_events_ = false;
    started_count_ = 0;
    took_psp_ = NO_RUN;
  }

  std::uint32_t runs_started() const { return runs_started_; }

 private:
  RunId start_program(const LogRecord& record);
  // The run of a record of `psp` by the rules: (a) and (c), the common cases, inline; (b)
  // and (d) in new_caller.
  VEK_ALWAYS_INLINE RunId caller(std::uint16_t psp) {
    // (a): the innermost open run of the PSP; the runs inside it have ended.
    const PspRuns& of_psp = by_psp_[psp];
    if (const RunId id = of_psp.open; id != NO_RUN) {
      if (runs_[id].open_position + 1 < open_.size()) close_inside(runs_[id].open_position + 1);
      return id;
    }
    // (c), unless a program just started takes the PSP first (b).
    if (open_without_psp_.empty()) {
      if (of_psp.closed != NO_RUN) return of_psp.closed;
    }
    return new_caller(psp);
  }
  RunId new_caller(std::uint16_t psp);
  RunId fcb_root();
  RunId start_run(const DosName& program, bool named_after_psp, RunId parent, bool open);
  // Closes the open runs from the innermost until `kept` are left.
  void close_inside(std::size_t kept);
  void forget(RunId id);

  std::vector<ProgramRun> runs_;
  std::vector<RunId> free_;                      // ids of forgotten runs
  std::vector<RunId> open_;                      // the chain of open runs, the innermost last
  std::vector<std::uint32_t> open_without_psp_;  // their positions in open_, ascending
  // Per PSP, its open run and its latest closed run, or NO_RUN: side by side, one look.
  struct PspRuns {
    RunId open = NO_RUN;
    RunId closed = NO_RUN;
  };
  std::vector<PspRuns> by_psp_;
  RunId fcb_root_ = NO_RUN;
  std::uint32_t runs_started_ = 0;
  std::array<RunId, 2> started_{};
  std::size_t started_count_ = 0;
  RunId took_psp_ = NO_RUN;
  bool has_events_ = false;
};

// "PSP 0A4E": the name of a root run found by its PSP, four upper-case hexadecimal digits.
DosName psp_run_name(std::uint16_t psp);
