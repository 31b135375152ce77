// Large pages for the registry's places.
//
// With a million process and handle pairs, nearly every lookup of the registry reads a
// place of its 32 MB that no cache holds, and with 4 KB pages it also misses the
// processor's table of page addresses, which adds a walk of the page tables to the miss.
// With 2 MB pages the whole block needs 16 of those entries, and such a log runs about a
// tenth faster. A normal log touches a handful of pages of the block: a few MB resident
// instead of a few hundred KB.
#include "analyzer/large_pages.h"

#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#endif

void prefer_large_pages(void* block, std::size_t size) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
  constexpr std::uintptr_t LARGE_PAGE = std::uintptr_t{2} << 20;
  const std::uintptr_t address = reinterpret_cast<std::uintptr_t>(block);
  const std::uintptr_t start = (address + LARGE_PAGE - 1) & ~(LARGE_PAGE - 1);
  const std::uintptr_t end = (address + size) & ~(LARGE_PAGE - 1);
  if (end <= start) return;
  // A hint: where the system declines it, the block keeps its normal pages.
  static_cast<void>(madvise(static_cast<char*>(block) + (start - address), end - start, MADV_HUGEPAGE));
#else
  static_cast<void>(block);
  static_cast<void>(size);
#endif
}
