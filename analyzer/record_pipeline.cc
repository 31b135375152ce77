// The record steps of the analysis.
#include "analyzer/record_pipeline.h"

#include <cstring>

namespace {
constexpr char UNKNOWN_FILE[] = "unknown";
}

void RecordPipeline::run_named(const LogRecord& record) {
  const Layout layout = layout_of(record.code);
  if (layout == Layout::open) {
    // The record's name buffer has the size of the entry's, so it is copied whole.
    static_assert(sizeof record.name == sizeof(HandleEntry::name));
    HandleEntry& entry = handles_.entry_for(record.psp, record.handle);
    std::memcpy(entry.name, record.name, sizeof entry.name);
    const bool named = record.name[0] != '\0';
    // An open or create adds no counts: it only makes its file's entry exist. That entry
    // is found once here, for the temporary mark too (a create-temporary of an empty
    // name still marks the entry of the empty name), and its slot is remembered, which
    // spares every later read, write and close on the pair a lookup by name.
    std::int32_t slot = NO_FILE_SLOT;
    if (named || record.code == record_code::CREATE_TEMPORARY) slot = file_slots_.find_file(record.name);
    if (record.code == record_code::CREATE_TEMPORARY) table_.entry(static_cast<std::uint16_t>(slot)).temporary = 1;
    entry.file_slot = named ? slot : NO_FILE_SLOT;
  } else if (layout == Layout::fcb || layout == Layout::exec) {
    if (record.name[0] != '\0') add_record(table_.entry(file_slots_.find_file(record.name)), record);
  } else if (layout == Layout::transfer) {
    run_handle_record(record);
  }
  // Dup records change nothing.
}

std::int32_t RecordPipeline::unknown_slot() {
  if (unknown_slot_ == NO_FILE_SLOT) unknown_slot_ = table_.find_file(UNKNOWN_FILE);
  return unknown_slot_;
}
