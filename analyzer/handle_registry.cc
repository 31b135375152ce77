// The open-handle registry.
#include "analyzer/handle_registry.h"

#include "analyzer/large_pages.h"
#include "stats/xalloc.h"

// xalloc's memory is zero, which every place reads as NOT_REGISTERED. A block this large
// comes straight from the system as zero pages that it maps at the first write, so that
// nothing is written here.
HandleList::HandleList() : places_(static_cast<FileSlot*>(xalloc(PAIRS * sizeof(FileSlot)))) {
  prefer_large_pages(places_, PAIRS * sizeof(FileSlot));
}

HandleList::~HandleList() { xfree(places_); }
