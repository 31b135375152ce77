// Memory kept back for the out-of-memory stop.
#include "run/memory_reserve.h"

#include <cstddef>
#include <cstdlib>
#include <new>

namespace {
// Enough for the exception object, the runtime's own allocations while it unwinds, and
// the gathering buffers of the last messages, with room to spare.
constexpr std::size_t RESERVE_SIZE = std::size_t{16} * 1024;

// The one block of the process set aside; null once given back (or never had).
void* reserve = nullptr;

void release_reserve() noexcept {
  std::free(reserve);
  reserve = nullptr;
}

// Called by operator new when its allocation failed: with the reserve given back, the
// std::bad_alloc thrown here can be allocated and caught.
void give_back_and_throw() { throw_out_of_memory(); }
}  // namespace

bool hold_memory_reserve() {
  reserve = std::malloc(RESERVE_SIZE);
  if (reserve == nullptr) return false;
  std::set_new_handler(give_back_and_throw);
  return true;
}

void throw_out_of_memory() {
  release_reserve();
  throw std::bad_alloc();
}
