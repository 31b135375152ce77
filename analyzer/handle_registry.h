// Which file each process's handle refers to: the open-handle registry.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "analyzer/log_format.h"
#include "dos/always_inline.h"
#include "dos/dos_name.h"
#include "stats/file_table.h"

#if !defined(__GNUC__) && (defined(_M_X64) || defined(_M_IX86))
#include <xmmintrin.h>
#endif

// The file table slot registered for every process and handle pair ever opened or
// created, for the whole run. A pair is charged to the file of its last open or create
// until the next one: a close leaves it as it is.
//
// One place per possible pair, 2^24 of two bytes (32 MB of address space), found by the
// pair's key alone (see PairKey). A lookup is one access to memory and no test; a hash
// table over the pairs costs two dependent ones (slot array, then entries), and with a
// million pairs those misses are most of the run's time. The places are kept as the slot
// XOR 0xFFFF, so that the zeroed memory the system hands out reads as NOT_REGISTERED
// everywhere without being written: only the pages that hold registered pairs ever
// become resident, a few for the logs of a normal machine.
// The key of a pair in a registry keyed process first: process x 256 + handle, so that the
// 256 handles of a process lie side by side, 512 bytes, and a copy of them at an exec is one
// block instead of 256 places 128 KB apart, each a miss of the caches.
constexpr PairKey process_first_key(PairKey pair) { return (pair & 0xFFFF) << 8 | pair >> 16; }

class HandleRegistry {
 public:
  // What a pair holds when it names no file of the table.
  static constexpr FileSlot NOT_REGISTERED = 0xFFFF;  // no open or create on the pair yet
  static constexpr FileSlot NO_FILE = 0xFFFE;         // registered with an empty name
  static_assert(TABLE_SLOTS <= NO_FILE);

  HandleRegistry();
  HandleRegistry(const HandleRegistry&) = delete;
  HandleRegistry& operator=(const HandleRegistry&) = delete;
  ~HandleRegistry();

  // The slot registered for the pair, or NOT_REGISTERED or NO_FILE. Inline: every handle
  // read, write and close asks it.
  FileSlot file_slot(PairKey pair) const { return static_cast<FileSlot>(places_[pair] ^ NOT_REGISTERED); }

  // Registers `slot` (a slot of the table, or NO_FILE) for the pair: an open or create.
  void register_file(PairKey pair, FileSlot slot) {
    if (in_sample(pair) && line_is_empty(pair)) ++sampled_lines_;
    places_[pair] = static_cast<FileSlot>(slot ^ NOT_REGISTERED);
  }

  // Makes the pair `to` refer to what the pair `from` refers to: a dup of a handle. A pair
  // never registered gives a pair never registered, which is charged to "unknown".
  void duplicate(PairKey from, PairKey to) { set_place(to, places_[from]); }

  // Makes the pair refer to no file, as a pair never registered: charged to "unknown".
  void refer_to_none(PairKey pair) { set_place(pair, 0); }

  // Makes every handle of the process `to` refer to what the same handle of `from` refers
  // to, and nothing else: DOS copies the parent's handle table into a new program's PSP.
  // For a registry keyed process first (process_first_key), where a process's handles are
  // one block of places: copied a cache line at a time, and only the lines that differ, so
  // that the pages of processes without files stay untouched.
  void inherit(std::uint16_t from, std::uint16_t to) { copy_block(places_ + (PairKey{from} << 8), PairKey{to} << 8); }

  // Makes every handle of the process refer to no file: a process that starts afresh. For
  // a registry keyed process first.
  void forget(std::uint16_t psp) {
    static const FileSlot NONE[HANDLES] = {};
    copy_block(NONE, PairKey{psp} << 8);
  }

  // About the number of the places' cache lines (64 bytes, LINE_PLACES places) that hold a
  // registered pair: how much of the places the lookups spread over, which decides whether
  // the caches hold them. Counted from a sample: the pairs whose key hashes into one 256th
  // of the hash's range, about one pair in 256 of any mix of processes and handles, count
  // when their line was empty, so each line counts with the chance that the first pair
  // registered in it is one of the sample. A test before every write would make each open
  // wait for its place, which no cache holds when there are many pairs: testing the place
  // of every open made the benchmark's log of a million pairs take 23% more time.
  std::uint32_t lines_in_use() const { return sampled_lines_ * SAMPLE_SHARE; }

  // Asks the processor to fetch the place of the pair for a lookup soon after; a hint
  // that changes nothing else, and nothing at all where the compiler has no way to give
  // it. Any key will do: it is cut to 24 bits. Always inlined: GCC takes a function that
  // only prefetches for one without effects, and drops its calls before it would inline
  // them.
  VEK_ALWAYS_INLINE void prefetch(PairKey pair) const {
    const FileSlot* place = &places_[pair & (PAIR_KEYS - 1)];
#if defined(__GNUC__)
    __builtin_prefetch(place);
#elif defined(_M_X64) || defined(_M_IX86)
    _mm_prefetch(reinterpret_cast<const char*>(place), _MM_HINT_T0);
#else
    static_cast<void>(place);
#endif
  }

 private:
  static constexpr PairKey HANDLES = 256;  // the handles of a process that a pair can hold
  static constexpr std::uint32_t SAMPLE_SHARE = 256;
  // Stores `place` (a slot XOR NOT_REGISTERED) for the pair, counting its line for
  // lines_in_use as register_file does.
  void set_place(PairKey pair, FileSlot place) {
    if (in_sample(pair) && line_is_empty(pair)) ++sampled_lines_;
    places_[pair] = place;
  }

  // Copies the HANDLES places at `source` to the process's block from `first` on, line by
  // line where a line differs. A line filled that was empty counts as a pair registered in
  // it would.
  void copy_block(const FileSlot* source, PairKey first) {
    for (PairKey line = 0; line < HANDLES; line += LINE_PLACES) {
      FileSlot* destination = places_ + first + line;
      if (lines_equal(destination, source + line)) continue;
      if (in_sample(first + line) && line_is_empty(first + line)) ++sampled_lines_;
      std::memcpy(destination, source + line, LINE_PLACES * sizeof(FileSlot));
    }
  }

  // Whether the 64 bytes at `a` and at `b` are the same: 16 at a time with SSE2, else 8.
  static bool lines_equal(const FileSlot* a, const FileSlot* b) {
#if defined(VEK_SSE2)
    __m128i differ = _mm_setzero_si128();
    for (std::size_t part = 0; part < 4; ++part) {
      const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a) + part);
      const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b) + part);
      differ = _mm_or_si128(differ, _mm_xor_si128(x, y));
    }
    return _mm_movemask_epi8(_mm_cmpeq_epi8(differ, _mm_setzero_si128())) == 0xFFFF;
#else
    std::uint64_t differ = 0;
    for (std::size_t part = 0; part < 8; ++part) {
      std::uint64_t x;
      std::uint64_t y;
      std::memcpy(&x, reinterpret_cast<const unsigned char*>(a) + 8 * part, sizeof x);
      std::memcpy(&y, reinterpret_cast<const unsigned char*>(b) + 8 * part, sizeof y);
      differ |= x ^ y;
    }
    return differ == 0;
#endif
  }

  static bool in_sample(PairKey pair) { return (pair * 0x9E3779B1u) >> 24 == 0; }
  static constexpr PairKey LINE_PLACES = 64 / sizeof(FileSlot);
  // Whether no pair of the pair's cache line is registered (0: NOT_REGISTERED, as stored);
  // the places start on a page, so their lines start every LINE_PLACES places.
  bool line_is_empty(PairKey pair) const {
    const FileSlot* line = places_ + (pair & ~(LINE_PLACES - 1));
    FileSlot any = 0;
    for (PairKey place = 0; place < LINE_PLACES; ++place) any |= line[place];
    return any == 0;
  }

  FileSlot* places_;  // PAIR_KEYS places, each the slot XOR NOT_REGISTERED
  std::uint32_t sampled_lines_ = 0;
};
