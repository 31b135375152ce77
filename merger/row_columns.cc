// Reading a report row by its fixed columns: the tests of the number columns, out of line.
#include "merger/row_columns.h"

namespace report_reader_detail {
// The columns of the numbers, eight at a time: the form for machines without SSE2. The last
// word overlaps the one before it.
bool number_columns_by_words(const char* row, std::uint64_t& blanks) {
  constexpr std::size_t COLUMNS = ROW_WIDTH - NAME_FIELD_WIDTH;
  static_assert(COLUMNS <= 64 && COLUMNS >= 8);
  constexpr std::uint64_t HIGH_NIBBLES = 0xF0 * row_columns_detail::EVERY_BYTE;
  constexpr std::uint64_t ZEROS = '0' * row_columns_detail::EVERY_BYTE;
  std::uint64_t wrong = 0;
  blanks = 0;
  // Unrolled, the words' places and the constants are fixed in the code and stay in
  // registers; as a loop they were counted and reloaded for every word.
#pragma GCC unroll 8
  for (std::size_t start = 0; start < COLUMNS; start += 8) {
    std::size_t at = std::min(start, COLUMNS - 8);
    std::uint64_t word = row_columns_detail::load_columns(row + NAME_FIELD_WIDTH + at);
    std::uint64_t spaces = row_columns_detail::space_bytes(word);
    // With the spaces made '0' (0x20 | 0x10) every byte must be a digit: 0x30 to 0x39
    // have the high nibble 3 and keep it when 6 is added. Adding 6 carries into the next
    // byte only from a byte of 0xFA or more, whose high nibble already failed the test.
    std::uint64_t digits = word | (spaces & (0x10 * row_columns_detail::EVERY_BYTE));
    wrong |=
        ((digits & HIGH_NIBBLES) ^ ZEROS) | (((digits + 6 * row_columns_detail::EVERY_BYTE) & HIGH_NIBBLES) ^ ZEROS);
    blanks |= std::uint64_t{row_columns_detail::byte_mask(spaces)} << at;
  }
  return wrong == 0;
}

#ifdef VEK_SSE2
// The columns of the numbers, sixteen at a time: a compare of each byte with the blank and
// with the bounds of the digits, whose masks give the columns' bits. The last load
// overlaps the one before it. Against the form eight at a time, vep takes 172 instructions
// per row fewer (23% of them) on the benchmark's 2,000 reports, and 0.86 of the time. A
// byte from 0x80 on compares below '0' as a signed byte: it is no digit.
bool number_columns_by_vectors(const char* row, std::uint64_t& blanks) {
  constexpr std::size_t COLUMNS = ROW_WIDTH - NAME_FIELD_WIDTH;
  static_assert(COLUMNS <= 64 && COLUMNS >= 16);
  const __m128i blank = _mm_set1_epi8(' ');
  const __m128i below_digits = _mm_set1_epi8('0' - 1);
  const __m128i above_digits = _mm_set1_epi8('9' + 1);
  std::uint64_t spaces = 0;
  std::uint64_t wrong = 0;
#pragma GCC unroll 4
  for (std::size_t start = 0; start < COLUMNS; start += 16) {
    const std::size_t at = std::min(start, COLUMNS - 16);
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + NAME_FIELD_WIDTH + at));
    const __m128i is_blank = _mm_cmpeq_epi8(bytes, blank);
    const __m128i is_digit = _mm_and_si128(_mm_cmpgt_epi8(bytes, below_digits), _mm_cmplt_epi8(bytes, above_digits));
    spaces |= std::uint64_t{static_cast<std::uint16_t>(_mm_movemask_epi8(is_blank))} << at;
    wrong |= std::uint64_t{static_cast<std::uint16_t>(_mm_movemask_epi8(_mm_or_si128(is_blank, is_digit)) ^ 0xFFFF)}
             << at;
  }
  blanks = spaces;
  return wrong == 0;
}
#endif

}  // namespace report_reader_detail
