// Which file each process's handle refers to: the open-handle registry.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The key of a process and handle pair: psp x 256 + handle. Registered handles are 0 to
// 255, so every pair has its own key (at most 0xFFFFFF).
inline std::uint32_t handle_key(std::uint16_t psp, std::uint16_t handle) { return std::uint32_t{psp} * 256 + handle; }

inline constexpr std::int32_t NO_FILE_SLOT = -1;

struct HandleEntry {
  std::uint32_t key;
  char name[13];  // the name last opened or created on the pair
  // The file table slot of `name`, set by the record pipeline once it has tallied an
  // open or create of the name, so that reads, writes and closes need no lookup by name;
  // NO_FILE_SLOT for an empty name.
  std::int32_t file_slot;
};

// The registry of every pair ever opened or created, for the whole run. An entry is
// never removed: a close leaves the pair charged to its last file until the next open or
// create on it. Lookups and insertions cost the same however many pairs are registered.
class HandleList {
 public:
  HandleList();

  // Registers `name` (at most 12 characters) for the pair, replacing the name it had;
  // returns the pair's entry, which stays valid until the next add_handle.
  HandleEntry& add_handle(const char* name, std::uint16_t psp, std::uint16_t handle);

  // The pair's entry, created with an empty name and NO_FILE_SLOT when the pair is new;
  // valid until the next registration. The caller sets the name: add_handle without the
  // copy, for a caller that holds the name in a buffer of the entry's own size.
  // Inline when the pair is registered already.
  HandleEntry& entry_for(std::uint16_t psp, std::uint16_t handle) {
    const std::uint32_t key = handle_key(psp, handle);
    for (std::size_t slot = home_of(key);; slot = (slot + 1) & mask_) {
      const std::uint32_t index = slots_[slot];
      if (index == 0) return add_entry(key, slot);
      HandleEntry& entry = entries_[index - 1];
      if (entry.key == key) return entry;
    }
  }

  // Copies the name registered for the pair, or "unknown", into `destination` (13 bytes)
  // and returns it.
  const char* handle_name(char* destination, std::uint16_t psp, std::uint16_t handle) const;

  // The entry of `key`, or null when the pair was never registered. Inline: every handle
  // read, write and close asks it.
  const HandleEntry* find(std::uint32_t key) const {
    for (std::size_t slot = home_of(key);; slot = (slot + 1) & mask_) {
      const std::uint32_t index = slots_[slot];
      if (index == 0) return nullptr;
      const HandleEntry& entry = entries_[index - 1];
      if (entry.key == key) return &entry;
    }
  }

  std::size_t size() const { return entries_.size(); }

 private:
  // Fibonacci hashing: the keys of one process differ in their low byte only.
  std::size_t home_of(std::uint32_t key) const { return static_cast<std::size_t>((key * 2654435769u) >> shift_); }
  // Registers `key` in the free `slot` with an empty name.
  HandleEntry& add_entry(std::uint32_t key, std::size_t slot);
  void grow();

  std::vector<HandleEntry> entries_;
  // Open addressing with linear probing over indices into entries_; kept at most half
  // full. A slot holds the entry's index + 1, or 0 when empty.
  std::vector<std::uint32_t> slots_;
  unsigned shift_;
  std::size_t mask_;  // slots_.size() - 1
};
