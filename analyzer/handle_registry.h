// Which file each process's handle refers to: the open-handle registry.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "stats/file_table.h"

// The file table slot registered for every process and handle pair ever opened or
// created, for the whole run. A pair is charged to the file of its last open or create
// until the next one: a close leaves it as it is.
//
// The pairs of one process are kept together in a block of 256 slots, one per handle,
// made at the process's first open or create; the blocks are found through an index by
// process. A lookup is then two loads, of which the index's is nearly always cached: a
// log with a million pairs costs one memory access per lookup, where a hash table over
// the pairs costs two dependent ones (slot array, then entries).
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
  FileSlot file_slot(std::uint16_t psp, std::uint8_t handle) const { return blocks_[psp][handle]; }

  // The pair's place, NOT_REGISTERED when new, for an open or create to set. Makes the
  // process's block at its first open or create; the place stays valid for the list's life.
  FileSlot& entry_for(std::uint16_t psp, std::uint8_t handle) {
    if (blocks_[psp] == unregistered_.data()) make_block(psp);
    return blocks_[psp][handle];
  }

 private:
  static constexpr std::size_t PROCESSES = 65536;
  static constexpr std::size_t HANDLES = 256;

  void make_block(std::uint16_t psp);

  // Every process without a block of its own points here, so that a lookup needs no test.
  // Never written.
  std::array<FileSlot, HANDLES> unregistered_;
  // The block of each process, by PSP.
  std::unique_ptr<FileSlot*[]> blocks_;
};
