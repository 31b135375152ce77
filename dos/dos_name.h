// DOS file names: the 8.3 name of at most 12 characters and the ASCII case rules.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "dos/always_inline.h"

// Where the machine has SSE2 (every x86-64 one), the name scan and the report reader look
// at 16 bytes at a time.
#if defined(__SSE2__) || defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2)
#include <emmintrin.h>
#define VEK_SSE2 1
#endif

// The longest name a DOS directory entry gives: 8 characters, a dot and 3 more.
inline constexpr std::size_t DOS_NAME_LENGTH_MAX = 12;
// A name with its terminating zero.
inline constexpr std::size_t DOS_NAME_SIZE = DOS_NAME_LENGTH_MAX + 1;

namespace dos_name_detail {
// Per name length, 0 to 12: the bits of the two words of a DosName that hold the name's
// characters. A little-endian word holds its first byte lowest, a big-endian one highest.
constexpr std::uint64_t first_bytes(unsigned count, unsigned width) {
  const std::uint64_t all = width == 8 ? ~std::uint64_t{0} : (std::uint64_t{1} << (8 * width)) - 1;
  if (count == 0) return 0;
  if (count >= width) return all;
  return std::endian::native == std::endian::little ? (std::uint64_t{1} << (8 * count)) - 1
                                                    : all & ~(all >> (8 * count));
}

// The masks of the two words in two tables, not one of pairs: with the two masks side by
// side the compiler joins the two masking operations into vector work, which costs more
// moves than it saves (1.5 instructions per record of a log, 3%).
inline constexpr std::array<std::uint64_t, DOS_NAME_LENGTH_MAX + 1> KEPT_HEAD = [] {
  std::array<std::uint64_t, DOS_NAME_LENGTH_MAX + 1> kept{};
  for (unsigned length = 0; length <= DOS_NAME_LENGTH_MAX; ++length) {
    kept[length] = first_bytes(length < 8 ? length : 8, 8);
  }
  return kept;
}();
inline constexpr std::array<std::uint64_t, DOS_NAME_LENGTH_MAX + 1> KEPT_TAIL = [] {
  std::array<std::uint64_t, DOS_NAME_LENGTH_MAX + 1> kept{};
  for (unsigned length = 0; length <= DOS_NAME_LENGTH_MAX; ++length) {
    const std::uint64_t tail = first_bytes(length > 8 ? length - 8 : 0, 4);
    kept[length] = std::endian::native == std::endian::little ? tail : tail << 32;
  }
  return kept;
}();
}  // namespace dos_name_detail

// A name of at most 12 characters with its terminating zero, the 13-byte name buffer of
// DOS, held in two 8-byte words: the characters in memory order in `head` (the first 8)
// and `tail` (the next 4, then the terminator and three more zero bytes). Every byte after
// the end is zero, so two names are equal exactly when their words are. Words rather than
// an array of characters: a name is then built, compared and passed in two registers, as
// every log record with a name is.
struct DosName {
  std::uint64_t head = 0;
  std::uint64_t tail = 0;

  // The first 12 characters of `name`, up to its first zero byte.
  static DosName from(std::string_view name) {
    char characters[DOS_NAME_LENGTH_MAX] = {};
    std::size_t length = 0;
    while (length < name.size() && length < DOS_NAME_LENGTH_MAX && name[length] != '\0') {
      characters[length] = name[length];
      ++length;
    }
    return from_readable(characters, length);
  }

  // The first 12 of the `length` characters at `characters`, which hold no zero byte.
  // Reads the 12 bytes at `characters` whatever `length` is, so all of them must be
  // readable: two loads and two masks instead of a copy of `length` bytes.
  static DosName from_readable(const char* characters, std::size_t length) {
    if (length > DOS_NAME_LENGTH_MAX) length = DOS_NAME_LENGTH_MAX;
    DosName name;
    std::memcpy(&name.head, characters, sizeof name.head);
    std::uint32_t next_four;
    std::memcpy(&next_four, characters + sizeof name.head, sizeof next_four);
    // Bytes 8 to 11 of the name are the first four in memory of the second word.
    name.tail = std::endian::native == std::endian::little ? next_four : std::uint64_t{next_four} << 32;
    // The bytes at and after `length` are cleared, by the masks of its entry in a table:
    // cheaper than working them out.
    name.head &= dos_name_detail::KEPT_HEAD[length];
    name.tail &= dos_name_detail::KEPT_TAIL[length];
    return name;
  }

  bool empty() const {
    const std::uint64_t first = std::endian::native == std::endian::little ? head : head >> 56;
    return (first & 0xFF) == 0;
  }
  // The name's characters with their terminator.
  const char* c_str() const { return reinterpret_cast<const char*>(this); }
  std::string_view view() const { return std::string_view(c_str()); }
  bool operator==(const DosName& other) const { return head == other.head && tail == other.tail; }
};
static_assert(sizeof(DosName) == 16 && offsetof(DosName, tail) == 8);

// Case folding of the letters a to z alone: DOS names are compared and printed by these
// rules on every platform, whatever the locale says about other bytes.
inline char to_upper_ascii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
inline char to_lower_ascii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
inline void to_upper_ascii(std::string& text) {
  for (char& c : text) c = to_upper_ascii(c);
}
// The eight characters packed in `word` with every byte from 'a' to 'z' made upper case,
// by the same rule as to_upper_ascii, all eight at once: a byte's top bit is set in
// `from_a` where its low seven bits are 'a' or more and in `past_z` where they pass 'z';
// bytes with the top bit set are no letters. Byte by byte, so in any byte order. For a
// reader that folds every name it reads, this is an eighth of the work of a byte loop.
inline std::uint64_t to_upper_ascii_word(std::uint64_t word) {
  constexpr std::uint64_t EVERY_BYTE = 0x0101010101010101u;
  constexpr std::uint64_t TOP_BITS = 0x80 * EVERY_BYTE;
  const std::uint64_t low_bits = word & ~TOP_BITS;
  const std::uint64_t from_a = low_bits + (0x80 - 'a') * EVERY_BYTE;
  const std::uint64_t past_z = low_bits + (0x80 - 'z' - 1) * EVERY_BYTE;
  const std::uint64_t letters = from_a & ~past_z & ~word & TOP_BITS;
  return word ^ (letters >> 2);  // 0x20 tells the cases apart
}
