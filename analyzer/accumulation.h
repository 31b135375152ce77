// Adding a record's sector counts to its file's figures.
#pragma once

#include "analyzer/log_format.h"
#include "analyzer/log_reader.h"
#include "stats/file_table.h"

// Adds the record to `stats` by its code: an execution adds one run and its sectors to
// the reads; reads to the reads; writes and closes to the writes; opens and creates add
// nothing. Every addition wraps at the counter's width. Inline: it runs for nearly every
// record.
inline void add_record(FileStats& stats, const LogRecord& record) {
  using namespace record_code;
  switch (record.code) {
    case EXECUTE_PROGRAM:
      ++stats.exec_count;
      [[fallthrough]];
    case HANDLE_READ:
    case FCB_SEQUENTIAL_READ:
    case FCB_RANDOM_READ:
    case FCB_BLOCK_READ:
      stats.sr_requested += record.r_sec;
      stats.sr_performed += record.p_sec;
      break;
    // A close's sectors are those the close wrote out.
    case HANDLE_WRITE:
    case FCB_SEQUENTIAL_WRITE:
    case FCB_RANDOM_WRITE:
    case FCB_BLOCK_WRITE:
    case HANDLE_CLOSE:
    case FCB_CLOSE:
      stats.sw_requested += record.r_sec;
      stats.sw_performed += record.p_sec;
      break;
    default:
      break;
  }
}

// Finds or creates the entry of the record's name (which must not be empty), adds the
// record to it and returns its slot.
std::uint16_t tally_record(FileTable& table, const LogRecord& record);

// Marks the entry of `name`, created if new, as a temporary file for good: the report
// leaves it out, with the counts it had and all it collects later.
void mark_temporary(FileTable& table, const char* name);
