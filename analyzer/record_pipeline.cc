// The record steps of the analysis.
#include "analyzer/record_pipeline.h"

#include "analyzer/accumulation.h"
#include "analyzer/log_format.h"

namespace {
constexpr char UNKNOWN_FILE[] = "unknown";
}

void RecordPipeline::run(const LogRecord& record) {
  switch (layout_of(record.code)) {
    case Layout::open: {
      HandleEntry& entry = handles_.add_handle(record.name, record.psp, record.handle);
      if (record.code == record_code::CREATE_TEMPORARY) mark_temporary(table_, record.name);
      // An open's entry is found or created here anyway; remembering its slot spares
      // every later read, write and close on the pair a lookup by name.
      entry.file_slot = record.name[0] != '\0' ? tally_record(table_, record) : NO_FILE_SLOT;
      break;
    }
    case Layout::transfer:
      charge_handle_record(record);
      break;
    case Layout::fcb:
    case Layout::exec:
      if (record.name[0] != '\0') tally_record(table_, record);
      break;
    case Layout::dup:
    case Layout::invalid:
      break;
  }
}

// A close, read or write carries no name: it is charged to the file last opened or
// created on its process and handle. A pair registered with an empty name is not tallied.
void RecordPipeline::charge_handle_record(const LogRecord& record) {
  const HandleEntry* entry = handles_.find(handle_key(record.psp, record.handle));
  std::int32_t slot;
  if (entry != nullptr) {
    slot = entry->file_slot;
  } else {
    if (unknown_slot_ == NO_FILE_SLOT) unknown_slot_ = table_.find_file(UNKNOWN_FILE);
    slot = unknown_slot_;
  }
  if (slot != NO_FILE_SLOT) add_record(table_.entry(static_cast<std::uint16_t>(slot)), record);
}
