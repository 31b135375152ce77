// Adding a record's sector counts to its file's figures.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "analyzer/log_format.h"
#include "dos/always_inline.h"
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

// Where in a file's FileStats the two counters lie, as offsets, that a record's sectors
// go to: the requested and the performed counter of the reads or of the writes.
struct CounterPair {
  std::uint8_t requested;
  std::uint8_t performed;
};

// Per record code, from COUNTERS_OF_CODE: the reads pair or the writes pair (the reads pair
// for a code that adds nothing, which add_record does not ask).
inline constexpr std::array<CounterPair, 256> COUNTER_PAIR_OF_CODE = [] {
  std::array<CounterPair, 256> pairs{};
  for (std::size_t code = 0; code < pairs.size(); ++code) {
    pairs[code] = COUNTERS_OF_CODE[code] == Counters::writes
                      ? CounterPair{offsetof(FileStats, sw_requested), offsetof(FileStats, sw_performed)}
                      : CounterPair{offsetof(FileStats, sr_requested), offsetof(FileStats, sr_performed)};
  }
  return pairs;
}();

// Adds `sectors` to the 32-bit counter of `stats` at `offset`; wraps.
VEK_ALWAYS_INLINE void add_sectors(FileStats& stats, std::uint8_t offset, std::uint16_t sectors) {
  unsigned char* const counter = reinterpret_cast<unsigned char*>(&stats) + offset;
  std::uint32_t value;
  std::memcpy(&value, counter, sizeof value);
  value += sectors;
  std::memcpy(counter, &value, sizeof value);
}

// Adds the sectors of a transfer record (a handle read, write or close, which always adds
// to one pair) to `stats`. The pair is taken from a table instead of a test of the code
// (the plain form: `if writes, add to sw_*, else to sr_*`): whether a record reads or
// writes follows no pattern that the processor could predict, and with the test the
// standard log of the benchmark took 35% more time for the same instructions. Each
// counter by its offset: one load and an addition at the address, where a member pointer
// also costs a load of the pointer and an addition of addresses (2.6 instructions per
// record, 5%). The two offsets come from the table each on its own, so that the compiler
// does not see the two counters side by side and join the additions into vector work
// (moves into vector registers, a shuffle, a load, an addition and a store, where two
// additions to memory do); bench/check_binary.sh checks that it does not.
VEK_ALWAYS_INLINE void add_transfer_record(FileStats& stats, const LogRecord& record) {
  const CounterPair& pair = COUNTER_PAIR_OF_CODE[record.code];
  add_sectors(stats, pair.requested, record.r_sec);
  add_sectors(stats, pair.performed, record.p_sec);
}

// Adds the record to `stats` by its code. Every addition wraps at the counter's width.
VEK_ALWAYS_INLINE void add_record(FileStats& stats, const LogRecord& record) {
  const Counters counters = COUNTERS_OF_CODE[record.code];
  if (counters == Counters::none) return;
  if (counters == Counters::execution_and_reads) ++stats.exec_count;
  add_transfer_record(stats, record);
}

static_assert(
    [] {
      for (const auto& [code, layout] : RECORD_CODES) {
        if (layout == Layout::transfer && COUNTERS_OF_CODE[code] != Counters::reads &&
            COUNTERS_OF_CODE[code] != Counters::writes) {
          return false;
        }
      }
      return true;
    }(),
    "add_transfer_record takes every transfer record to add to one pair of counters");
static_assert(
    [] {
      for (const auto& [code, layout] : RECORD_CODES) {
        if (layout == Layout::open && COUNTERS_OF_CODE[code] != Counters::none) return false;
      }
      return true;
    }(),
    "the record steps add nothing for an open or create");
