// The final component of a recorded name: the part of a DOS path that names the file.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

inline constexpr std::size_t RECORD_NAME_LENGTH_MAX = 12;

// Everything here is inline: every record with a name passes through it.
namespace name_detail {
// Copies the first 12 of `length` characters of `text` into `name` and ends them with a
// zero; the bytes of `name` after that zero are left as they were.
inline void store_name(const char* text, std::size_t length, char (&name)[13]) {
  length = std::min(length, RECORD_NAME_LENGTH_MAX);
  // Two overlapping fixed-size copies instead of a call: names are short.
  if (length >= 8) {
    std::memcpy(name, text, 8);
    std::memcpy(name + length - 8, text + length - 8, 8);
  } else if (length >= 4) {
    std::memcpy(name, text, 4);
    std::memcpy(name + length - 4, text + length - 4, 4);
  } else {
    for (std::size_t i = 0; i < length; ++i) name[i] = text[i];
  }
  name[length] = '\0';
}

// The top bit of each byte of the result is set exactly where that byte of `word` is `c`.
inline std::uint64_t bytes_equal_to(std::uint64_t word, char c) {
  constexpr std::uint64_t ONES = 0x0101010101010101u;
  constexpr std::uint64_t LOW_SEVEN_BITS = 0x7F7F7F7F7F7F7F7Fu;
  std::uint64_t differences = word ^ (ONES * static_cast<std::uint8_t>(c));
  return ~(((differences & LOW_SEVEN_BITS) + LOW_SEVEN_BITS) | differences | LOW_SEVEN_BITS);
}

// The index of the last byte, in memory order, whose top bit is set in `matches` (not 0)
// of a word loaded from memory on a little-endian machine.
inline std::size_t last_marked_byte(std::uint64_t matches) {
  return static_cast<std::size_t>(63 - std::countl_zero(matches)) / 8;
}

// Where the final component of the name [begin, end) starts: after its last backslash,
// else after its last colon, else at its start. One pass from the end, eight bytes at a
// time where the machine allows: a recorded name is mostly path, and what is looked for is
// the short part after the last backslash.
inline const char* final_component_start(const char* begin, const char* end) {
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
}  // namespace name_detail

// The final component of the recorded name [begin, end): what follows its last backslash,
// or, in a name without a backslash, its last colon; cut to its first 12 characters.
// Written into `name` with its zero; the bytes after the zero are left as they were.
inline void final_component(const char* begin, const char* end, char (&name)[13]) {
  const char* start = name_detail::final_component_start(begin, end);
  name_detail::store_name(start, static_cast<std::size_t>(end - start), name);
}
