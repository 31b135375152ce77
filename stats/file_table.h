// The table of per-file statistics that both programs fill and print.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

inline constexpr std::size_t TABLE_SLOTS = 4002;
inline constexpr std::uint16_t HASH_MODULUS = 4001;  // a prime; home slots are 0 to 4000
inline constexpr unsigned INTENDED_MAX_FILES = 2000;
inline constexpr std::size_t NAME_LENGTH_MAX = 12;  // an 8.3 name

// One file's figures. Counters wrap: exec_count modulo 65536, sector counters modulo 2^32;
// reports written by earlier runs and the merger rely on those widths.
struct FileStats {
  char name[NAME_LENGTH_MAX + 1];  // the key, compared byte for byte (case counts)
  std::uint16_t temporary;         // set by the analyzer for files created as temporary files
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
  FileTable() = default;
  FileTable(const FileTable&) = delete;
  FileTable& operator=(const FileTable&) = delete;
  ~FileTable();

  // Returns the slot of the entry named `name` (cut to its first 12 bytes), creating a
  // zeroed entry and counting it when the name is new. Stops the program with the fatal
  // "vek symbol table overflow" when 2000 probed slots are taken by other names.
  std::uint16_t find_file(std::string_view name);

  FileStats& entry(std::uint16_t slot) { return *slots_[slot]; }
  // The entry in `slot`, or null for an empty slot.
  const FileStats* slot(std::size_t index) const { return slots_[index]; }
  std::uint16_t file_count() const { return file_count_; }

 private:
  std::array<FileStats*, TABLE_SLOTS> slots_{};
  std::uint16_t file_count_ = 0;
};
