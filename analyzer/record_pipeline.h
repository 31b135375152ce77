// The record steps of the analysis: each record through the registry and the accumulation.
#pragma once

#include <cstdint>
#include <cstring>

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
//
// The steps are inline: they are a few lookups and additions per record, done millions
// of times, and a call would cost about as much as the step.
class RecordPipeline {
 public:
  RecordPipeline(FileTable& table, HandleList& handles) : table_(table), handles_(handles), file_slots_(table) {}

  void run(const LogRecord& record) {
    switch (layout_of(record.code)) {
      case Layout::transfer:
        run_handle_record(record);
        break;
      case Layout::open:
        run_open_record(record);
        break;
      case Layout::fcb:
      case Layout::exec:
        if (record.name[0] != '\0') tally_record(record);
        break;
      case Layout::dup:
      case Layout::invalid:
        break;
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
  // Finds or creates the entry of the record's name, which is not empty, and adds the
  // record to it.
  void tally_record(const LogRecord& record) { add_record(table_.entry(file_slots_.find_file(record.name)), record); }

  // A handle open or create registers its name for the pair. Its tally adds no counts:
  // it only makes the file's entry exist. That entry is found once, for the temporary
  // mark too, and its slot is remembered, which spares every later read, write and close
  // on the pair a lookup by name.
  void run_open_record(const LogRecord& record) {
    // The record's name buffer has the size of the entry's, so it is copied whole.
    static_assert(sizeof record.name == sizeof(HandleEntry::name));
    HandleEntry& entry = handles_.entry_for(record.psp, record.handle);
    std::memcpy(entry.name, record.name, sizeof entry.name);
    const bool named = record.name[0] != '\0';
    std::int32_t slot = NO_FILE_SLOT;
    if (named || record.code == record_code::CREATE_TEMPORARY) slot = file_slots_.find_file(record.name);
    if (record.code == record_code::CREATE_TEMPORARY) mark_temporary(static_cast<std::uint16_t>(slot));
    entry.file_slot = named ? slot : NO_FILE_SLOT;
  }

  // A file created as a temporary file is left out of the report for good, with the
  // counts it had before and all it collects later. A create-temporary of an empty name
  // still marks the entry of the empty name.
  void mark_temporary(std::uint16_t slot) { table_.entry(slot).temporary = 1; }

  // The slot of "unknown", the file of pairs never registered, created at first need.
  std::int32_t unknown_slot();

  FileTable& table_;
  HandleList& handles_;
  FileSlotCache file_slots_;
  std::int32_t unknown_slot_ = NO_FILE_SLOT;
};
