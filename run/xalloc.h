// The zero-filling allocator behind the programs' own dynamic structures.
#pragma once

#include <cstddef>

// Returns a block of `size` bytes, all zero; never returns null. When memory is exhausted
// it throws std::bad_alloc, which the run wrapper turns into the out-of-memory stop, the
// same as for exhaustion inside a standard container. Release a block with xfree.
void* xalloc(std::size_t size);
void xfree(void* block);

// Returns a block of `size` bytes, all zero, straight from the system's pages (outside the
// heap, and so outside the heap checks of AddressSanitizer too): the system maps each page
// at its first write, so that only the pages written ever become resident, and nothing
// here writes them. For a large block read at random that mostly stays zero. Throws
// std::bad_alloc as xalloc does. Release it with xfree_pages and the same size.
void* xalloc_pages(std::size_t size);
void xfree_pages(void* block, std::size_t size);
