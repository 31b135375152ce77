// DOS file names: the 8.3 name of at most 12 characters, the final component of a path and
// the ASCII case rules.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

// The longest name a DOS directory entry gives: 8 characters, a dot and 3 more.
inline constexpr std::size_t DOS_NAME_LENGTH_MAX = 12;
// A name with its terminating zero.
inline constexpr std::size_t DOS_NAME_SIZE = DOS_NAME_LENGTH_MAX + 1;

// A name of at most 12 characters in 13 bytes, ended by a zero. Every byte after the end
// is zero as well, so two names are equal exactly when all their 13 bytes are: the file
// table compares them as two words.
struct DosName {
  char text[DOS_NAME_SIZE] = {};

  // The first 12 characters of `name`, up to its first zero byte.
  static DosName from(std::string_view name) {
    DosName result;
    result.assign(name.data(), name.size());
    return result;
  }

  // Sets the name to the first 12 of the `length` characters at `characters`, which hold
  // no zero byte. The name must be empty (all zero) before: the bytes after the new end are
  // left as they were. Inline: every log record with a name is stored through it.
  void assign_to_empty(const char* characters, std::size_t length) {
    if (length > DOS_NAME_LENGTH_MAX) length = DOS_NAME_LENGTH_MAX;
    // Two overlapping fixed-size copies instead of a call of memcpy: names are short.
    if (length >= 8) {
      std::memcpy(text, characters, 8);
      std::memcpy(text + length - 8, characters + length - 8, 8);
    } else if (length >= 4) {
      std::memcpy(text, characters, 4);
      std::memcpy(text + length - 4, characters + length - 4, 4);
    } else {
      for (std::size_t i = 0; i < length; ++i) text[i] = characters[i];
    }
  }

  // Sets the name to the first 12 of the `length` characters at `characters`, up to a zero
  // byte among them.
  void assign(const char* characters, std::size_t length) {
    *this = DosName();
    const void* zero = std::memchr(characters, 0, length);
    if (zero != nullptr) length = static_cast<std::size_t>(static_cast<const char*>(zero) - characters);
    assign_to_empty(characters, length);
  }

  bool empty() const { return text[0] == '\0'; }
  bool operator==(const DosName&) const = default;
  std::string_view view() const { return std::string_view(text); }
};

namespace dos_name_detail {
// The top bit of each byte of the result is set exactly where that byte of `word` is `c`.
inline std::uint64_t bytes_equal_to(std::uint64_t word, char c) {
  constexpr std::uint64_t ONES = 0x0101010101010101u;
  constexpr std::uint64_t LOW_SEVEN_BITS = 0x7F7F7F7F7F7F7F7Fu;
  std::uint64_t differences = word ^ (ONES * static_cast<std::uint8_t>(c));
  return ~(((differences & LOW_SEVEN_BITS) + LOW_SEVEN_BITS) | differences | LOW_SEVEN_BITS);
}

// The index of the last byte, in memory order, whose top bit is set in `matches` (not 0),
// for a word loaded from memory on a little-endian machine.
inline std::size_t last_marked_byte(std::uint64_t matches) {
  return static_cast<std::size_t>(63 - std::countl_zero(matches)) / 8;
}
}  // namespace dos_name_detail

// Where the final component of the path [begin, end) starts: after its last backslash; in
// a path without a backslash, after its last colon; otherwise at `begin`. The component
// may be empty ("C:\"); the forward slash is no separator.
//
// Every log record with a name asks this, so it is inline and looks at eight bytes at a
// time where the machine is little-endian, from the end: a recorded name is mostly path,
// and what is looked for is the short part after the last backslash.
inline const char* final_component_start(const char* begin, const char* end) {
  using namespace dos_name_detail;
  const char* after_colon = nullptr;
  if constexpr (std::endian::native == std::endian::little) {
    if (end - begin >= 8) {
      // Looks at the bytes of `word` (loaded from `word_start`) that `kept` marks.
      auto look_at = [&](const char* word_start, std::uint64_t word, std::uint64_t kept) -> const char* {
        std::uint64_t backslashes = bytes_equal_to(word, '\\') & kept;
        if (backslashes != 0) return word_start + last_marked_byte(backslashes) + 1;
        if (after_colon == nullptr) {
          std::uint64_t colons = bytes_equal_to(word, ':') & kept;
          if (colons != 0) after_colon = word_start + last_marked_byte(colons) + 1;
        }
        return nullptr;
      };
      const char* at = end;
      std::uint64_t word;
      for (; at - begin >= 8; at -= 8) {
        std::memcpy(&word, at - 8, 8);
        if (const char* start = look_at(at - 8, word, ~std::uint64_t{0})) return start;
      }
      if (at != begin) {
        // The first eight bytes once more, keeping those not yet seen: the lowest ones of
        // a little-endian word.
        std::memcpy(&word, begin, 8);
        std::uint64_t unseen = (std::uint64_t{1} << (8 * static_cast<unsigned>(at - begin))) - 1;
        if (const char* start = look_at(begin, word, unseen)) return start;
      }
      return after_colon != nullptr ? after_colon : begin;
    }
  }
  for (const char* at = end; at != begin; --at) {
    if (at[-1] == '\\') return at;
    if (at[-1] == ':' && after_colon == nullptr) after_colon = at;
  }
  return after_colon != nullptr ? after_colon : begin;
}

// The final component of `path`, as final_component_start finds it.
inline std::string_view final_component(std::string_view path) {
  const char* end = path.data() + path.size();
  const char* start = final_component_start(path.data(), end);
  return std::string_view(start, static_cast<std::size_t>(end - start));
}

// Case folding of the letters a to z alone: DOS names are compared and printed by these
// rules on every platform, whatever the locale says about other bytes.
inline char to_upper_ascii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
inline char to_lower_ascii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
inline void to_upper_ascii(std::string& text) {
  for (char& c : text) c = to_upper_ascii(c);
}
