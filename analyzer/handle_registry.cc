// The open-handle registry.
#include "analyzer/handle_registry.h"

#include "analyzer/large_pages.h"
#include "run/xalloc.h"

// The system's fresh pages are zero, which every place reads as NOT_REGISTERED: nothing is
// written here, and a page becomes resident only when a pair in it is registered.
HandleRegistry::HandleRegistry() : places_(static_cast<FileSlot*>(xalloc_pages(PAIR_KEYS * sizeof(FileSlot)))) {
  prefer_large_pages(places_, PAIR_KEYS * sizeof(FileSlot));
}

HandleRegistry::~HandleRegistry() { xfree_pages(places_, PAIR_KEYS * sizeof(FileSlot)); }
