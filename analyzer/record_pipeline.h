// The record steps of the analysis: each record through the registry and the accumulation.
#pragma once

#include <cstdint>

#include "analyzer/handle_registry.h"
#include "analyzer/log_reader.h"
#include "stats/file_table.h"

// For every record, in this order: handle opens and creates register their name for the
// process and handle; a create-temporary marks its file temporary; handle closes, reads
// and writes are charged to the name registered for their pair, or to "unknown"; every
// record with a name is then tallied. Dup records change nothing.
class RecordPipeline {
 public:
  RecordPipeline(FileTable& table, HandleList& handles) : table_(table), handles_(handles) {}

  void run(const LogRecord& record);

 private:
  void charge_handle_record(const LogRecord& record);

  FileTable& table_;
  HandleList& handles_;
  std::int32_t unknown_slot_ = NO_FILE_SLOT;
};
