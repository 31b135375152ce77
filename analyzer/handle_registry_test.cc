// Tests of the open-handle registry.
#include "analyzer/handle_registry.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

namespace {
// Pairs from all over the 24-bit range of process and handle: the corners, then 100,000
// pairs scattered by a multiplier that is odd, so that no two of them are the same.
std::vector<PairKey> scattered_pairs() {
  std::vector<PairKey> pairs = {pair_key(0, 0), pair_key(0, 255), pair_key(0xFFFF, 0), pair_key(0xFFFF, 255),
                                pair_key(0x1234, 5)};
  for (std::uint32_t i = 1; i <= 100000; ++i) {
    const std::uint32_t key = (i * 2654435761u) & 0xFFFFFF;
    pairs.push_back(pair_key(static_cast<std::uint16_t>(key >> 8), static_cast<std::uint8_t>(key & 0xFF)));
  }
  return pairs;
}

FileSlot slot_for(std::size_t index) { return static_cast<FileSlot>(index % TABLE_SLOTS); }
}  // namespace

TEST(HandleRegistry, GivesTheSlotLastRegisteredForEveryPair) {
  HandleRegistry handles;
  const std::vector<PairKey> pairs = scattered_pairs();
  for (const PairKey pair : pairs) {
    EXPECT_EQ(handles.file_slot(pair), HandleRegistry::NOT_REGISTERED);  // every pair is new
    handles.register_file(pair, 1);
  }
  // A second open of each pair replaces what the first one registered; slot 0 and the
  // highest slot too, whose stored forms lie next to those of the two marks.
  for (std::size_t i = 0; i < pairs.size(); ++i) handles.register_file(pairs[i], slot_for(i));
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    ASSERT_EQ(handles.file_slot(pairs[i]), slot_for(i)) << i;
  }
  handles.register_file(pair_key(0, 0), 0);
  handles.register_file(pair_key(0xFFFF, 255), TABLE_SLOTS - 1);
  EXPECT_EQ(handles.file_slot(pair_key(0, 0)), 0);
  EXPECT_EQ(handles.file_slot(pair_key(0xFFFF, 255)), TABLE_SLOTS - 1);
}

TEST(HandleRegistry, KnowsNothingOfPairsNeverRegistered) {
  HandleRegistry handles;
  handles.register_file(pair_key(1, 5), 7);
  handles.register_file(pair_key(2, 6), HandleRegistry::NO_FILE);  // an open of an empty name
  EXPECT_EQ(handles.file_slot(pair_key(1, 5)), 7);
  EXPECT_EQ(handles.file_slot(pair_key(2, 6)), HandleRegistry::NO_FILE);
  EXPECT_EQ(handles.file_slot(pair_key(1, 6)), HandleRegistry::NOT_REGISTERED);  // the same process, another handle
  EXPECT_EQ(handles.file_slot(pair_key(2, 5)), HandleRegistry::NOT_REGISTERED);  // another process, the same handle
  EXPECT_EQ(handles.file_slot(pair_key(0, 0)), HandleRegistry::NOT_REGISTERED);
  EXPECT_EQ(handles.file_slot(pair_key(0xFFFF, 255)), HandleRegistry::NOT_REGISTERED);
}

// The count of the places' cache lines in use comes from a sample: about right for
// pairs spread over the whole range and for pairs side by side, and a line is counted
// once, however many of its pairs are registered and however often.
TEST(HandleRegistry, CountsAboutTheCacheLinesThatHoldPairs) {
  const std::vector<PairKey> scattered = scattered_pairs();
  std::vector<PairKey> side_by_side_pairs;
  for (PairKey pair = 0; pair < 400000; ++pair) side_by_side_pairs.push_back(pair);
  const std::vector<PairKey>& side_by_side = side_by_side_pairs;
  for (const std::vector<PairKey>* pairs : {&scattered, &side_by_side}) {
    HandleRegistry handles;
    EXPECT_EQ(handles.lines_in_use(), 0u);
    std::set<PairKey> lines;
    for (const PairKey pair : *pairs) {
      handles.register_file(pair, 1);
      lines.insert(pair / 32);
    }
    EXPECT_NEAR(static_cast<double>(handles.lines_in_use()), static_cast<double>(lines.size()),
                0.15 * static_cast<double>(lines.size()));
    const std::uint32_t counted = handles.lines_in_use();
    for (const PairKey pair : *pairs) handles.register_file(pair, 2);
    EXPECT_EQ(handles.lines_in_use(), counted);
  }
}
