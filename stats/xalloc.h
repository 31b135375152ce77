// The zero-filling allocator behind the programs' own dynamic structures.
#pragma once

#include <cstddef>

// Returns a block of `size` bytes, all zero; never returns null. When memory is exhausted
// it throws std::bad_alloc, which the run wrapper turns into the out-of-memory stop, the
// same as for exhaustion inside a standard container. Release a block with xfree.
void* xalloc(std::size_t size);
void xfree(void* block);
