// The zero-filling allocator.
#include "run/xalloc.h"

#include <cstdlib>
#include <new>

#if defined(_WIN32)
#ifndef NOMINMAX
#define NOMINMAX
#endif
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#elif defined(__unix__) || defined(__APPLE__)
#include <sys/mman.h>
#endif

#include "run/fault_injection.h"
#include "run/memory_reserve.h"

// Hands out zero-filled memory or throws through throw_out_of_memory(), so callers need no null
// check. Blocks must go back through the matching function: xfree for xalloc, xfree_pages for
// xalloc_pages, because the two may come from different allocators.
void* xalloc(std::size_t size) {
#ifdef VEK_FAULT_INJECTION
  if (allocation_fails()) throw_out_of_memory();
#endif
  void* block = std::calloc(1, size == 0 ? 1 : size);
  if (block == nullptr) throw_out_of_memory();
  return block;
}

void xfree(void* block) { std::free(block); }

void* xalloc_pages(std::size_t size) {
#ifdef VEK_FAULT_INJECTION
  if (allocation_fails()) throw_out_of_memory();
#endif
#if defined(_WIN32)
  // size must be above zero here and for mmap: both refuse an empty request, which would end as
  // out of memory.
  void* block = VirtualAlloc(nullptr, size, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
  if (block == nullptr) throw_out_of_memory();
  return block;
#elif defined(__unix__) || defined(__APPLE__)
  void* block = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  // mmap reports failure as MAP_FAILED, which is not null.
  if (block == MAP_FAILED) throw_out_of_memory();
  return block;
#else
  // Elsewhere the C library's zeroed allocation, which for a block this large usually
  // comes from the system's pages as well.
  return xalloc(size);
#endif
}

void xfree_pages(void* block, std::size_t size) {
#if defined(_WIN32)
  static_cast<void>(size);
  // MEM_RELEASE demands a size of 0 and frees the whole reservation, so block must be its start.
  VirtualFree(block, 0, MEM_RELEASE);
#elif defined(__unix__) || defined(__APPLE__)
  munmap(block, size);
#else
  static_cast<void>(size);
  xfree(block);
#endif
}
