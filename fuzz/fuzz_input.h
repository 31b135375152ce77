// How the inputs of the view targets are laid out: three bytes of options, then fields
// each ended by a NUL byte, then the rest. The seeds are written in the same layout.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "report/report_options.h"
#include "stats/exclude_list.h"

// The options of a run as the first three bytes give them: the sort key (none, or one of
// the nine), the top (0: none; 255: --top=all; else that many rows), and flags (bit 0:
// --total; bit 1: exclude patterns that match some of the seeds' names; bit 2: --reverse).
struct ViewChoice {
  ReportOptions options;
  ExcludeList excludes;
};

inline constexpr std::size_t OPTION_BYTES = 3;
inline constexpr unsigned char TOTAL_FLAG = 1;
inline constexpr unsigned char EXCLUDE_FLAG = 2;
inline constexpr unsigned char REVERSE_FLAG = 4;
inline constexpr unsigned char TOP_ALL = 255;

// Reads the option bytes off the front of `input`; missing bytes choose nothing.
inline ViewChoice take_view_choice(std::string_view& input) {
  unsigned char bytes[OPTION_BYTES] = {};
  for (std::size_t index = 0; index < OPTION_BYTES && index < input.size(); ++index) {
    bytes[index] = static_cast<unsigned char>(input[index]);
  }
  input.remove_prefix(std::min(input.size(), OPTION_BYTES));
  ViewChoice choice;
  constexpr SortKey KEYS[] = {SortKey::name,         SortKey::exec,          SortKey::sr_requested,
                              SortKey::sr_performed, SortKey::sr_percentage, SortKey::sw_requested,
                              SortKey::sw_performed, SortKey::sw_percentage, SortKey::performed};
  constexpr unsigned KEY_CHOICES = sizeof KEYS / sizeof KEYS[0] + 1;
  if (bytes[0] % KEY_CHOICES != 0) choice.options.sort = KEYS[bytes[0] % KEY_CHOICES - 1];
  if (bytes[1] != 0) {
    choice.options.top_given = true;
    if (bytes[1] != TOP_ALL) choice.options.top = bytes[1];
  }
  choice.options.total = (bytes[2] & TOTAL_FLAG) != 0;
  choice.options.reverse = (bytes[2] & REVERSE_FLAG) != 0;
  if ((bytes[2] & EXCLUDE_FLAG) != 0) {
    choice.excludes.add_pattern("*.TMP");
    choice.excludes.add_pattern("A?C");
  }
  return choice;
}

// Takes the text up to the next NUL off the front of `input`; where there is none, the
// whole rest, or `otherwise` when nothing is left.
inline std::string take_field(std::string_view& input, std::string_view otherwise) {
  if (input.empty()) return std::string(otherwise);
  std::size_t end = std::min(input.find('\0'), input.size());
  std::string field(input.substr(0, end));
  input.remove_prefix(std::min(input.size(), end + 1));
  return field;
}

// The option bytes and the fields of an input, for the seeds.
inline std::string view_input(unsigned char sort, unsigned char top, unsigned char flags) {
  return std::string{static_cast<char>(sort), static_cast<char>(top), static_cast<char>(flags)};
}
