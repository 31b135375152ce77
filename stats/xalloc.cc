// The zero-filling allocator.
#include "stats/xalloc.h"

#include <cstdlib>
#include <new>

void* xalloc(std::size_t size) {
  void* block = std::calloc(1, size == 0 ? 1 : size);
  if (block == nullptr) throw std::bad_alloc();
  return block;
}

void xfree(void* block) { std::free(block); }
