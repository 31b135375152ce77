// A memo of file table slots by name.
#include "analyzer/file_slot_cache.h"

#include <cstring>

// The closing parentheses zero the entries, and used == 0 is what marks one as free.
FileSlotCache::FileSlotCache(FileTable& table) : table_(table), entries_(new Entry[std::size_t{1} << SLOT_BITS]()) {}

std::uint16_t FileSlotCache::add(const char (&name)[13], std::size_t index) {
  static_assert(TABLE_SLOTS * 2 <= std::size_t{1} << SLOT_BITS, "the memo must never fill up");
  Entry& entry = entries_[index];
  // The key is the raw bytes, split just as find_file splits them, or the next lookup would miss
  // this entry.
  std::memcpy(&entry.head, name, sizeof entry.head);
  std::memcpy(&entry.tail, name + sizeof entry.head, sizeof entry.tail);
  entry.file_slot = table_.find_file(name);
  entry.used = 1;
  return entry.file_slot;
}
