// Tests of the word-wise search for the final component against a byte-wise reading.
#include "analyzer/final_component.h"

#include <gtest/gtest.h>

#include <string>

namespace {
// What the final component is, read a byte at a time the plain way.
std::string plain_final_component(const std::string& name) {
  std::size_t separator = name.rfind('\\');
  if (separator == std::string::npos) separator = name.rfind(':');
  std::string component = separator == std::string::npos ? name : name.substr(separator + 1);
  return component.substr(0, 12);
}

std::string decoded(const std::string& name) {
  char result[13] = {};
  final_component(name.data(), name.data() + name.size(), result);
  return result;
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
      ASSERT_EQ(decoded(name), plain_final_component(name)) << name;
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
        ASSERT_EQ(decoded(name), plain_final_component(name)) << name;
        name[length - 1 - (at + 1) % length] = ':';
        ASSERT_EQ(decoded(name), plain_final_component(name)) << name;
      }
    }
  }
}
