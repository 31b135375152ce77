// The benchmark's inputs: activity logs and reports generated from a fixed seed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

// A small generator (splitmix64) whose sequence is the same on every platform and with
// every standard library, so that every run of the benchmark reads the same bytes.
class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed) {}

  std::uint64_t next();
  // A value in 0 to bound - 1 (bound > 0).
  std::uint32_t below(std::uint32_t bound) { return static_cast<std::uint32_t>(next() % bound); }

 private:
  std::uint64_t state_;
};

// Writes the log of a busy machine: `records` records of the usual mix of DOS calls
// (handle opens, reads, writes and closes, FCB calls, program runs, dups and creates,
// temporary files among them) over about 600 distinct 8.3 names, 30 processes and
// handles 5 to 19. Returns false when the file cannot be written.
bool write_standard_log(std::FILE* file, std::uint64_t records);

// Writes a log that registers `pairs` distinct process and handle pairs, one open each in
// a scrambled order, and then spends the rest of its `records` records (the same mix as
// the standard log) on pairs drawn from all of them. Returns false on a write error.
bool write_many_pairs_log(std::FILE* file, std::uint64_t records, std::uint32_t pairs);

// Writes a log that registers `pairs` distinct process and handle pairs spread over the
// whole 24-bit range of process and handle (nearly every one of the 65,536 processes has
// some), one open each, and then spends the rest of its `records` records (the mix of the
// standard log) on pairs drawn from all of them. Returns false on a write error.
bool write_spread_pairs_log(std::FILE* file, std::uint64_t records, std::uint32_t pairs);

// The text of report number `index` (from 0): the header and `rows` rows, as the analyzer
// prints them, over names that reports of the same series share, so that the merger adds
// rows of the same file from different reports. `rows` must stay below 1800.
std::string make_report(std::uint32_t index, std::uint32_t rows);
