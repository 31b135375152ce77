// Adding a record's sector counts to its file's figures.
#pragma once

#include <array>
#include <cstdint>

#include "analyzer/log_format.h"
#include "analyzer/log_reader.h"
#include "stats/file_table.h"

// Which counters a record code adds to.
enum class Counters : std::uint8_t { none, reads, writes, execution_and_reads };

// Per record code: an execution adds one run and its sectors to the reads; reads add to
// the reads; writes and closes to the writes (a close's sectors are those the close wrote
// out); opens, creates, dups and undefined codes add nothing.
extern const std::array<Counters, 256> COUNTERS_OF_CODE;

// Adds the record to `stats` by its code. Every addition wraps at the counter's width.
// Inline, with the code's effect looked up in a table: it runs for nearly every record.
inline void add_record(FileStats& stats, const LogRecord& record) {
  switch (COUNTERS_OF_CODE[record.code]) {
    case Counters::execution_and_reads:
      ++stats.exec_count;
      [[fallthrough]];
    case Counters::reads:
      stats.sr_requested += record.r_sec;
      stats.sr_performed += record.p_sec;
      break;
    case Counters::writes:
      stats.sw_requested += record.r_sec;
      stats.sw_performed += record.p_sec;
      break;
    case Counters::none:
      break;
  }
}

// add_record for a handle read, write or close, the bulk of every log: the same effect,
// told apart by the one code that reads.
inline void add_handle_record(FileStats& stats, const LogRecord& record) {
  if (record.code == record_code::HANDLE_READ) {
    stats.sr_requested += record.r_sec;
    stats.sr_performed += record.p_sec;
  } else {
    stats.sw_requested += record.r_sec;
    stats.sw_performed += record.p_sec;
  }
}
