// The columns of a report row: where each field stands, for the printer and the reader.
#pragma once

#include <array>
#include <cstddef>

#include "report/table_view.h"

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

// The six sector figures of a report row as columns of a view: requested, performed and
// their percentage, of the reads and then of the writes. The views by program show them
// too.
inline constexpr ViewColumn SECTOR_COLUMNS[] = {
    {.key = "sr_requested", .label = "SR-Rqst"}, {.key = "sr_performed", .label = "SR-Pfrm"},
    {.key = "sr_percent", .label = "SR-Pct"},    {.key = "sw_requested", .label = "SW-Rqst"},
    {.key = "sw_performed", .label = "SW-Pfrm"}, {.key = "sw_percent", .label = "SW-Pct"},
};

// The columns of vep's compare of two reports, beside the report's so that the two stay
// apart: no line of a compare may pass for a line of a report, or vep would merge a
// compare given to it as a report. Its header is
//   "Name               SR-Old      SR-New      SR-Chg      SW-Old      SW-New      SW-Chg Only"
// The name as "name.ext" (at most 12 characters) in columns 1-13, then six numbers
// right-aligned in 12 columns each, then "  old" or "  new" for a file found in one report
// only. A change is signed, "+0" where nothing changed. So every line fails the report's
// tests: columns 17-20 hold no "Exec"; column 38, the first of SR-Chg, stays blank in
// every line, since no figure of a file has more than 10 digits and no change more than 11
// characters (the totals' SR figures push it only past 11 digits); no line starts with
// the total row's "*total" field (the compare's total row is "*totals"); and every row
// holds a sign among its last 60 characters, so none ends like a report row pushed out
// of its columns.
inline constexpr std::size_t COMPARE_NAME_WIDTH = 13;
inline constexpr std::size_t COMPARE_NUMBER_WIDTH = 12;
inline constexpr std::size_t COMPARE_NUMBERS = 6;
inline constexpr std::size_t COMPARE_ONLY_WIDTH = 5;
inline constexpr std::size_t COMPARE_WIDTH =
    COMPARE_NAME_WIDTH + COMPARE_NUMBERS * COMPARE_NUMBER_WIDTH + COMPARE_ONLY_WIDTH;
// Column 38 (offset 37), which a report row holds a digit in, is the first of SR-Chg.
static_assert(COMPARE_NAME_WIDTH + 2 * COMPARE_NUMBER_WIDTH == number_field_end(NumberField::sr_performed) - 1);
