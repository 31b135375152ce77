// The record steps of the analysis: each record through the registry and the accumulation.
#pragma once

#include <cstdint>

#include "analyzer/accumulation.h"
#include "analyzer/file_slot_cache.h"
#include "analyzer/handle_registry.h"
#include "analyzer/log_format.h"
#include "analyzer/log_reader.h"
#include "stats/file_table.h"

// For every record, in this order: handle opens and creates register their name for the
// process and handle; a create-temporary marks its file temporary; handle closes, reads
// and writes are charged to the name registered for their pair, or to "unknown"; every
// record with a name is then tallied. Dup records change nothing.
class RecordPipeline {
 public:
  RecordPipeline(FileTable& table, HandleList& handles) : table_(table), handles_(handles), file_slots_(table) {}

  // Inline for the handle reads, writes and closes, three records in four, whose steps
  // are a lookup and two additions.
  void run(const LogRecord& record) {
    if (layout_of(record.code) == Layout::transfer) {
      run_handle_record(record);
    } else {
      run_named(record);
    }
  }

  // run() for a record known to be a handle close, read or write. Such a record carries
  // no name: it is charged to the file last opened or created on its process and handle,
  // whose slot the pair's entry keeps. A pair registered with an empty name is not
  // tallied.
  void run_handle_record(const LogRecord& record) {
    const HandleEntry* entry = handles_.find(handle_key(record.psp, record.handle));
    std::int32_t slot = entry != nullptr ? entry->file_slot : unknown_slot();
    if (slot != NO_FILE_SLOT) add_handle_record(table_.entry(static_cast<std::uint16_t>(slot)), record);
  }

 private:
  void run_named(const LogRecord& record);
  // The slot of "unknown", the file of pairs never registered, created at first need.
  std::int32_t unknown_slot();

  FileTable& table_;
  HandleList& handles_;
  FileSlotCache file_slots_;
  std::int32_t unknown_slot_ = NO_FILE_SLOT;
};
