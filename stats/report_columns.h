// The columns of a report row: where each field stands, for the printer and the reader.
#pragma once

#include <array>
#include <cstddef>

// Offsets count from 0 at the row's first character (column 1 is offset 0).

// The name field, columns 1-12. The name part is padded with blanks to 9 columns, so a
// name part of up to 8 characters is always followed by a blank and column 10 holds the
// extension's first character (the '.' is not printed). A name part of 9 or more
// characters, which no 8.3 name has, is printed whole and pushes the extension along.
inline constexpr std::size_t NAME_FIELD_WIDTH = 12;
inline constexpr std::size_t NAME_PART_WIDTH = 9;
inline constexpr std::size_t NAME_PART_LENGTH_MAX = NAME_PART_WIDTH - 1;
inline constexpr std::size_t EXTENSION_OFFSET = NAME_PART_WIDTH;
inline constexpr std::size_t EXTENSION_LENGTH_MAX = NAME_FIELD_WIDTH - NAME_PART_WIDTH;

// The numbers after the name, in the order of the row.
enum class NumberField : std::size_t {
  exec,
  sr_requested,
  sr_performed,
  sr_percentage,
  sw_requested,
  sw_performed,
  sw_percentage,
};
inline constexpr std::size_t NUMBER_FIELDS = 7;

// Each number is right-aligned and blank-padded to its width; one with more digits than
// its width is printed whole and pushes the rest of the row to the right.
inline constexpr std::array<std::size_t, NUMBER_FIELDS> NUMBER_FIELD_WIDTHS = {8, 10, 8, 8, 10, 8, 8};

// The offset one past the last column of `field`, in a row whose values fit their widths.
constexpr std::size_t number_field_end(NumberField field) {
  std::size_t end = NAME_FIELD_WIDTH;
  for (std::size_t index = 0; index <= static_cast<std::size_t>(field); ++index) end += NUMBER_FIELD_WIDTHS[index];
  return end;
}

// A row whose values all fit their widths, without its newline; the header is as wide.
inline constexpr std::size_t ROW_WIDTH = number_field_end(NumberField::sw_percentage);
static_assert(ROW_WIDTH == 72);
