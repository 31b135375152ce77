// Reading a report row by its fixed columns.
#include "merger/row_columns.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

namespace {
// In a row read by its columns a blank is the space alone: the printer pads with spaces,
// and every other byte of a name (a tab, a control byte) is printed as it is.
//
// The row is read eight columns at a time, as words, with masks instead of a loop per
// character: where each loop ended depended on the name's length and the number of digits,
// so that nearly every field of a row cost a mispredicted branch, and the merger reads
// millions of rows.

constexpr std::uint64_t EVERY_BYTE = 0x0101010101010101u;
constexpr std::uint64_t TOP_BITS = 0x80 * EVERY_BYTE;

// Eight columns from `columns` as a word whose lowest byte is the first column.
std::uint64_t load_columns(const char* columns) {
  std::uint64_t word = 0;
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(&word, columns, sizeof word);
  } else {
    for (unsigned i = 0; i < 8; ++i) word |= std::uint64_t{static_cast<unsigned char>(columns[i])} << (8 * i);
  }
  return word;
}

// 0xFF in every byte of `word` that is a space, 0 in the others.
std::uint64_t space_bytes(std::uint64_t word) {
  std::uint64_t differences = word ^ (EVERY_BYTE * ' ');
  std::uint64_t zero_tops = ~(((differences & ~TOP_BITS) + ~TOP_BITS) | differences | ~TOP_BITS);
  return (zero_tops >> 7) * 0xFF;
}

// Bit i set where byte i of `bytes` (each 0xFF or 0) is 0xFF: one multiplication gathers
// bit 0 of byte i onto bit 56 + i.
unsigned byte_mask(std::uint64_t bytes) {
  return static_cast<unsigned>(((bytes & EVERY_BYTE) * 0x0102040810204080u) >> 56);
}

// True when the bits of `blanks` from `from` up to `width` are all set: a field that holds
// only blanks after its text.
bool blank_from(unsigned blanks, unsigned from, unsigned width) {
  unsigned all = (1u << width) - 1;
  return ((blanks & all) >> from) == (all >> from);
}

// Writes the lowest `count` bytes of `word` to `destination`, the lowest byte first: the
// inverse of load_columns, one store where the machine is little-endian.
void store_columns(char* destination, std::uint64_t word, std::size_t count) {
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(destination, &word, count);
  } else {
    for (std::size_t i = 0; i < count; ++i) destination[i] = static_cast<char>(word >> (8 * i));
  }
}

// The name field of a row read by its columns, as the row's key: a name part of 1 to 8
// characters padded to 9 columns and an extension of up to 3, or, where column 9 is
// taken, one name of 9 to 12 characters printed whole, which the key takes as it is. The
// field is read and folded to upper case as two overlapping words, columns 1-8 and 5-12,
// and the key is put together from them in two words and stored with two stores: the
// table compares keys by loads wider than a byte, which wait long for a key stored a byte
// at a time.
bool read_name_field(const char* field, ReportRow& row) {
  static_assert(NAME_FIELD_WIDTH == 12 && sizeof row.key_text == 12);
  constexpr unsigned PART = NAME_PART_WIDTH;
  constexpr unsigned WHOLE = NAME_FIELD_WIDTH;
  std::uint64_t first = to_upper_ascii_word(load_columns(field));
  std::uint64_t last = to_upper_ascii_word(load_columns(field + 4));
  unsigned blanks = byte_mask(space_bytes(first)) | byte_mask(space_bytes(last)) << 4;
  bool well_formed = false;
  std::uint64_t key_low = first;        // key characters 1-8
  std::uint64_t key_high = last >> 32;  // key characters 9-12
  if ((blanks & (1u << NAME_PART_LENGTH_MAX)) != 0) {
    auto length = static_cast<unsigned>(std::countr_zero(blanks));
    unsigned extension_blanks = blanks >> EXTENSION_OFFSET;
    auto extension_length = static_cast<unsigned>(std::countr_zero(extension_blanks | (1u << EXTENSION_LENGTH_MAX)));
    well_formed =
        length > 0 && blank_from(blanks, length, PART) && blank_from(extension_blanks, extension_length, WHOLE - PART);
    // The name part, then a '.' and the three columns of the extension (columns 10-12,
    // the top three bytes of `last`); the key's length leaves out what is not used.
    std::uint64_t dot_and_extension = '.' | ((last >> 40) << 8);
    unsigned shift = 8 * length;  // up to 64
    key_low = length == NAME_PART_LENGTH_MAX ? first : first & ((std::uint64_t{1} << shift) - 1);
    if (shift < 64) key_low |= dot_and_extension << shift;
    key_high = shift > 32 ? dot_and_extension >> (64 - shift) : 0;
    row.key_length = length + (extension_length != 0 ? extension_length + 1 : 0);
  } else {
    auto length = static_cast<unsigned>(std::countr_zero(blanks | (1u << WHOLE)));
    well_formed = length >= PART && blank_from(blanks, length, WHOLE);
    row.key_length = length;
  }
  store_columns(row.key_text, key_low, 8);
  store_columns(row.key_text + 8, key_high, 4);
  return well_formed;
}

}  // namespace

namespace report_reader_detail {
// The columns of the numbers, eight at a time: the form for machines without SSE2. The last
// word overlaps the one before it.
bool number_columns_by_words(const char* row, std::uint64_t& blanks) {
  constexpr std::size_t COLUMNS = ROW_WIDTH - NAME_FIELD_WIDTH;
  static_assert(COLUMNS <= 64 && COLUMNS >= 8);
  constexpr std::uint64_t HIGH_NIBBLES = 0xF0 * EVERY_BYTE;
  constexpr std::uint64_t ZEROS = '0' * EVERY_BYTE;
  std::uint64_t wrong = 0;
  blanks = 0;
  // Unrolled, the words' places and the constants are fixed in the code and stay in
  // registers; as a loop they were counted and reloaded for every word.
#pragma GCC unroll 8
  for (std::size_t start = 0; start < COLUMNS; start += 8) {
    std::size_t at = std::min(start, COLUMNS - 8);
    std::uint64_t word = load_columns(row + NAME_FIELD_WIDTH + at);
    std::uint64_t spaces = space_bytes(word);
    // With the spaces made '0' (0x20 | 0x10) every byte must be a digit: 0x30 to 0x39
    // have the high nibble 3 and keep it when 6 is added. Adding 6 carries into the next
    // byte only from a byte of 0xFA or more, whose high nibble already failed the test.
    std::uint64_t digits = word | (spaces & (0x10 * EVERY_BYTE));
    wrong |= ((digits & HIGH_NIBBLES) ^ ZEROS) | (((digits + 6 * EVERY_BYTE) & HIGH_NIBBLES) ^ ZEROS);
    blanks |= std::uint64_t{byte_mask(spaces)} << at;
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

namespace {
// The columns of the numbers, NAME_FIELD_WIDTH + 1 to ROW_WIDTH: true when each holds a
// blank or a digit, with bit i of `blanks` set where column NAME_FIELD_WIDTH + 1 + i holds
// a blank.
bool read_number_columns(const char* row, std::uint64_t& blanks) {
#ifdef VEK_SSE2
  return report_reader_detail::number_columns_by_vectors(row, blanks);
#else
  return report_reader_detail::number_columns_by_words(row, blanks);
#endif
}

// The value of the eight columns at `columns`, all blanks or digits, the first the most
// significant and a blank taken as 0 (a blank's low nibble is 0, a digit's its value):
// pairs, then fours, then all eight, by three multiplications.
std::uint64_t eight_columns_value(const char* columns) {
  std::uint64_t digits = load_columns(columns) & (0x0F * EVERY_BYTE);
  std::uint64_t pairs = (digits * (10 * 256 + 1)) >> 8;
  std::uint64_t fours = ((pairs & 0x00FF00FF00FF00FFu) * (100 * 65536 + 1)) >> 16;
  return ((fours & 0x0000FFFF0000FFFFu) * (10000 * (std::uint64_t{1} << 32) + 1)) >> 32;
}

// Where each number field ends in a row of ROW_WIDTH characters.
constexpr std::array<std::size_t, NUMBER_FIELDS> number_field_ends() {
  std::array<std::size_t, NUMBER_FIELDS> ends{};
  for (std::size_t field = 0; field < NUMBER_FIELDS; ++field) ends[field] = number_field_end(NumberField{field});
  return ends;
}
constexpr std::array<std::size_t, NUMBER_FIELDS> NUMBER_FIELD_ENDS = number_field_ends();

// Bits of the first and of the last column of every number field, counted as in the mask
// of blanks that read_number_columns gives.
constexpr std::uint64_t field_columns(bool last) {
  std::uint64_t columns = 0;
  for (std::size_t field = 0; field < NUMBER_FIELDS; ++field) {
    std::size_t end = NUMBER_FIELD_ENDS[field] - NAME_FIELD_WIDTH;
    columns |= std::uint64_t{1} << (last ? end - 1 : end - NUMBER_FIELD_WIDTHS[field]);
  }
  return columns;
}
constexpr std::uint64_t FIRST_COLUMNS = field_columns(false);
constexpr std::uint64_t LAST_COLUMNS = field_columns(true);

// The seven number fields of a row of ROW_WIDTH characters, each blanks and then one or
// more digits up to its last column, its value at most its limit. The shape of all
// fields is checked at once on the mask of blanks: no field ends in a blank, and a run of
// blanks starts only at a field's first column, never after a digit. A field's value is
// that of its last eight columns and of the one or two before them in a wider field; the
// percentages are only checked, since they are computed again.
bool read_number_fields(const char* row, std::uint64_t (&numbers)[NUMBER_FIELDS]) {
  static_assert(*std::min_element(NUMBER_FIELD_WIDTHS.begin(), NUMBER_FIELD_WIDTHS.end()) >= 8);
  static_assert(*std::max_element(NUMBER_FIELD_WIDTHS.begin(), NUMBER_FIELD_WIDTHS.end()) <= 10);  // 64 bits
  std::uint64_t blanks = 0;
  bool well_formed = read_number_columns(row, blanks);
  std::uint64_t run_starts = blanks & ~(blanks << 1);
  well_formed &= ((blanks & LAST_COLUMNS) | (run_starts & ~FIRST_COLUMNS)) == 0;
  // Unrolled, each field's width, place and limit are constants (as above).
#pragma GCC unroll 8
  for (std::size_t field = 0; field < NUMBER_FIELDS; ++field) {
    if (NUMBER_LIMITS[field] == ANY) continue;
    std::size_t end = NUMBER_FIELD_ENDS[field];
    std::uint64_t head = 0;
    for (std::size_t column = end - NUMBER_FIELD_WIDTHS[field]; column < end - 8; ++column) {
      head = head * 10 + (static_cast<std::uint64_t>(row[column]) & 0x0F);
    }
    numbers[field] = head * 100000000 + eight_columns_value(row + end - 8);
    well_formed &= numbers[field] <= NUMBER_LIMITS[field];
  }
  return well_formed;
}

}  // namespace

bool read_row_by_columns(std::string_view text, ReportRow& row, std::uint64_t (&numbers)[NUMBER_FIELDS]) {
  bool name_read = read_name_field(text.data(), row);
  return read_number_fields(text.data(), numbers) && name_read;
}
