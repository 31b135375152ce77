// The record steps of the analysis.
#include "analyzer/record_pipeline.h"

namespace {
constexpr char UNKNOWN_FILE[] = "unknown";
}

std::int32_t RecordPipeline::unknown_slot() {
  if (unknown_slot_ == NO_FILE_SLOT) unknown_slot_ = table_.find_file(UNKNOWN_FILE);
  return unknown_slot_;
}
