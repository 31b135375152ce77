// Tests of DOS names: the word-wise search for the final component against a byte-wise
// reading, the name buffer and the case rules.
#include "dos/dos_name.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "dos/name_scan.h"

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

TEST(ScanName, AgreesWithTheBytewiseScanWhereverTheZeroAndTheLimitFall) {
  // Every run of up to 8 bytes over a backslash, a colon, a letter and the zero byte, each
  // at the start of a longer run so that the scan meets it in a full step and in a short
  // one at the limit.
  const char alphabet[] = {'\\', ':', 'A', '\0'};
  for (std::size_t length = 0; length <= 8; ++length) {
    for (std::size_t combination = 0; combination < (std::size_t{1} << (2 * length)); ++combination) {
      for (std::size_t padding : {std::size_t{0}, std::size_t{27}, std::size_t{60}}) {
        std::string bytes(padding, 'x');
        for (std::size_t i = 0; i < length; ++i)
          bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(i), alphabet[(combination >> (2 * i)) & 3]);
        const char* begin = bytes.data();
        const char* limit = begin + bytes.size();
        const NameScan fast = scan_name(begin, limit);
        const NameScan plain = scan_name_bytewise(begin, limit);
        ASSERT_EQ(fast.end, plain.end) << length << " " << combination << " " << padding;
        ASSERT_EQ(fast.component, plain.component) << length << " " << combination << " " << padding;
      }
    }
  }
}

TEST(ScanName, FindsTheZeroAndTheLastSeparatorsOfLongNames) {
  // A zero, a backslash and a colon at offsets across several 32-byte steps.
  for (std::size_t zero = 0; zero < 80; zero += 7) {
    for (std::size_t separator = 0; separator < 80; separator += 5) {
      for (char c : {'\\', ':'}) {
        std::string bytes(90, 'N');
        bytes[separator] = c;
        bytes[zero] = '\0';
        const NameScan fast = scan_name(bytes.data(), bytes.data() + bytes.size());
        const NameScan plain = scan_name_bytewise(bytes.data(), bytes.data() + bytes.size());
        ASSERT_EQ(fast.end, plain.end) << zero << " " << separator;
        ASSERT_EQ(fast.component, plain.component) << zero << " " << separator;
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

TEST(DosName, FoldsEightCharactersAtOnceAsOneAtATime) {
  // Every byte value in every position of the word, beside neighbours that are letters and
  // bytes with the top bit set, so that a carry between bytes would show.
  for (unsigned position = 0; position < 8; ++position) {
    for (unsigned value = 0; value < 256; ++value) {
      char bytes[8] = {'a', '\xFF', 'z', '`', '{', 'A', '\x80', 'm'};
      bytes[position] = static_cast<char>(value);
      std::uint64_t word;
      std::memcpy(&word, bytes, sizeof word);
      word = to_upper_ascii_word(word);
      char folded[8];
      std::memcpy(folded, &word, sizeof folded);
      for (unsigned at = 0; at < 8; ++at) ASSERT_EQ(folded[at], to_upper_ascii(bytes[at])) << position << " " << value;
    }
  }
}
