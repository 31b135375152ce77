// Tests of the file table: the hash, the probing and its wrap, the overflow stop.
#include "stats/file_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run/program_stop.h"

namespace {
// Names ("N0", "N1", ...) whose home slot is `home`, as many as asked for.
std::vector<std::string> names_with_home(std::uint16_t home, std::size_t count) {
  std::vector<std::string> names;
  for (int i = 0; names.size() < count; ++i) {
    std::string name = "N" + std::to_string(i);
    if (hash_name(name) % HASH_MODULUS == home) names.push_back(name);
  }
  return names;
}
}  // namespace

TEST(HashName, GivesTheWorkedValues) {
  EXPECT_EQ(hash_name("abc"), 1366);
  EXPECT_EQ(hash_name("COMMAND.COM"), 18712);
  EXPECT_EQ(hash_name(""), 0);
  EXPECT_EQ(hash_name("A"), 130);
  // Above 0x3F80 the value is halved and 1 added: 0xFF doubles seven times, then halves.
  EXPECT_EQ(hash_name("\xFF\xFF\xFF\xFF\xFF\xFF\xFF"), 16193);
}

TEST(HashName, StaysWithinItsRangeForAnyBytes) {
  std::string name;
  for (int i = 0; i < 64; ++i) {
    name += static_cast<char>(0x80 + i);
    EXPECT_GE(hash_name(name), 0);
    EXPECT_LE(hash_name(name), 32510);
  }
}

TEST(FileTable, CreatesAnEntryOnceAndFindsItAgain) {
  FileTable table;
  EXPECT_EQ(table.find_file("abc"), 1366);
  EXPECT_EQ(table.file_count(), 1);
  EXPECT_EQ(table.find_file("abc"), 1366);
  EXPECT_EQ(table.file_count(), 1);
  const FileStats& stats = *table.slot(1366);
  EXPECT_STREQ(stats.name, "abc");
  EXPECT_EQ(stats.exec_count + stats.sr_requested + stats.sr_performed + stats.sw_requested + stats.sw_performed, 0u);
}

TEST(FileTable, KeepsNamesThatDifferInCaseApart) {
  FileTable table;
  std::uint16_t lower = table.find_file("abc");
  std::uint16_t upper = table.find_file("ABC");
  EXPECT_NE(lower, upper);
  EXPECT_EQ(table.file_count(), 2);
}

TEST(FileTable, ProbesQuadraticallyFromTheHomeSlot) {
  FileTable table;
  std::vector<std::string> names = names_with_home(100, 4);
  EXPECT_EQ(table.find_file(names[0]), 100);
  EXPECT_EQ(table.find_file(names[1]), 101);
  EXPECT_EQ(table.find_file(names[2]), 104);
  EXPECT_EQ(table.find_file(names[3]), 109);
  EXPECT_EQ(table.find_file(names[2]), 104);
}

TEST(FileTable, WrapsPastTheLastSlotBySubtractingTheModulus) {
  FileTable table;
  std::vector<std::string> names = names_with_home(4000, 4);
  EXPECT_EQ(table.find_file(names[0]), 4000);
  EXPECT_EQ(table.find_file(names[1]), 4001);  // 4000 + 1 is not above 4001
  EXPECT_EQ(table.find_file(names[2]), 3);     // 4001 + 3 - 4001
  EXPECT_EQ(table.find_file(names[3]), 8);
}

TEST(FileTable, FindsEachOfNamesAlikeInAllButOneByte) {
  // The names' slots are remembered by their bytes: names that differ in one byte only,
  // anywhere among the twelve, or in case, or are empty, each keep their own entry.
  const std::vector<std::string> names = {"ABCDEFGH.TXT", "ABCDEFGH.TXU", "ABCDEFGI.TXT", "BBCDEFGH.TXT",
                                          "abcdefgh.txt", "ABCDEFGH",     "ABCDEFGH.TX",  ""};
  FileTable table;
  std::vector<std::uint16_t> slots;
  for (const std::string& name : names) slots.push_back(table.find_file(name));
  for (int round = 0; round < 2; ++round) {
    for (std::size_t i = 0; i < names.size(); ++i) {
      ASSERT_EQ(table.find_file(names[i]), slots[i]) << names[i];
      EXPECT_EQ(std::string(table.slot(slots[i])->name), names[i]);
    }
  }
  EXPECT_EQ(table.file_count(), names.size());
}

TEST(FileTable, CutsALongNameToTwelveCharacters) {
  FileTable table;
  std::uint16_t slot = table.find_file("ABCDEFGHIJKLMNOP");
  EXPECT_STREQ(table.slot(slot)->name, "ABCDEFGHIJKL");
  EXPECT_EQ(table.find_file("ABCDEFGHIJKL"), slot);
  EXPECT_EQ(table.file_count(), 1);
}

TEST(FileTable, StopsWhenTwoThousandProbedSlotsAreTaken) {
  FileTable table;
  int status = 0;
  std::string message;
  std::size_t created_before_stop = 0;
  try {
    for (int i = 0; i < 5000; ++i) {
      created_before_stop = table.file_count();
      table.find_file("F" + std::to_string(i));
    }
  } catch (const ProgramStop& stop) {
    status = stop.status();
    message = stop.message();
  }
  EXPECT_EQ(status, 32767);
  EXPECT_EQ(message, "\nABORT:- vek symbol table overflow\n\n");
  EXPECT_GE(created_before_stop, 2000u);  // with 1999 entries or fewer every name has room
}
