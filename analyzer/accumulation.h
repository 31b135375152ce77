// Adding a record's sector counts to its file's figures.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>

#include "analyzer/log_format.h"
#include "stats/file_table.h"

// Which counters a record code adds to.
enum class Counters : std::uint8_t { none, reads, writes, execution_and_reads };

// Per record code: an execution adds one run and its sectors to the reads; reads add to
// the reads; writes and closes to the writes (a close's sectors are those the close wrote
// out); opens, creates, dups and undefined codes add nothing. The one rule of what a
// record adds: change a code's effect here.
inline constexpr std::array<Counters, 256> COUNTERS_OF_CODE = [] {
  using namespace record_code;
  std::array<Counters, 256> counters{};
  counters[EXECUTE_PROGRAM] = Counters::execution_and_reads;
  for (std::uint8_t code : {HANDLE_READ, FCB_SEQUENTIAL_READ, FCB_RANDOM_READ, FCB_BLOCK_READ}) {
    counters[code] = Counters::reads;
  }
  for (std::uint8_t code :
       {HANDLE_WRITE, FCB_SEQUENTIAL_WRITE, FCB_RANDOM_WRITE, FCB_BLOCK_WRITE, HANDLE_CLOSE, FCB_CLOSE}) {
    counters[code] = Counters::writes;
  }
  return counters;
}();

// Adds a record's sectors to a pair of counters, the requested and the performed. The
// fence between the two additions emits no instruction: it only keeps the compiler from
// joining them into vector work (two moves into a vector register, a shuffle, a load, an
// addition and a store, where two additions to memory do), which saves three
// instructions per record of a log.
inline void add_sectors(std::uint32_t& requested, std::uint32_t& performed, const LogRecord& record) {
  requested += record.r_sec;
  std::atomic_signal_fence(std::memory_order_seq_cst);
  performed += record.p_sec;
}

// Adds the record to `stats` by its code. Every addition wraps at the counter's width.
// Inline: it runs for nearly every record; tests in the order of how often each effect
// comes, instead of a jump through a table of the four cases, which costs more.
inline void add_record(FileStats& stats, const LogRecord& record) {
  const Counters counters = COUNTERS_OF_CODE[record.code];
  if (counters == Counters::none) return;
  if (counters == Counters::writes) {
    add_sectors(stats.sw_requested, stats.sw_performed, record);
    return;
  }
  if (counters == Counters::execution_and_reads) ++stats.exec_count;
  add_sectors(stats.sr_requested, stats.sr_performed, record);
}
