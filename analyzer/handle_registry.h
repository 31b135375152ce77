// Which file each process's handle refers to: the open-handle registry.
#pragma once

#include <array>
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
// Every handle number has a row of slots, one per process, so that a pair's slot is found
// by its key (handle x 65,536 + process) alone: the key is the three bytes of process and
// handle as a record stores them, which the look-ahead below reads as one number. The
// rows are cut into groups of 16,384 processes, each made at the first open or create in
// it; the 1,024 groups are found through an index small enough to stay in the
// processor's nearest cache. A lookup is then one access to memory, where a hash table
// over the pairs costs two dependent ones (slot array, then entries): with a million
// pairs those misses are most of the run's time.
class HandleList {
 public:
  // What a pair holds when it names no file of the table.
  static constexpr FileSlot NOT_REGISTERED = 0xFFFF;  // no open or create on the pair yet
  static constexpr FileSlot NO_FILE = 0xFFFE;         // registered with an empty name
  static_assert(TABLE_SLOTS <= NO_FILE);

  HandleList();
  HandleList(const HandleList&) = delete;
  HandleList& operator=(const HandleList&) = delete;
  ~HandleList();

  // The slot registered for the pair, or NOT_REGISTERED or NO_FILE. The handle is that of
  // a transfer record: one byte. Inline: every handle read, write and close asks it.
  FileSlot file_slot(std::uint16_t psp, std::uint8_t handle) const {
    const std::uint32_t key = pair_key(psp, handle);
    return groups_[key >> GROUP_BITS][key & GROUP_MASK];
  }

  // Asks the processor to fetch the slot of the pair of the record at `record`, an open or
  // transfer record, for a lookup soon after; a hint that changes nothing else, and nothing
  // at all where the compiler has no way to give it. Reads the 4 bytes at `record`.
  void prefetch(const std::uint8_t* record) const {
    const std::uint32_t key = stored_pair_key(record);
    const FileSlot* slot = &groups_[key >> GROUP_BITS][key & GROUP_MASK];
#if defined(__GNUC__)
    __builtin_prefetch(slot);
#elif defined(_M_X64) || defined(_M_IX86)
    _mm_prefetch(reinterpret_cast<const char*>(slot), _MM_HINT_T0);
#else
    static_cast<void>(slot);
#endif
  }

  // The pair's place, NOT_REGISTERED when new, for an open or create to set. Makes the
  // group of the process's block at the first open or create in it; the place stays valid
  // for the list's life.
  FileSlot& entry_for(std::uint16_t psp, std::uint8_t handle) {
    const std::uint32_t key = pair_key(psp, handle);
    if (groups_[key >> GROUP_BITS] == unregistered_.data()) make_group(key >> GROUP_BITS);
    return groups_[key >> GROUP_BITS][key & GROUP_MASK];
  }

 private:
  static constexpr unsigned GROUP_BITS = 14;  // 16,384 processes of one handle number
  static constexpr std::uint32_t GROUP_SIZE = std::uint32_t{1} << GROUP_BITS;
  static constexpr std::uint32_t GROUP_MASK = GROUP_SIZE - 1;
  static constexpr std::size_t GROUPS = std::size_t{1} << (24 - GROUP_BITS);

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
  void make_group(std::uint32_t group);

  // Every group not yet made points here, so that a lookup needs no test. Never written.
  std::array<FileSlot, GROUP_SIZE> unregistered_;
  std::array<FileSlot*, GROUPS> groups_;
};
