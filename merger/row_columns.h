// Reading a report row of exactly 72 characters by its fixed columns, where a value that
// fills its field still stands apart from the one before it.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string_view>

#include "dos/always_inline.h"
#include "dos/dos_name.h"
#include "report/report_columns.h"

// The figures of one report row and the key of its file (upper case), cut to the 12
// characters that the table keeps of a name. The key holds no zero byte: a line of text
// ends at its first.
struct ReportRow {
  char key_text[DOS_NAME_LENGTH_MAX] = {};
  std::size_t key_length = 0;
  std::string_view key() const { return std::string_view(key_text, key_length); }
  // The key as the table's name: from the 12 bytes as they lie, where a copy of the key
  // up to its length took a branch per character that the names' lengths left to chance
  // (the 2,000 reports of the benchmark took 14% more time so).
  DosName name() const { return DosName::from_readable(key_text, key_length); }
  std::uint16_t exec_count = 0;
  std::uint32_t sr_requested = 0;
  std::uint32_t sr_performed = 0;
  std::uint32_t sw_requested = 0;
  std::uint32_t sw_performed = 0;
};

inline constexpr std::uint64_t U16_MAX = std::numeric_limits<std::uint16_t>::max();
inline constexpr std::uint64_t U32_MAX = std::numeric_limits<std::uint32_t>::max();
inline constexpr std::uint64_t ANY = std::numeric_limits<std::uint64_t>::max();

// The largest value each number of a row may hold, in the order of the row. The
// percentages are recomputed from the sums; they are read only to see that every column
// stood apart from its neighbours.
inline constexpr std::uint64_t NUMBER_LIMITS[NUMBER_FIELDS] = {U16_MAX, U32_MAX, U32_MAX, ANY, U32_MAX, U32_MAX, ANY};

// The two forms of the test that the number columns of a row of exactly 72 characters
// hold blanks and digits alone (true), with bit i of `blanks` set where column 13 + i
// holds a blank: eight columns at a time in a word, and sixteen at a time with SSE2 (on
// machines without, only the first is built). The reader takes the second where it is
// built; a test holds the two against each other.
namespace report_reader_detail {
bool number_columns_by_words(const char* row, std::uint64_t& blanks);
bool number_columns_by_vectors(const char* row, std::uint64_t& blanks);
}  // namespace report_reader_detail

// The row read eight or sixteen columns at a time, inline in the reader of a line: a call
// per row cost the merger 23 instructions a row (6% of its run).
namespace row_columns_detail {
// In a row read by its columns a blank is the space alone: the printer pads with spaces,
// and every other byte of a name (a tab, a control byte) is printed as it is.
//
// The row is read eight columns at a time, as words, with masks instead of a loop per
// character: where each loop ended depended on the name's length and the number of digits,
// so that nearly every field of a row cost a mispredicted branch, and the merger reads
// millions of rows.

inline constexpr std::uint64_t EVERY_BYTE = 0x0101010101010101u;
inline constexpr std::uint64_t TOP_BITS = 0x80 * EVERY_BYTE;

// Eight columns from `columns` as a word whose lowest byte is the first column.
inline std::uint64_t load_columns(const char* columns) {
  std::uint64_t word = 0;
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(&word, columns, sizeof word);
  } else {
    for (unsigned i = 0; i < 8; ++i) word |= std::uint64_t{static_cast<unsigned char>(columns[i])} << (8 * i);
  }
  return word;
}

// 0xFF in every byte of `word` that is a space, 0 in the others.
inline std::uint64_t space_bytes(std::uint64_t word) {
  std::uint64_t differences = word ^ (EVERY_BYTE * ' ');
  std::uint64_t zero_tops = ~(((differences & ~TOP_BITS) + ~TOP_BITS) | differences | ~TOP_BITS);
  return (zero_tops >> 7) * 0xFF;
}

// Bit i set where byte i of `bytes` (each 0xFF or 0) is 0xFF: one multiplication gathers
// bit 0 of byte i onto bit 56 + i.
inline unsigned byte_mask(std::uint64_t bytes) {
  return static_cast<unsigned>(((bytes & EVERY_BYTE) * 0x0102040810204080u) >> 56);
}

// True when the bits of `blanks` from `from` up to `width` are all set: a field that holds
// only blanks after its text.
inline bool blank_from(unsigned blanks, unsigned from, unsigned width) {
  unsigned all = (1u << width) - 1;
  return ((blanks & all) >> from) == (all >> from);
}

// Writes the lowest `count` bytes of `word` to `destination`, the lowest byte first: the
// inverse of load_columns, one store where the machine is little-endian.
inline void store_columns(char* destination, std::uint64_t word, std::size_t count) {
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
VEK_ALWAYS_INLINE bool read_name_field(const char* field, ReportRow& row) {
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

// The columns of the numbers, NAME_FIELD_WIDTH + 1 to ROW_WIDTH: true when each holds a
// blank or a digit, with bit i of `blanks` set where column NAME_FIELD_WIDTH + 1 + i holds
// a blank.
inline bool read_number_columns(const char* row, std::uint64_t& blanks) {
#ifdef VEK_SSE2
  return report_reader_detail::number_columns_by_vectors(row, blanks);
#else
  return report_reader_detail::number_columns_by_words(row, blanks);
#endif
}

// The value of the eight columns at `columns`, all blanks or digits, the first the most
// significant and a blank taken as 0 (a blank's low nibble is 0, a digit's its value):
// pairs, then fours, then all eight, by three multiplications.
inline std::uint64_t eight_columns_value(const char* columns) {
  std::uint64_t digits = load_columns(columns) & (0x0F * EVERY_BYTE);
  std::uint64_t pairs = (digits * (10 * 256 + 1)) >> 8;
  std::uint64_t fours = ((pairs & 0x00FF00FF00FF00FFu) * (100 * 65536 + 1)) >> 16;
  return ((fours & 0x0000FFFF0000FFFFu) * (10000 * (std::uint64_t{1} << 32) + 1)) >> 32;
}

// Where each number field ends in a row of ROW_WIDTH characters.
inline constexpr std::array<std::size_t, NUMBER_FIELDS> number_field_ends() {
  std::array<std::size_t, NUMBER_FIELDS> ends{};
  for (std::size_t field = 0; field < NUMBER_FIELDS; ++field) ends[field] = number_field_end(NumberField{field});
  return ends;
}
inline constexpr std::array<std::size_t, NUMBER_FIELDS> NUMBER_FIELD_ENDS = number_field_ends();

// Bits of the first and of the last column of every number field, counted as in the mask
// of blanks that read_number_columns gives.
inline constexpr std::uint64_t field_columns(bool last) {
  std::uint64_t columns = 0;
  for (std::size_t field = 0; field < NUMBER_FIELDS; ++field) {
    std::size_t end = NUMBER_FIELD_ENDS[field] - NAME_FIELD_WIDTH;
    columns |= std::uint64_t{1} << (last ? end - 1 : end - NUMBER_FIELD_WIDTHS[field]);
  }
  return columns;
}
inline constexpr std::uint64_t FIRST_COLUMNS = field_columns(false);
inline constexpr std::uint64_t LAST_COLUMNS = field_columns(true);

// The seven number fields of a row of ROW_WIDTH characters, each blanks and then one or
// more digits up to its last column, its value at most its limit. The shape of all
// fields is checked at once on the mask of blanks: no field ends in a blank, and a run of
// blanks starts only at a field's first column, never after a digit. A field's value is
// that of its last eight columns and of the one or two before them in a wider field; the
// percentages are only checked, since they are computed again.
VEK_ALWAYS_INLINE bool read_number_fields(const char* row, std::uint64_t (&numbers)[NUMBER_FIELDS]) {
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
}  // namespace row_columns_detail

// A row of exactly ROW_WIDTH characters: every value fit its width, so every field stands
// in its own columns, even where a value fills its field and touches the one before. Reads
// the name field into `row`'s key and the seven numbers into `numbers`; returns false for
// a row whose fields do not hold a name and numbers that fit them.
VEK_ALWAYS_INLINE bool read_row_by_columns(std::string_view text, ReportRow& row,
                                           std::uint64_t (&numbers)[NUMBER_FIELDS]) {
  bool name_read = row_columns_detail::read_name_field(text.data(), row);
  return row_columns_detail::read_number_fields(text.data(), numbers) && name_read;
}
