// A memo of the file table slot of every name the analysis has looked up.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "stats/file_table.h"

// Finds the slot of a record's name again without hashing it and probing the table: the
// table's own hash and probing must stay as they are (they decide the order of the
// report), but they cost far more than a lookup here. A slot never changes once a name
// has it, so every answer is the one the table itself would give. The memo holds every
// name it is asked about: the table takes at most TABLE_SLOTS names, and the memo has
// room for twice as many.
class FileSlotCache {
 public:
  explicit FileSlotCache(FileTable& table);

  // The same as table.find_file(name), creating the entry when the name is new. `name`
  // holds at most 12 characters and its terminator; the bytes after the terminator take
  // part in the memo's key, so a name padded with zeros (as LogRecord's is) is found
  // fastest. Inline: every record with a name asks it.
  std::uint16_t find_file(const char (&name)[13]) {
    std::uint64_t head;
    std::uint32_t tail;
    std::memcpy(&head, name, sizeof head);
    std::memcpy(&tail, name + sizeof head, sizeof tail);
    std::size_t index = static_cast<std::size_t>(((head ^ tail) * 0x9E3779B97F4A7C15u) >> (64 - SLOT_BITS));
    for (;; index = (index + 1) & MASK) {
      const Entry& entry = entries_[index];
      if (entry.used == 0) return add(name, index);
      if (entry.head == head && entry.tail == tail) return entry.file_slot;
    }
  }

 private:
  static constexpr unsigned SLOT_BITS = 13;
  static constexpr std::size_t MASK = (std::size_t{1} << SLOT_BITS) - 1;

  struct Entry {
    std::uint64_t head;  // bytes 0 to 7 of the name
    std::uint32_t tail;  // bytes 8 to 11; byte 12 is always the terminator
    std::uint16_t file_slot;
    std::uint16_t used;
  };

  // Looks the name up in the table and notes its slot in the free entry at `index`.
  std::uint16_t add(const char (&name)[13], std::size_t index);

  FileTable& table_;
  std::unique_ptr<Entry[]> entries_;
};
