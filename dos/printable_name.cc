// A file name as the text forms print it.
#include "dos/printable_name.h"

#include <algorithm>

namespace {
// The second bytes that make a C2h the start of a C1 control in UTF-8.
bool is_c1_second_byte(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte >= 0x80 && byte <= 0x9F;
}
}  // namespace

void make_printable_name(char* text, std::size_t size, char next) {
  for (std::size_t index = 0; index < size; ++index) {
    const auto byte = static_cast<unsigned char>(text[index]);
    const char following = index + 1 < size ? text[index + 1] : next;
    if (is_unprintable_name_byte(byte) || (byte == 0xC2 && is_c1_second_byte(following))) {
      text[index] = NAME_BYTE_STAND_IN;
    }
  }
}

void make_printable_name(std::string& text) { make_printable_name(text.data(), text.size()); }

void replace_total_mark(std::string& text) { std::replace(text.begin(), text.end(), '*', NAME_BYTE_STAND_IN); }
