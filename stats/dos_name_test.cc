// Tests of DOS names: the word-wise search for the final component against a byte-wise
// reading, the name buffer and the case rules.
#include "stats/dos_name.h"

#include <gtest/gtest.h>

#include <string>

namespace {
// What the final component is, read a byte at a time the plain way.
std::string plain_final_component(const std::string& name) {
  std::size_t separator = name.rfind('\\');
  if (separator == std::string::npos) separator = name.rfind(':');
  return separator == std::string::npos ? name : name.substr(separator + 1);
}
}  // namespace

TEST(FinalComponent, AgreesWithAPlainReadingForEveryShortName) {
  // Every name of up to 10 characters over a backslash, a colon and two letters: each
  // separator at each offset from both ends, across the 8-byte steps of the search.
  const char alphabet[] = {'\\', ':', 'A', 'b'};
  for (std::size_t length = 0; length <= 10; ++length) {
    std::size_t combinations = std::size_t{1} << (2 * length);
    for (std::size_t combination = 0; combination < combinations; ++combination) {
      std::string name;
      for (std::size_t i = 0; i < length; ++i) name += alphabet[(combination >> (2 * i)) & 3];
      ASSERT_EQ(final_component(name), plain_final_component(name)) << name;
    }
  }
}

TEST(FinalComponent, AgreesWithAPlainReadingForLongNames) {
  // One backslash or colon, or neither, at every offset of names up to 40 characters.
  for (std::size_t length = 1; length <= 40; ++length) {
    for (std::size_t at = 0; at < length; ++at) {
      for (char separator : {'\\', ':', 'x'}) {
        std::string name(length, 'N');
        name[at] = separator;
        ASSERT_EQ(final_component(name), plain_final_component(name)) << name;
        name[length - 1 - (at + 1) % length] = ':';
        ASSERT_EQ(final_component(name), plain_final_component(name)) << name;
      }
    }
  }
}

TEST(DosName, KeepsTwelveCharactersAndZerosTheRest) {
  const DosName cut = DosName::from("ABCDEFGHIJKLMNOP");
  EXPECT_EQ(cut.view(), "ABCDEFGHIJKL");
  const DosName short_name = DosName::from(std::string_view("AB\0CD", 5));  // a zero ends the name
  EXPECT_EQ(short_name.view(), "AB");
  for (std::size_t i = 2; i < DOS_NAME_SIZE; ++i) EXPECT_EQ(short_name.c_str()[i], '\0') << i;
  EXPECT_TRUE(DosName::from("").empty());
}

TEST(DosName, FoldsTheCaseOfAsciiLettersOnly) {
  std::string text = "abz.AZ1@[`{\xE4";
  to_upper_ascii(text);
  EXPECT_EQ(text, "ABZ.AZ1@[`{\xE4");
  EXPECT_EQ(to_lower_ascii('A'), 'a');
  EXPECT_EQ(to_lower_ascii('['), '[');
  EXPECT_EQ(to_lower_ascii('\xC4'), '\xC4');
}
