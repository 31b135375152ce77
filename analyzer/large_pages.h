// A hint to the system about the pages of a large block read at random.
#pragma once

#include <cstddef>

// Asks the system to map the whole large pages (2 MB on x86-64) inside the block, which
// is not yet written, as large pages where it offers that (Linux); does nothing elsewhere.
// Changes nothing but speed and how much of the block becomes resident: a large page is
// resident as a whole from its first write.
void prefer_large_pages(void* block, std::size_t size);
