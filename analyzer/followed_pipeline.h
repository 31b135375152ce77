// The record steps with handles followed through dups and execs, and each record charged
// to its run of a program.
#pragma once

#include <cstdint>

#include "analyzer/accumulation.h"
#include "analyzer/handle_registry.h"
#include "analyzer/log_format.h"
#include "analyzer/program_tally.h"
#include "analyzer/record_pipeline.h"
#include "analyzer/run_tracker.h"
#include "dos/always_inline.h"
#include "stats/file_table.h"

// The file table's steps as the plain pipeline runs them, with two more facts of DOS: a
// dup or force-dup makes its new handle (the record's second handle) refer to the file of
// the first, or to "unknown" where the first refers to none; and a new program's PSP
// starts with a copy of its parent's handles, as vek follows them, when the program takes
// it with its first logged call (DOS copies the handle table at the exec; a handle opened
// not to be inherited cannot be told from the log and is taken as inherited). An open or
// create replaces what a handle referred to. Each record, with the file it was charged
// to, then goes to the tally of its run.
template <typename Tally>
class FollowedPipeline {
 public:
  FollowedPipeline(FileTable& table, Tally& tally) : table_(table), tally_(tally) {}

  std::uint32_t lines_in_use() const { return handles_.lines_in_use(); }
  VEK_ALWAYS_INLINE void prefetch(PairKey pair) const { handles_.prefetch(process_first_key(pair)); }

  VEK_ALWAYS_INLINE void run(const LogRecord& record) {
    const RunId run = runs_.charge(record);
    if (runs_.has_events()) take_events();
    tally_.add(runs_.run(run), record, file_steps(record));
  }

 private:
  // The file table's steps; returns the slot of the file the record was charged to, or
  // HandleRegistry::NO_FILE, and the key of what led to it.
  VEK_ALWAYS_INLINE Charge file_steps(const LogRecord& record) {
    switch (record.layout) {
      case Layout::transfer: {
        const PairKey pair = process_first_key(record.pair);
        FileSlot slot = handles_.file_slot(pair);
        if (slot >= TABLE_SLOTS) {
          if (slot == HandleRegistry::NO_FILE) return {slot, pair};
          slot = unknown_slot();
        }
        add_transfer_record(table_.entry(slot), record);
        return {slot, pair};
      }
      case Layout::open: {
        const PairKey pair = process_first_key(record.pair);
        return {register_open_record(table_, handles_, pair, record), pair};
      }
      case Layout::fcb:
      case Layout::exec: {
        if (record.name.empty()) return {HandleRegistry::NO_FILE, FCB_KEY};
        const FileSlot slot = table_.find_file(record.name);
        add_record(table_.entry(slot), record);
        return {slot, FCB_KEY + slot};
      }
      case Layout::dup:
        duplicate(record);
        break;
      case Layout::invalid:
        break;
    }
    return {HandleRegistry::NO_FILE, FCB_KEY};
  }

  // A run that took its PSP starts with its parent's handles; a run that started goes to
  // the tally.
  void take_events() {
    if (const RunId took = runs_.took_psp(); took != NO_RUN) {
      const ProgramRun& taker = runs_.run(took);
      if (taker.has_parent_psp) {
        handles_.inherit(taker.parent_psp, taker.psp);
      } else {
        handles_.forget(taker.psp);
      }
    }
    for (RunId started : runs_.started()) tally_.start(runs_, started);
    runs_.forget_events();
  }

  // The dup layout's handles are 16 bits wide, the others' one byte: a handle above 255
  // is never opened, read or written in the log, so it refers to no file.
  void duplicate(const LogRecord& record) {
    constexpr std::uint16_t LARGEST_HANDLE = 255;
    if (record.second_handle > LARGEST_HANDLE) return;
    const PairKey to = process_first_key(pair_key(record.psp, static_cast<std::uint8_t>(record.second_handle)));
    if (record.handle > LARGEST_HANDLE) {
      handles_.refer_to_none(to);
    } else {
      handles_.duplicate(process_first_key(pair_key(record.psp, static_cast<std::uint8_t>(record.handle))), to);
    }
  }

  FileSlot unknown_slot() {
    if (unknown_slot_ == HandleRegistry::NOT_REGISTERED) unknown_slot_ = table_.find_file(DosName::from("unknown"));
    return unknown_slot_;
  }

  FileTable& table_;
  Tally& tally_;
  HandleRegistry handles_;  // keyed process first
  RunTracker runs_;
  FileSlot unknown_slot_ = HandleRegistry::NOT_REGISTERED;
};
