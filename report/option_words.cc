// Option words as today's tools take them.
#include "report/option_words.h"

#include <algorithm>
#include <numeric>

// Turns one typed word into an option of the table, or into the reason why it is none.
// resolve_option_word cuts the word at '=', looks for an exact name or a unique start, and only
// then fetches a value. A word that matches nothing goes to unknown(), which measures it against
// the known names with edit_distance to suggest one. That function keeps a single row of the
// distance table and overwrites it for each byte of `a`.
std::size_t edit_distance(std::string_view a, std::string_view b) {
  std::vector<std::size_t> row(b.size() + 1);
  std::iota(row.begin(), row.end(), std::size_t{0});
  for (std::size_t i = 1; i <= a.size(); ++i) {
    // The value up and to the left, saved because row[j - 1] is already overwritten when column j
    // needs it. Two swapped letters cost two edits: "--sotr" is 2 away from "--sort".
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

namespace {
// "unknown option", and the one name a typing error most likely meant, if there is one.
std::string unknown(std::string_view name, std::span<const LongOption> known, std::span<const std::string_view> also) {
  // --help among other words is no option, and not one mistyped.
  if (std::find(also.begin(), also.end(), name) != also.end()) return UNKNOWN_OPTION;
  std::vector<std::string_view> near;
  for (const LongOption& option : known) {
    if (edit_distance(name, option.name) <= 2) near.push_back(option.name);
  }
  for (std::string_view other : also) {
    if (edit_distance(name, other) <= 2) near.push_back(other);
  }
  std::string reason = UNKNOWN_OPTION;
  // With two near names none is suggested: "--toal" is 1 edit from --total but 2 from --top. A
  // word with a single dash gets no suggestion either, though "-top" is 1 edit from "--top".
  if (name.starts_with("--") && near.size() == 1) {
    reason += ", did you mean ";
    reason += near[0];
    reason += '?';
  }
  return reason;
}
}  // namespace

bool resolve_option_word(const std::vector<std::string>& words, std::size_t& index, std::span<const LongOption> known,
                         std::span<const std::string_view> also_known, OptionWord& option, std::string& reason) {
  const std::string& word = words[index];
  option = OptionWord{word, {}, std::nullopt};
  std::string_view name = word;
  const std::size_t equals = name.find('=');
  if (equals != std::string_view::npos) name = name.substr(0, equals);
  const LongOption* found = nullptr;
  if (name == "-q") {
    // The result is dereferenced unchecked, so `known` must hold --quiet.
    found = &*std::find_if(known.begin(), known.end(), [](const LongOption& each) { return each.name == "--quiet"; });
  } else if (name.starts_with("--") && name.size() > 2) {
    std::vector<const LongOption*> starting;
    for (const LongOption& each : known) {
      if (each.name == name) {
        // An exact name drops the longer ones collected so far, so it is never ambiguous with an
        // option that it starts.
        starting = {&each};
        break;
      }
      if (each.name.starts_with(name)) starting.push_back(&each);
    }
    if (starting.size() > 1) {
      reason = "ambiguous, one of";
      for (std::size_t at = 0; at < starting.size(); ++at) {
        reason += at == 0 ? " " : ", ";
        reason += starting[at]->name;
      }
      return false;
    }
    if (starting.size() == 1) found = starting[0];
  }
  if (found == nullptr) {
    reason = unknown(name, known, also_known);
    return false;
  }
  option.name = found->name;
  // A glued value is kept even where takes_value is false: "--total=1" gives the value "1".
  // "--top=" gives an empty value, which is not the same as none.
  if (equals != std::string_view::npos) {
    option.value = word.substr(equals + 1);
  } else if (found->takes_value) {
    if (index + 1 >= words.size()) {
      reason = NEEDS_A_VALUE;
      return false;
    }
    ++index;
    option.value = words[index];
    option.shown += ' ';
    option.shown += words[index];
  }
  return true;
}
