// Reading a report row of exactly 72 characters by its fixed columns, where a value that
// fills its field still stands apart from the one before it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string_view>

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

// A row of exactly ROW_WIDTH characters: every value fit its width, so every field stands
// in its own columns, even where a value fills its field and touches the one before. Reads
// the name field into `row`'s key and the seven numbers into `numbers`; returns false for
// a row whose fields do not hold a name and numbers that fit them.
bool read_row_by_columns(std::string_view text, ReportRow& row, std::uint64_t (&numbers)[NUMBER_FIELDS]);

// The two forms of the test that the number columns of a row of exactly 72 characters
// hold blanks and digits alone (true), with bit i of `blanks` set where column 13 + i
// holds a blank: eight columns at a time in a word, and sixteen at a time with SSE2 (on
// machines without, only the first is built). The reader takes the second where it is
// built; a test holds the two against each other.
namespace report_reader_detail {
bool number_columns_by_words(const char* row, std::uint64_t& blanks);
bool number_columns_by_vectors(const char* row, std::uint64_t& blanks);
}  // namespace report_reader_detail
