// The options of both programs that choose what the report shows and how: the rows' order
// and number, a total row, the output format, exclude patterns, and quiet runs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "report/option_words.h"
#include "report/report_columns.h"
#include "run/command_words.h"

// What the rows are sorted by: the name, one of the row's figures (the keys in the order
// of NumberField), or pfrm (SR-Pfrm plus SW-Pfrm, the sectors that the file really
// moved); and in vek's view by program, its runs and its files. Numbers sort from the
// largest down, name from the lowest.
enum class SortKey {
  name,
  exec,
  sr_requested,
  sr_performed,
  sr_percentage,
  sw_requested,
  sw_performed,
  sw_percentage,
  performed,
  runs,
  files
};

// The figure that `key` sorts by, for the keys of the report row's figures.
constexpr std::optional<NumberField> sorted_figure(SortKey key) {
  if (key == SortKey::name || key == SortKey::performed || key == SortKey::runs || key == SortKey::files) {
    return std::nullopt;
  }
  return NumberField{static_cast<std::size_t>(key) - static_cast<std::size_t>(SortKey::exec)};
}
static_assert(sorted_figure(SortKey::exec) == NumberField::exec);
static_assert(sorted_figure(SortKey::sw_percentage) == NumberField::sw_percentage);

enum class ReportFormat { table, csv, json, svg, html };

struct ReportOptions {
  std::optional<SortKey> sort;       // none: the table's slot order
  std::optional<std::uint32_t> top;  // none: every row
  bool top_given = false;            // a --top word was met, --top=all too
  bool total = false;                // a last row of sums
  bool reverse = false;              // the rows' order turned around
  ReportFormat format = ReportFormat::table;
  std::vector<std::string> exclude_patterns;  // each as a line of an exclude file
  bool quiet = false;
};

// Why a report option was refused, after the usage-error line's "PROGRAM: WORD: ".
inline constexpr char EMPTY_VALUE[] = "an empty value";
inline constexpr char TAKES_NO_VALUE[] = "takes no value";
inline constexpr char NOT_A_SORT_KEY[] =
    "not a sort key (name, exec, sr-rqst, sr-pfrm, sr-pct, sw-rqst, sw-pfrm, sw-pct, pfrm)";
// vek's, with the keys of its view by program.
inline constexpr char NOT_A_PROGRAM_SORT_KEY[] =
    "not a sort key (name, exec, sr-rqst, sr-pfrm, sr-pct, sw-rqst, sw-pfrm, sw-pct, pfrm, runs, files)";
inline constexpr char NOT_A_TOP[] = "not a number from 1 to 4294967295, or all";
inline constexpr char NOT_A_FORMAT[] = "not a format (table, csv, json, svg, html)";
inline constexpr char NO_PATTERN[] = "no pattern in the value";
inline constexpr char NOT_WITH_RAW[] = "not with /r";

// The rows a chart draws where no --top is given: a picture of more bands is hard to read.
inline constexpr std::uint32_t CHART_ROWS = 25;

// The drawings' rule: a chart and a page are sorted by pfrm where no --sort is given; a
// chart shows CHART_ROWS rows where no --top is given (--top=all: every row), and so does
// the page's chart, above its table of every row.
SortKey chart_sort_key(const ReportOptions& options);
// True for the formats that draw: the SVG chart and the HTML page.
constexpr bool is_drawing(ReportFormat format) { return format == ReportFormat::svg || format == ReportFormat::html; }
// The rows the format keeps of a sorted report or compare: the --top, or for the SVG chart
// without one CHART_ROWS; none means every row.
std::optional<std::uint32_t> rows_kept(const ReportOptions& options);
// The rows of `rows` that a chart draws.
std::size_t rows_drawn(const ReportOptions& options, std::size_t rows);

// Which words chose the options, for the usage errors that name them: the --format word,
// and the first word that asked for sorting, a top or a total (the raw listing has none).
struct ReportOptionWords {
  std::string format;
  std::string first_view;
  std::string sort;         // the last --sort word
  std::string first_order;  // the first --sort, --top or --reverse word
};

enum class OptionResult { unknown, taken, refused };

// Takes one resolved option word into `options`: --sort=KEY, --reverse, --top=N or
// --top=all, --total, --format=table|csv|json|svg|html, --exclude=PATTERN, --quiet and
// -q. Keyword values (sort keys, formats, all) are read in either case. Returns unknown
// for any other option, refused with `reason` set for one of these with a wrong or empty
// value. A later word overrides an earlier one; --exclude adds a pattern each time.
// With `program_keys` (vek), --sort takes runs and files too.
OptionResult take_report_option(const OptionWord& option, ReportOptions& options, ReportOptionWords& words,
                                std::string& reason, bool program_keys = false);

// The word of `key` in --sort=KEY.
std::string_view sort_key_word(SortKey key);

// True when one of the option words before any "--" is --quiet (or a start of it) or -q
// and names no existing file: the run is quiet from its first byte, whatever stands
// before the word.
bool wants_quiet(const std::vector<std::string>& words, const NamesFile& names_file);
