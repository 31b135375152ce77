// Which file each process's handle refers to: the open-handle registry.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "stats/file_table.h"

#if !defined(__GNUC__) && (defined(_M_X64) || defined(_M_IX86))
#include <xmmintrin.h>
#endif

// The file table slot registered for every process and handle pair ever opened or
// created, for the whole run. A pair is charged to the file of its last open or create
// until the next one: a close leaves it as it is.
//
// One place per possible pair, 2^24 of two bytes (32 MB of address space), found by the
// pair's key (handle x 65,536 + process) alone: the key is the three bytes of process and
// handle as a record stores them, which the look-ahead below reads as one number. A
// lookup is one access to memory and no test; a hash table over the pairs costs two
// dependent ones (slot array, then entries), and with a million pairs those misses are
// most of the run's time. The places are kept as the slot XOR 0xFFFF, so that the zeroed
// memory the system hands out reads as NOT_REGISTERED everywhere without being written:
// only the pages that hold registered pairs ever become resident, a few for the logs of
// a normal machine.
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

  // The slot registered for the pair, or NOT_REGISTERED or NO_FILE. The handle is that of
  // a transfer record: one byte. Inline: every handle read, write and close asks it.
  FileSlot file_slot(std::uint16_t psp, std::uint8_t handle) const {
    return static_cast<FileSlot>(places_[pair_key(psp, handle)] ^ NOT_REGISTERED);
  }

  // Registers `slot` (a slot of the table, or NO_FILE) for the pair: an open or create.
  void register_file(std::uint16_t psp, std::uint8_t handle, FileSlot slot) {
    places_[pair_key(psp, handle)] = static_cast<FileSlot>(slot ^ NOT_REGISTERED);
  }

  // Asks the processor to fetch the place of the pair of the record at `record`, an open
  // or transfer record, for a lookup soon after; a hint that changes nothing else, and
  // nothing at all where the compiler has no way to give it. Reads the 4 bytes at
  // `record`.
  void prefetch(const std::uint8_t* record) const {
    const FileSlot* place = &places_[stored_pair_key(record)];
#if defined(__GNUC__)
    __builtin_prefetch(place);
#elif defined(_M_X64) || defined(_M_IX86)
    _mm_prefetch(reinterpret_cast<const char*>(place), _MM_HINT_T0);
#else
    static_cast<void>(place);
#endif
  }

 private:
  static constexpr std::size_t PAIRS = std::size_t{1} << 24;

  static std::uint32_t pair_key(std::uint16_t psp, std::uint8_t handle) { return std::uint32_t{handle} << 16 | psp; }
  // The same key from the bytes at offsets 1 to 3 of an open or transfer record, the PSP
  // low byte first and then the handle: one load and a shift, where the two fields cost
  // two loads, a shift and an or. The look-ahead of every record pays this.
  static std::uint32_t stored_pair_key(const std::uint8_t* record) {
    if constexpr (std::endian::native == std::endian::little) {
      std::uint32_t word;
      std::memcpy(&word, record, sizeof word);
      return word >> 8;
    } else {
      return pair_key(static_cast<std::uint16_t>(record[1] | record[2] << 8), record[3]);
    }
  }

  FileSlot* places_;  // PAIRS places, each the slot XOR NOT_REGISTERED
};
