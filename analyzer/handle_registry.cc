// The open-handle registry.
#include "analyzer/handle_registry.h"

#include <algorithm>

HandleList::HandleList() {
  unregistered_.fill(NOT_REGISTERED);
  groups_.fill(unregistered_.data());
}

HandleList::~HandleList() {
  for (FileSlot* group : groups_) {
    if (group != unregistered_.data()) delete[] group;
  }
}

void HandleList::make_group(std::uint32_t group) {
  // Not zeroed first (as xalloc would): the slots are all written here, once.
  auto* slots = new FileSlot[GROUP_SIZE];
  std::fill(slots, slots + GROUP_SIZE, NOT_REGISTERED);
  groups_[group] = slots;
}
