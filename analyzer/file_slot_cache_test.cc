// Tests of the slot memo: it must answer exactly as the file table does, entry for entry.
#include "analyzer/file_slot_cache.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {
// A record-style name buffer: the name, then zeros, unless `filler` says otherwise.
struct NameBuffer {
  char bytes[13];
  NameBuffer(const std::string& name, char filler = '\0') {
    std::memset(bytes, filler, sizeof bytes);
    std::memcpy(bytes, name.c_str(), name.size() + 1);
    bytes[12] = '\0';
  }
};
}  // namespace

TEST(FileSlotCache, GivesTheSlotsAndCountOfTheTableAlone) {
  // Names that share home slots, differ only in their last bytes or in letter case, an
  // empty one and repeats in any order: the memo in front of one table must leave it as a
  // second table fed directly ends up.
  std::vector<std::string> names = {"A.DAT", "a.dat", "", "ABCDEFGH.TXT", "ABCDEFGH.TXU", "ABCDEFGI.TXT", "unknown"};
  for (int i = 0; i < 1500; ++i) names.push_back("N" + std::to_string(i * 7919 % 3001));
  FileTable cached_table;
  FileTable reference;
  FileSlotCache cache(cached_table);
  for (int round = 0; round < 3; ++round) {
    for (const std::string& name : names) {
      ASSERT_EQ(cache.find_file(NameBuffer(name).bytes), reference.find_file(name)) << name;
    }
  }
  EXPECT_EQ(cached_table.file_count(), reference.file_count());
  for (std::size_t slot = 0; slot < TABLE_SLOTS; ++slot) {
    const FileStats* stats = cached_table.slot(slot);
    ASSERT_EQ(stats == nullptr, reference.slot(slot) == nullptr) << slot;
    if (stats != nullptr) {
      EXPECT_STREQ(stats->name, reference.slot(slot)->name);
    }
  }
}

TEST(FileSlotCache, FindsANameWhateverFollowsItsTerminator) {
  FileTable table;
  FileSlotCache cache(table);
  std::uint16_t slot = cache.find_file(NameBuffer("B.DAT").bytes);
  EXPECT_EQ(cache.find_file(NameBuffer("B.DAT", 'x').bytes), slot);
  EXPECT_EQ(table.file_count(), 1);
}
