// The table of per-file statistics.
#include "stats/file_table.h"

#include <cstring>

#include "run/program_stop.h"
#include "run/xalloc.h"

std::int16_t hash_name(std::string_view name) {
  // Kept within 16 bits: below 0x3F80 the value doubles, above it is halved, so it never
  // passes 0x7EFE and fits a signed 16-bit result; a name hashes alike on every platform.
  std::int32_t h = 0;
  for (char c : name) {
    h += static_cast<unsigned char>(c);
    if (h < 0x3F80) {
      h *= 2;
    } else {
      h = h / 2 + 1;
    }
  }
  return static_cast<std::int16_t>(h);
}

FileTable::FileTable() : known_names_(new KnownName[std::size_t{1} << KNOWN_NAME_BITS]()) {}

FileTable::~FileTable() {
  for (FileStats* stats : slots_) xfree(stats);
}

FileSlot FileTable::add_known_name(DosName name, std::size_t index) {
  const std::string_view text = name.view();
  std::uint32_t slot = static_cast<std::uint32_t>(hash_name(text)) % HASH_MODULUS;
  std::uint32_t step = 1;
  for (;;) {
    FileStats* stats = slots_[slot];
    if (stats == nullptr) {
      stats = static_cast<FileStats*>(xalloc(sizeof(FileStats)));
      std::memcpy(stats->name, name.c_str(), sizeof stats->name);
      slots_[slot] = stats;
      ++file_count_;
      break;
    }
    if (std::memcmp(stats->name, name.c_str(), sizeof stats->name) == 0) break;
    // Quadratic probing: home, home + 1, home + 4, home + 9, ... The wrap subtracts 4001
    // only above 4001, so slot 4001 is reachable and slot 0 is only ever a home slot.
    slot += step;
    step += 2;
    if (slot > HASH_MODULUS) slot -= HASH_MODULUS;
    if (step == HASH_MODULUS) fatal("vek symbol table overflow\n");
  }
  KnownName& known = known_names_[index];
  known.head = name.head;
  known.tail = name.tail;
  known.slot = static_cast<FileSlot>(slot);
  known.used = 1;
  return known.slot;
}
