// The open-handle registry.
#include "analyzer/handle_registry.h"

#include <algorithm>

#include "stats/xalloc.h"

HandleList::HandleList() : blocks_(new FileSlot*[PROCESSES]) {
  unregistered_.fill(NOT_REGISTERED);
  std::fill(blocks_.get(), blocks_.get() + PROCESSES, unregistered_.data());
}

HandleList::~HandleList() {
  for (std::size_t psp = 0; psp < PROCESSES; ++psp) {
    if (blocks_[psp] != unregistered_.data()) xfree(blocks_[psp]);
  }
}

void HandleList::make_block(std::uint16_t psp) {
  auto* block = static_cast<FileSlot*>(xalloc(HANDLES * sizeof(FileSlot)));
  std::fill(block, block + HANDLES, NOT_REGISTERED);
  blocks_[psp] = block;
}
