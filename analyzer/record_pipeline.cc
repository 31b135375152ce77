// The record steps of the analysis.
#include "analyzer/record_pipeline.h"

#include <cstring>

namespace {
constexpr char UNKNOWN_FILE[] = "unknown";
}

void RecordPipeline::run_named(const LogRecord& record) {
  switch (layout_of(record.code)) {
    case Layout::open: {
      // The record's name buffer has the size of the entry's, so it is copied whole.
      static_assert(sizeof record.name == sizeof(HandleEntry::name));
      HandleEntry& entry = handles_.entry_for(record.psp, record.handle);
      std::memcpy(entry.name, record.name, sizeof entry.name);
      if (record.code == record_code::CREATE_TEMPORARY) table_.entry(file_slots_.find_file(record.name)).temporary = 1;
      // An open's entry is found or created here anyway; remembering its slot spares
      // every later read, write and close on the pair a lookup by name.
      entry.file_slot = record.name[0] != '\0' ? tally(record) : NO_FILE_SLOT;
      break;
    }
    case Layout::fcb:
    case Layout::exec:
      if (record.name[0] != '\0') tally(record);
      break;
    case Layout::transfer:
      run_handle_record(record);
      break;
    case Layout::dup:
    case Layout::invalid:
      break;
  }
}

std::uint16_t RecordPipeline::tally(const LogRecord& record) {
  std::uint16_t slot = file_slots_.find_file(record.name);
  add_record(table_.entry(slot), record);
  return slot;
}

std::int32_t RecordPipeline::unknown_slot() {
  if (unknown_slot_ == NO_FILE_SLOT) unknown_slot_ = table_.find_file(UNKNOWN_FILE);
  return unknown_slot_;
}
