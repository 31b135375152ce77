// The running count of records on standard error during the analysis.
#pragma once

#include <cstddef>
#include <cstdint>

#include "run/message_stream.h"

// "records read: 0     " at the start, then every 50 records the count written over the
// one shown before it, and at the end the final count and a newline. Each count steps
// back with backspaces over the count shown before it: six columns while that count had
// six digits or fewer (the counts are left-aligned in six columns), one per digit beyond.
// A count narrower than the one before it, the first after the count wrapped, blanks
// what is left of that one and steps back over the blanks: the line shows the count alone.
//
// The count is only looked at when the message stream is about to write anything (before
// each read of the log, before any message, at the end): the text of the updates is made
// then, for all multiples of 50 reached since. The bytes are the same as if each update
// had been written at its record, and the analysis loop pays no test and branch per
// record for the display. The count is unsigned 32-bit and wraps; after a wrap 0 is
// again a multiple of 50.
class ProgressDisplay : public PendingProgress {
 public:
  static constexpr std::uint32_t UPDATE_INTERVAL = 50;

  // `records_before` is the count that the display takes as already shown: 0 in a run.
  explicit ProgressDisplay(MessageStream& messages, std::uint32_t records_before = 0);
  // Writes the updates still owed (a run stopped inside the loop leaves its progress line
  // unfinished, with every update of the records it read).
  ~ProgressDisplay();
  ProgressDisplay(const ProgressDisplay&) = delete;
  ProgressDisplay& operator=(const ProgressDisplay&) = delete;

  void start();
  // Counts one record read.
  void count() { ++records_read_; }
  // The records counted, as the display shows them (wrapping at 2^32).
  std::uint32_t records() const { return static_cast<std::uint32_t>(records_read_); }
  // Writes the final count and ends the line.
  void finish();

  void write_pending_progress() override;

 private:
  // Writes the updates of all multiples of 50 reached since the last call.
  void write_owed_updates();
  // Writes the updates of the multiples of 50 from `first` to `last`, in one run of
  // values (no wrap between them).
  void write_span(std::uint32_t first, std::uint32_t last);

  MessageStream& messages_;
  // The records read; the count shown is its low 32 bits. 64-bit, so that the compiler
  // knows that no addition to a file's 32-bit counters changes it, and the analysis loop
  // counts with one addition to memory: as a 32-bit count it took ten instructions per
  // record more. Counted in a register by the reader instead, and handed over at the end
  // of each stretch of records and by a handler when a record's steps stop the run, it
  // took as many instructions and as much time.
  std::uint64_t records_read_;
  std::uint32_t caught_up_;      // the count up to which the updates have been written
  std::uint32_t next_update_;    // the next multiple of 50 after caught_up_, wrapping
  std::size_t shown_width_ = 6;  // columns of the count on the screen: "0     " at the start
};
