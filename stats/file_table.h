// The table of per-file statistics that both programs fill and print.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>

#include "dos/dos_name.h"

inline constexpr std::size_t TABLE_SLOTS = 4002;
inline constexpr std::uint16_t HASH_MODULUS = 4001;  // a prime; home slots are 0 to 4000
inline constexpr unsigned INTENDED_MAX_FILES = 2000;

// The index of a slot of the table, 0 to 4001.
using FileSlot = std::uint16_t;

// One file's figures. Counters wrap: exec_count modulo 65536, sector counters modulo 2^32;
// reports written by earlier runs and the merger rely on those widths.
struct FileStats {
  char name[DOS_NAME_SIZE];  // the key, compared byte for byte (case counts)
  std::uint16_t temporary;   // set by the analyzer for files created as temporary files
  std::uint16_t exec_count;
  std::uint32_t sr_requested;
  std::uint32_t sr_performed;
  std::uint32_t sw_requested;
  std::uint32_t sw_performed;
};

// The hash of a name over its bytes taken as unsigned; always within 0 to 32510.
std::int16_t hash_name(std::string_view name);

// A fixed hash table of TABLE_SLOTS slots with quadratic probing. An entry, once created,
// never moves and is never removed, so a slot index stays valid for the table's life.
class FileTable {
 public:
  FileTable();
  FileTable(const FileTable&) = delete;
  FileTable& operator=(const FileTable&) = delete;
  ~FileTable();

  // Returns the slot of the entry named `name`, creating a zeroed entry and counting it
  // when the name is new. Stops the program with the fatal "vek symbol table overflow"
  // when 2000 probed slots are taken by other names.
  //
  // Inline, in front of the table's own hash and probing: every name once looked up is
  // remembered with its slot in a second, larger hash table keyed by the name's 13 bytes,
  // which finds it again in one or two steps. The table's hash and probing must stay as
  // they are (they decide the order of the report's rows) but cost far more, and every
  // record with a name, in either program, asks for its slot. The name is taken by value,
  // in two registers.
  FileSlot find_file(DosName name) {
    std::size_t index =
        static_cast<std::size_t>(((name.head ^ name.tail) * 0x9E3779B97F4A7C15u) >> (64 - KNOWN_NAME_BITS));
    for (;; index = (index + 1) & KNOWN_NAME_MASK) {
      const KnownName& known = known_names_[index];
      if (known.used == 0) return add_known_name(name, index);
      if (known.head == name.head && known.tail == name.tail) return known.slot;
    }
  }

  // The same for a name of any length without a zero byte: its first 12 characters count.
  FileSlot find_file(std::string_view name) { return find_file(DosName::from(name)); }

  FileStats& entry(FileSlot slot) { return *slots_[slot]; }
  // The entry in `slot`, or null for an empty slot.
  const FileStats* slot(std::size_t index) const { return slots_[index]; }
  std::uint16_t file_count() const { return file_count_; }

 private:
  // The remembered names: twice as many places as the table has slots, so it is at most
  // half full and never fills up.
  static constexpr unsigned KNOWN_NAME_BITS = 13;
  static constexpr std::size_t KNOWN_NAME_MASK = (std::size_t{1} << KNOWN_NAME_BITS) - 1;
  static_assert(TABLE_SLOTS * 2 <= std::size_t{1} << KNOWN_NAME_BITS);

  struct KnownName {
    std::uint64_t head;  // of the DosName
    std::uint64_t tail;
    FileSlot slot;
    std::uint16_t used;
  };

  // Finds or creates the entry by the table's own hash and probing, and remembers its slot
  // in the free place `index` of known_names_.
  FileSlot add_known_name(DosName name, std::size_t index);

  std::array<FileStats*, TABLE_SLOTS> slots_{};
  std::uint16_t file_count_ = 0;
  std::unique_ptr<KnownName[]> known_names_;
};
