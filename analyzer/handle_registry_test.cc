// Tests of the open-handle registry.
#include "analyzer/handle_registry.h"

#include <gtest/gtest.h>

#include <string>

namespace {
std::string name_of(const HandleList& handles, std::uint16_t psp, std::uint16_t handle) {
  char name[13];
  return handles.handle_name(name, psp, handle);
}
}  // namespace

TEST(HandleKey, PutsTheProcessAboveTheHandle) {
  EXPECT_EQ(handle_key(0x1234, 5), 0x123405u);
  EXPECT_EQ(handle_key(0, 0), 0u);
  EXPECT_EQ(handle_key(0xFFFF, 0xFF), 0xFFFFFFu);
}

TEST(HandleList, GivesTheNameLastRegisteredForAPair) {
  HandleList handles;
  handles.add_handle("A.DAT", 2, 5);
  handles.add_handle("C.DAT", 1, 7);
  handles.add_handle("B.DAT", 2, 5);
  EXPECT_EQ(handles.size(), 2u);
  EXPECT_EQ(name_of(handles, 2, 5), "B.DAT");
  EXPECT_EQ(name_of(handles, 1, 7), "C.DAT");
  EXPECT_EQ(name_of(handles, 0, 0), "unknown");
  handles.add_handle("ZERO", 0, 0);
  EXPECT_EQ(name_of(handles, 0, 0), "ZERO");
  handles.add_handle("", 2, 5);  // an empty name replaces the old one too
  EXPECT_EQ(name_of(handles, 2, 5), "");
}

TEST(HandleList, KeepsEveryPairOfALargeLog) {
  HandleList handles;
  for (std::uint32_t pair = 0; pair < 100000; ++pair) {
    auto psp = static_cast<std::uint16_t>(pair / 20);
    auto handle = static_cast<std::uint16_t>(pair % 20 + 5);
    handles.add_handle(("F" + std::to_string(pair % 1000)).c_str(), psp, handle).file_slot =
        static_cast<std::int32_t>(pair);
  }
  EXPECT_EQ(handles.size(), 100000u);
  for (std::uint32_t pair = 0; pair < 100000; pair += 997) {
    auto psp = static_cast<std::uint16_t>(pair / 20);
    auto handle = static_cast<std::uint16_t>(pair % 20 + 5);
    const HandleEntry* entry = handles.find(handle_key(psp, handle));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->file_slot, static_cast<std::int32_t>(pair));
    EXPECT_EQ(name_of(handles, psp, handle), "F" + std::to_string(pair % 1000));
  }
  EXPECT_EQ(handles.find(handle_key(0xFFFF, 4)), nullptr);
}
