// The open-handle registry.
#include "analyzer/handle_registry.h"

#include "analyzer/large_pages.h"
#include "stats/xalloc.h"

// The system's fresh pages are zero, which every place reads as NOT_REGISTERED: nothing is
// written here, and a page becomes resident only when a pair in it is registered.
HandleList::HandleList() : places_(static_cast<FileSlot*>(xalloc_pages(PAIRS * sizeof(FileSlot)))) {
  prefer_large_pages(places_, PAIRS * sizeof(FileSlot));
}

HandleList::~HandleList() { xfree_pages(places_, PAIRS * sizeof(FileSlot)); }
