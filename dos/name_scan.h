// The scan of a recorded name: where its zero byte is and where its final component, the
// part after the last backslash (or colon), starts.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "dos/always_inline.h"
#include "dos/dos_name.h"

// The bytes a name scan takes at a time: a record whose name ends within the first step
// is decoded by the reader without counting its bytes first.
inline constexpr std::size_t NAME_SCAN_STEP = 32;

// A name in a run of bytes: where its zero byte is, and where its final component starts.
// The final component is what follows the name's last backslash; in a name without a
// backslash, what follows its last colon; otherwise the whole name. It may be empty
// ("C:\"); the forward slash is no separator.
struct NameScan {
  const char* end;        // the name's zero byte, or null when [begin, limit) holds none
  const char* component;  // the start of the final component of [begin, end or limit)
};

// The final-component rule, for a name looked at in steps from its start: the component
// starts after the name's last backslash; in a name without a backslash, after its last
// colon; otherwise at the name's start. Every scan of a name goes by it, whatever the
// size of its steps.
class FinalComponentRule {
 public:
  // Takes the next step of the name (at most 32 bytes), given by the bits of its
  // backslashes and of its colons (bit i for byte i of the step; bytes from the name's
  // zero on left out). Returns how many bytes of the step lie before the component's
  // start, as far as it is known now: 0 when the step leaves the start where it was.
  std::uint32_t step(std::uint32_t backslashes, std::uint32_t colons) {
    // Colons count only in a name without a backslash.
    const std::uint32_t separators = backslashes != 0 ? backslashes : seen_backslash_ ? 0 : colons;
    seen_backslash_ = seen_backslash_ || backslashes != 0;
    return static_cast<std::uint32_t>(std::bit_width(separators));
  }

 private:
  bool seen_backslash_ = false;
};

// scan_name a byte at a time: the plain form of the scan, for machines without SSE2.
inline NameScan scan_name_bytewise(const char* begin, const char* limit) {
  FinalComponentRule rule;
  const char* component = begin;
  for (const char* at = begin; at != limit; ++at) {
    if (*at == '\0') return {at, component};
    if (rule.step(*at == '\\', *at == ':') != 0) component = at + 1;
  }
  return {nullptr, component};
}

#ifdef VEK_SSE2
namespace dos_name_detail {
// The bits of the bytes equal to `sought` among the 32 bytes of `low` and `high`, the two
// 16-byte halves joined into one mask.
inline std::uint32_t mask_of(__m128i low, __m128i high, __m128i sought) {
  return static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(low, sought))) |
         static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(high, sought))) << 16;
}

// scan_name a step at a time, for any name: the loop of the names that do not end in
// their first step, or whose first step does not lie before `limit` whole.
inline NameScan scan_name_in_steps(const char* begin, const char* limit) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i backslash = _mm_set1_epi8('\\');
  const __m128i colon = _mm_set1_epi8(':');
  FinalComponentRule rule;
  const char* component = begin;
  const char* end = nullptr;
  static_assert(NAME_SCAN_STEP == 32, "a step is two loads of 16 bytes, its bits one 32-bit mask");
  for (const char* at = begin; at < limit; at += NAME_SCAN_STEP) {
    __m128i low;
    __m128i high;
    std::uint32_t counted = ~std::uint32_t{0};  // a bit per byte of the step that counts
    if (limit - at >= static_cast<std::ptrdiff_t>(NAME_SCAN_STEP)) {
      low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
      high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 16));
    } else {
      char tail[NAME_SCAN_STEP] = {};
      std::memcpy(tail, at, static_cast<std::size_t>(limit - at));
      low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(tail));
      high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(tail + 16));
      counted = (std::uint32_t{1} << (limit - at)) - 1;
    }
    const std::uint32_t zeros = mask_of(low, high, zero) & counted;
    // Only the bytes before the first zero count.
    if (zeros != 0) counted = (zeros & (0u - zeros)) - 1;
    const std::uint32_t before =
        rule.step(mask_of(low, high, backslash) & counted, mask_of(low, high, colon) & counted);
    if (before != 0) component = at + before;
    if (zeros != 0) {
      end = at + std::countr_zero(zeros);
      break;
    }
  }
  return {end, component};
}
}  // namespace dos_name_detail
#endif

// Scans the bytes [begin, limit) for the first zero byte, and the final component of the
// name before it (or of all of them, when there is no zero). Reads nothing outside
// [begin, limit).
//
// Every log record with a name is scanned here, so it looks at 32 bytes at a time where
// the machine has SSE2: one pass finds the zero, the last backslash and the last colon
// together, in fewer instructions than a search for the zero followed by a search back for
// the separators. Nearly every recorded name, path included, ends in its first 32 bytes:
// that step is taken on its own, without a branch after the test for the zero (the
// bytes up to the first zero are kept by one mask, and a name without a separator starts
// at bit_width(0) = 0), which halves the instructions of the loop for it.
//
// With LIMIT_FAR, the caller knows `limit` to lie 32 bytes or more after `begin`, and the
// test of that is left out: 1.1 instructions per record of a log (2.3%).
template <bool LIMIT_FAR = false>
VEK_ALWAYS_INLINE NameScan scan_name(const char* begin, const char* limit) {
#ifdef VEK_SSE2
  using dos_name_detail::mask_of;
  if (LIMIT_FAR || limit - begin >= 32) {
    const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(begin));
    const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(begin + 16));
    const std::uint32_t zeros = mask_of(low, high, _mm_setzero_si128());
    if (zeros != 0) {
      // The bytes up to the first zero, that zero included (it is no separator).
      const std::uint32_t counted = zeros ^ (zeros - 1);
      // The colons are looked for only where there is no backslash (the rule ignores
      // them then): 0.7 instructions per record of a log less (1.5%), and 3% of the time.
      const std::uint32_t backslashes = mask_of(low, high, _mm_set1_epi8('\\')) & counted;
      const std::uint32_t colons = backslashes != 0 ? 0 : mask_of(low, high, _mm_set1_epi8(':')) & counted;
      FinalComponentRule rule;
      const std::uint32_t before = rule.step(backslashes, colons);
      return {begin + std::countr_zero(zeros), begin + before};
    }
  }
  return dos_name_detail::scan_name_in_steps(begin, limit);
#else
  return scan_name_bytewise(begin, limit);
#endif
}

// The final component of `path`, which holds no zero byte.
inline std::string_view final_component(std::string_view path) {
  const char* end = path.data() + path.size();
  const char* start = scan_name(path.data(), end).component;
  return std::string_view(start, static_cast<std::size_t>(end - start));
}
