// A memo of file table slots by name.
#include "analyzer/file_slot_cache.h"

#include <cstring>

FileSlotCache::FileSlotCache(FileTable& table) : table_(table), entries_(new Entry[std::size_t{1} << SLOT_BITS]()) {}

std::uint16_t FileSlotCache::find_file(const char (&name)[13]) {
  static_assert(TABLE_SLOTS * 2 <= std::size_t{1} << SLOT_BITS, "the memo must never fill up");
  std::uint64_t head;
  std::uint32_t tail;
  std::memcpy(&head, name, sizeof head);
  std::memcpy(&tail, name + sizeof head, sizeof tail);
  const std::size_t mask = (std::size_t{1} << SLOT_BITS) - 1;
  std::size_t index = static_cast<std::size_t>(((head ^ tail) * 0x9E3779B97F4A7C15u) >> (64 - SLOT_BITS));
  for (;; index = (index + 1) & mask) {
    Entry& entry = entries_[index];
    if (entry.used == 0) {
      entry = Entry{head, tail, table_.find_file(name), 1};
      return entry.file_slot;
    }
    if (entry.head == head && entry.tail == tail) return entry.file_slot;
  }
}
