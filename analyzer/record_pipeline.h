// The record steps of the analysis: each record through the registry and the accumulation.
#pragma once

#include <cstdint>

#include "analyzer/accumulation.h"
#include "analyzer/handle_registry.h"
#include "analyzer/log_format.h"
#include "dos/always_inline.h"
#include "stats/file_table.h"

// The step of a handle open or create: its file is registered for the pair (the record's,
// as the registry keys it), and a
// create-temporary marks its file temporary. The entry is found once, for the temporary
// mark too, and its slot is what the registry keeps. Returns the slot, or
// HandleRegistry::NO_FILE for a record without a name.
VEK_ALWAYS_INLINE FileSlot register_open_record(FileTable& table, HandleRegistry& handles, PairKey pair,
                                                const LogRecord& record) {
  const bool named = !record.name.empty();
  if (!named && record.code != record_code::CREATE_TEMPORARY) {
    handles.register_file(pair, HandleRegistry::NO_FILE);
    return HandleRegistry::NO_FILE;
  }
  const FileSlot slot = table.find_file(record.name);
  // A file created as a temporary file is left out of the report for good, with the
  // counts it had before and all it collects later. A create-temporary of an empty name
  // still marks the entry of the empty name.
  if (record.code == record_code::CREATE_TEMPORARY) table.entry(slot).temporary = 1;
  const FileSlot registered = named ? slot : HandleRegistry::NO_FILE;
  handles.register_file(pair, registered);
  return registered;
}

// For every record, in this order: handle opens and creates register their name for the
// process and handle; a create-temporary marks its file temporary; handle closes, reads
// and writes are charged to the name registered for their pair, or to "unknown"; every
// record with a name is then tallied. Dup records change nothing.
//
// The steps are inline: they are a few lookups and additions per record, done millions
// of times, and a call would cost about as much as the step. The pipeline holds the
// registry itself, not a reference to it: in the analysis loop the address of the places
// is then one load from the stack, not two (0.9 instructions per record of a log, 1.9%).
class RecordPipeline {
 public:
  explicit RecordPipeline(FileTable& table) : table_(table) {}

  // For the loop's scout: how many of the registry's lines are in use, and a fetch of the
  // place of a pair whose record comes soon.
  std::uint32_t lines_in_use() const { return handles_.lines_in_use(); }
  VEK_ALWAYS_INLINE void prefetch(PairKey pair) const { handles_.prefetch(pair); }

  VEK_ALWAYS_INLINE void run(const LogRecord& record) {
    // The handle reads, writes and closes, three records in four, go first, ahead of the
    // general dispatch: a test that is nearly always right costs less than the jump.
    if (record.layout == Layout::transfer) {
      run_handle_record(record);
      return;
    }
    switch (record.layout) {
      case Layout::open:
        run_open_record(record);
        break;
      case Layout::fcb:
      case Layout::exec:
        if (!record.name.empty()) add_record(table_.entry(table_.find_file(record.name)), record);
        break;
      case Layout::transfer:
      case Layout::dup:
      case Layout::invalid:
        break;
    }
  }

 private:
  // A handle close, read or write carries no name: it is charged to the file last opened
  // or created on its process and handle, whose slot the registry keeps, or to "unknown".
  // A pair registered with an empty name is not tallied.
  VEK_ALWAYS_INLINE void run_handle_record(const LogRecord& record) {
    FileSlot slot = handles_.file_slot(record.pair);
    // Both values that name no file lie above every slot: one test for the common case.
    if (slot >= TABLE_SLOTS) {
      if (slot == HandleRegistry::NO_FILE) return;
      slot = unknown_slot();
    }
    add_transfer_record(table_.entry(slot), record);
  }

  // A handle open or create registers its file for the pair and is tallied like any
  // record with a name: the table of counters has it add nothing (see accumulation.h),
  // so finding its entry, which makes the entry exist, is all that its tally does.
  VEK_ALWAYS_INLINE void run_open_record(const LogRecord& record) {
    register_open_record(table_, handles_, record.pair, record);
  }

  // The slot of "unknown", the file of pairs never registered, created at first need.
  // Inline, though seldom run: a call would let the pipeline's address out, and the loop
  // would then load the table's and the registry's addresses from it for every record.
  FileSlot unknown_slot() {
    if (unknown_slot_ == HandleRegistry::NOT_REGISTERED) unknown_slot_ = table_.find_file(DosName::from("unknown"));
    return unknown_slot_;
  }

  FileTable& table_;
  HandleRegistry handles_;
  FileSlot unknown_slot_ = HandleRegistry::NOT_REGISTERED;
};
