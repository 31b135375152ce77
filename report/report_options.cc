// The report options of both programs.
#include "report/report_options.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

#include "dos/dos_name.h"
#include "stats/exclude_list.h"

namespace {
// Both directions of the mapping use this table: take_report_option looks up a key by its word,
// sort_key_word a word by its key. The stated size must match the entries: with one too few the
// code still compiles, and the spare slot pairs an empty word with SortKey::name, the enum's zero
// value.
constexpr std::array<std::pair<std::string_view, SortKey>, 11> SORT_KEYS = {{
    {"name", SortKey::name},
    {"exec", SortKey::exec},
    {"sr-rqst", SortKey::sr_requested},
    {"sr-pfrm", SortKey::sr_performed},
    {"sr-pct", SortKey::sr_percentage},
    {"sw-rqst", SortKey::sw_requested},
    {"sw-pfrm", SortKey::sw_performed},
    {"sw-pct", SortKey::sw_percentage},
    {"pfrm", SortKey::performed},
    {"runs", SortKey::runs},
    {"files", SortKey::files},
}};

constexpr std::array<std::pair<std::string_view, ReportFormat>, 5> FORMATS = {{
    {"table", ReportFormat::table},
    {"csv", ReportFormat::csv},
    {"json", ReportFormat::json},
    {"svg", ReportFormat::svg},
    {"html", ReportFormat::html},
}};

// Decimal digits only, 1 to 4294967295.
bool parse_top(std::string_view text, std::uint32_t& top) {
  if (text.empty()) return false;
  std::uint64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + static_cast<std::uint64_t>(c - '0');
    // Tested after each digit, so the value entering the multiplication never exceeds 4294967295
    // and the product stays far inside 64 bits, however long the text is. "4294967296" fails here
    // at its last digit.
    if (value > UINT32_MAX) return false;
  }
  // Zero is judged on the finished number, so leading zeros pass: "007" gives 7, while "0" and
  // "000" are refused.
  if (value == 0) return false;
  top = static_cast<std::uint32_t>(value);
  return true;
}
}  // namespace

namespace {
// A keyword value in lower case: sort keys, formats and "all" are read in either case.
std::string lower_case(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = to_lower_ascii(c);
  return lower;
}
}  // namespace

OptionResult take_report_option(const OptionWord& option, ReportOptions& options, ReportOptionWords& words,
                                std::string& reason, bool program_keys) {
  const std::string_view name = option.name;
  // Each refusal happens before the word has changed `options` or `words`, so a refused word
  // leaves both as they were.
  const auto refuse = [&](const char* why) {
    reason = why;
    return OptionResult::refused;
  };
  // Only the first word of each kind is kept. --total adds a row without touching the order, so it
  // counts as a view word only: after "--total --top=5", first_view is "--total" and first_order
  // is "--top=5".
  const auto note_view_word = [&] {
    if (words.first_view.empty()) words.first_view = option.shown;
    if (name != "--total" && words.first_order.empty()) words.first_order = option.shown;
  };
  if (name == "--quiet" || name == "--total" || name == "--reverse") {
    if (option.value) return refuse(TAKES_NO_VALUE);
    if (name == "--quiet") {
      options.quiet = true;
    } else {
      (name == "--total" ? options.total : options.reverse) = true;
      note_view_word();
    }
    return OptionResult::taken;
  }
  if (name != "--sort" && name != "--top" && name != "--format" && name != "--exclude") return OptionResult::unknown;
  // The four options left all need a value, and the resolver must already have supplied it: an
  // option without one may not reach this dereference.
  const std::string& value = *option.value;
  if (value.empty()) return refuse(EMPTY_VALUE);
  const std::string keyword = lower_case(value);
  if (name == "--sort") {
    for (const auto& [key_name, key] : SORT_KEYS) {
      // For a caller without the program view, runs and files fall through to the refusal, whose
      // list of keys leaves them out.
      if (!program_keys && (key == SortKey::runs || key == SortKey::files)) continue;
      if (keyword == key_name) {
        options.sort = key;
        words.sort = option.shown;
        note_view_word();
        return OptionResult::taken;
      }
    }
    return refuse(program_keys ? NOT_A_PROGRAM_SORT_KEY : NOT_A_SORT_KEY);
  }
  if (name == "--top") {
    std::uint32_t top = 0;
    if (keyword == "all") {
      // Drops the number of an earlier --top. Since an empty `top` also means that no --top was
      // met, top_given below is what keeps --top=all from being cut to CHART_ROWS in a chart.
      options.top.reset();
    } else if (parse_top(value, top)) {
      options.top = top;
    } else {
      return refuse(NOT_A_TOP);
    }
    options.top_given = true;
    note_view_word();
    return OptionResult::taken;
  }
  if (name == "--format") {
    for (const auto& [format_name, format] : FORMATS) {
      if (keyword == format_name) {
        options.format = format;
        words.format = option.shown;
        return OptionResult::taken;
      }
    }
    return refuse(NOT_A_FORMAT);
  }
  std::string pattern;
  // Reads the original value, not the lower-case keyword. A value such as "; only a comment"
  // yields no pattern and is refused.
  if (!pattern_of_line(value, pattern)) return refuse(NO_PATTERN);
  options.exclude_patterns.push_back(std::move(pattern));
  return OptionResult::taken;
}

bool wants_quiet(const std::vector<std::string>& words, const NamesFile& names_file) {
  for (std::size_t index = 0; index < words.size(); ++index) {
    if (!is_option_word(words[index], names_file)) continue;
    if (words[index] == END_OF_OPTIONS) break;
    OptionWord option;
    std::string reason;
    // The resolver may move `index` on to a value word, which the loop then skips: in "--exclude
    // -q" the "-q" is a pattern. Words that fail to resolve are passed over without an error.
    if (resolve_option_word(words, index, REPORT_LONG_OPTIONS, {}, option, reason) && option.name == "--quiet" &&
        !option.value) {
      return true;
    }
  }
  return false;
}

std::string_view sort_key_word(SortKey key) {
  for (const auto& [key_name, each] : SORT_KEYS) {
    if (each == key) return key_name;
  }
  return {};
}

SortKey chart_sort_key(const ReportOptions& options) { return options.sort.value_or(SortKey::performed); }

std::optional<std::uint32_t> rows_kept(const ReportOptions& options) {
  // The page is not cut here, because its table lists all rows: of 30 rows with no --top, svg
  // keeps 25 and html 30, of which rows_drawn gives the page's chart 25.
  if (options.format == ReportFormat::svg && !options.top_given) return CHART_ROWS;
  return options.top;
}

std::size_t rows_drawn(const ReportOptions& options, std::size_t rows) {
  // With a --top given, `rows` is expected to be the count already cut by rows_kept, so it is
  // drawn whole.
  return options.top_given ? rows : std::min<std::size_t>(rows, CHART_ROWS);
}
