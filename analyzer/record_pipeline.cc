// The record steps of the analysis.
#include "analyzer/record_pipeline.h"

FileSlot RecordPipeline::unknown_slot() {
  if (unknown_slot_ == HandleList::NOT_REGISTERED) unknown_slot_ = table_.find_file(DosName::from("unknown"));
  return unknown_slot_;
}
