// The open-handle registry.
#include "analyzer/handle_registry.h"

#include <cstring>

namespace {
constexpr unsigned INITIAL_SLOT_BITS = 10;
constexpr char UNKNOWN_NAME[] = "unknown";

void copy_name(char (&destination)[13], const char* name) {
  std::size_t length = 0;
  while (length < sizeof destination - 1 && name[length] != '\0') ++length;
  std::memcpy(destination, name, length);
  destination[length] = '\0';
}
}  // namespace

HandleList::HandleList()
    : slots_(std::size_t{1} << INITIAL_SLOT_BITS),
      shift_(32 - INITIAL_SLOT_BITS),
      mask_((std::size_t{1} << INITIAL_SLOT_BITS) - 1) {}

HandleEntry& HandleList::add_handle(const char* name, std::uint16_t psp, std::uint16_t handle) {
  HandleEntry& entry = entry_for(psp, handle);
  copy_name(entry.name, name);
  return entry;
}

HandleEntry& HandleList::add_entry(std::uint32_t key, std::size_t slot) {
  HandleEntry& entry = entries_.emplace_back();
  entry.key = key;
  entry.file_slot = NO_FILE_SLOT;
  slots_[slot] = static_cast<std::uint32_t>(entries_.size());
  if (entries_.size() * 2 > slots_.size()) grow();
  return entries_.back();
}

void HandleList::grow() {
  std::vector<std::uint32_t> bigger(slots_.size() * 2);
  slots_.swap(bigger);
  --shift_;
  mask_ = slots_.size() - 1;
  for (std::size_t index = 0; index < entries_.size(); ++index) {
    std::size_t slot = home_of(entries_[index].key);
    while (slots_[slot] != 0) slot = (slot + 1) & mask_;
    slots_[slot] = static_cast<std::uint32_t>(index + 1);
  }
}

const char* HandleList::handle_name(char* destination, std::uint16_t psp, std::uint16_t handle) const {
  const HandleEntry* entry = find(handle_key(psp, handle));
  const char* text = entry != nullptr ? entry->name : UNKNOWN_NAME;
  std::strcpy(destination, text);
  return destination;
}
