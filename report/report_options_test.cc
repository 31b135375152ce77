// Tests of the report options that both programs take.
#include "report/report_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
// What the option words `words` (one option, and its value word) come to.
struct Outcome {
  OptionResult result;
  std::string reason;
  // The option as a usage error names it, with its value word when that stood apart, as in "--sort
  // size".
  std::string shown;
};

// Runs one option through both stages, the resolver and then take_report_option. The caller owns
// `options` and `option_words`, so repeated calls build on each other as the words of one command
// line do.
Outcome take(const std::vector<std::string>& words, ReportOptions& options, ReportOptionWords& option_words) {
  std::size_t index = 0;
  OptionWord option;
  std::string reason;
  if (!resolve_option_word(words, index, REPORT_LONG_OPTIONS, INFO_OPTIONS, option, reason)) {
    // The resolver reports failure only as text, so the result is told from its start. Matching
    // the start lets "unknown option, did you mean --total?" count as unknown, while an ambiguous
    // word or a missing value counts as refused.
    return {reason.starts_with(UNKNOWN_OPTION) ? OptionResult::unknown : OptionResult::refused, reason, option.shown};
  }
  // The resolver leaves `index` on the last word it used: 0 for "--top=5", 1 for "--sort" "pfrm".
  // A value word left unread would fail here.
  EXPECT_EQ(index + 1, words.size()) << words[0];
  // A braced list is evaluated from left to right, so the call has set `reason` before it is
  // copied into the outcome. Moving the call behind `reason` would lose the text.
  return {take_report_option(option, options, option_words, reason), reason, option.shown};
}

// Each word is resolved alone, so a value has to be joined with "=" here; options with a separate
// value word go through take directly.
ReportOptions taken(const std::vector<std::string>& words, ReportOptionWords* option_words = nullptr) {
  ReportOptions options;
  ReportOptionWords ignored;
  for (const std::string& word : words) {
    EXPECT_EQ(take({word}, options, option_words ? *option_words : ignored).result, OptionResult::taken) << word;
  }
  return options;
}

ReportOptionWords words_of(const std::vector<std::string>& words) {
  ReportOptionWords option_words;
  taken(words, &option_words);
  return option_words;
}
}  // namespace

TEST(ReportOptions, TakesEachOptionAndTheLastOfTwo) {
  EXPECT_EQ(taken({"--sort=pfrm"}).sort, SortKey::performed);
  EXPECT_EQ(taken({"--sort=name", "--sort=sw-pct"}).sort, SortKey::sw_percentage);
  EXPECT_EQ(taken({"--top=5"}).top, 5u);
  EXPECT_EQ(taken({"--top=4294967295"}).top, 4294967295u);
  EXPECT_EQ(taken({"--top=007"}).top, 7u);
  // The second word must clear the 3, not merely leave it standing.
  EXPECT_FALSE(taken({"--top=3", "--top=all"}).top.has_value());
  EXPECT_TRUE(taken({"--total"}).total);
  EXPECT_EQ(taken({"--format=json", "--format=csv"}).format, ReportFormat::csv);
  EXPECT_EQ(taken({"--format=svg"}).format, ReportFormat::svg);
  EXPECT_EQ(taken({"--format=html"}).format, ReportFormat::html);
  // The format word is the last one given, unlike first_view and first_order, which keep the
  // first.
  EXPECT_EQ(words_of({"--format=svg", "--format=html"}).format, "--format=html");
  // The 25 rows of a chart are a default applied by rows_kept and rows_drawn; choosing the format
  // must not look like a --top.
  EXPECT_FALSE(taken({"--format=svg"}).top_given);
  EXPECT_TRUE(taken({"--top=all"}).top_given);  // every row, where a chart would draw 25
  EXPECT_TRUE(taken({"-q"}).quiet);
  EXPECT_TRUE(taken({"--quiet"}).quiet);
  // Patterns add up, each read as a line of an exclude file, slashes and all.
  EXPECT_EQ(taken({"--exclude=*.bak", "--exclude=C:\\DOS\\KEYB*.* ; keys", "--exclude=a/b"}).exclude_patterns,
            (std::vector<std::string>{"*.BAK", "KEYB*.*", "A/B"}));
  // The raw listing refuses the first word that asked for sorting, a top or a total.
  EXPECT_EQ(words_of({"--format=csv", "--top=all", "--sort=exec"}).first_view, "--top=all");
  // The raw listing's check rests on this: a format, a quiet word or a pattern asks for no
  // sorting, top or total, so none of them is noted.
  EXPECT_EQ(words_of({"--format=csv", "-q", "--exclude=x"}).first_view, "");
}

TEST(ReportOptions, RefusesWrongAndEmptyValuesAndKnowsNoOtherWord) {
  const struct {
    std::vector<std::string> words;
    OptionResult result;
    std::string reason;
  } cases[] = {
      {{"--sort"}, OptionResult::refused, NEEDS_A_VALUE},
      {{"--sort="}, OptionResult::refused, EMPTY_VALUE},
      {{"--sort=size"}, OptionResult::refused, NOT_A_SORT_KEY},
      {{"--sort", "size"}, OptionResult::refused, NOT_A_SORT_KEY},
      {{"--top=0"}, OptionResult::refused, NOT_A_TOP},
      {{"--top=4294967296"}, OptionResult::refused, NOT_A_TOP},
      {{"--top=-1"}, OptionResult::refused, NOT_A_TOP},
      {{"--top=+5"}, OptionResult::refused, NOT_A_TOP},
      {{"--top="}, OptionResult::refused, EMPTY_VALUE},
      {{"--format=xml"}, OptionResult::refused, NOT_A_FORMAT},
      {{"--format="}, OptionResult::refused, EMPTY_VALUE},
      {{"--exclude="}, OptionResult::refused, EMPTY_VALUE},
      {{"--exclude=; only a comment"}, OptionResult::refused, NO_PATTERN},
      {{"--total=yes"}, OptionResult::refused, TAKES_NO_VALUE},
      {{"--quiet=1"}, OptionResult::refused, TAKES_NO_VALUE},
      {{"-q=1"}, OptionResult::refused, TAKES_NO_VALUE},
      {{"--reverse=1"}, OptionResult::refused, TAKES_NO_VALUE},
      {{"--to"}, OptionResult::refused, "ambiguous, one of --top, --total"},
      {{"--totals"}, OptionResult::unknown, "unknown option, did you mean --total?"},
      {{"--formats=csv"}, OptionResult::unknown, "unknown option, did you mean --format?"},
      {{"--hepl"}, OptionResult::unknown, "unknown option, did you mean --help?"},
      {{"--verbose"}, OptionResult::unknown, "unknown option"},
      {{"-x"}, OptionResult::unknown, "unknown option"},
      {{"--help"}, OptionResult::unknown, "unknown option"},
  };
  for (const auto& c : cases) {
    // Fresh for each case, so nothing taken in one can affect the next.
    ReportOptions options;
    ReportOptionWords option_words;
    const Outcome outcome = take(c.words, options, option_words);
    EXPECT_EQ(outcome.result, c.result) << c.words[0];
    // The whole text is compared, so a change to a message or to a suggested option shows up here.
    EXPECT_EQ(outcome.reason, c.reason) << c.words[0];
  }
}

TEST(ReportOptions, TakesAValueAsTheNextWordAStartOfANameAndKeywordsInEitherCase) {
  // Shared by the calls to take below, so later checks also see what earlier words left behind.
  ReportOptions options;
  ReportOptionWords option_words;
  // The next word is the value whatever it looks like, and both are named together.
  EXPECT_EQ(take({"--sort", "pfrm"}, options, option_words).result, OptionResult::taken);
  EXPECT_EQ(options.sort, SortKey::performed);
  EXPECT_EQ(take({"--exclude", "-q"}, options, option_words).result, OptionResult::taken);
  EXPECT_EQ(options.exclude_patterns, (std::vector<std::string>{"-Q"}));
  // The "-q" was used up as the pattern and must not also act as the quiet option.
  EXPECT_FALSE(options.quiet);
  // Even a refused option names both words, so the user sees which value was wrong.
  EXPECT_EQ(take({"--sort", "size"}, options, option_words).shown, "--sort size");
  EXPECT_EQ(take({"--fo", "CSV"}, options, option_words).result, OptionResult::taken);
  EXPECT_EQ(options.format, ReportFormat::csv);
  // The words are kept as typed, with the shortened name and the capitals, although the format
  // itself was matched in lower case.
  EXPECT_EQ(option_words.format, "--fo CSV");
  EXPECT_EQ(taken({"--sort=PFRM"}).sort, SortKey::performed);
  EXPECT_EQ(taken({"--format=SVG"}).format, ReportFormat::svg);
  EXPECT_FALSE(taken({"--top=3", "--top=ALL"}).top.has_value());
  // Three letters are the shortest start that works for --total, since "--to" also begins --top.
  EXPECT_TRUE(taken({"--tot"}).total);
  EXPECT_TRUE(taken({"--rev"}).reverse);
  EXPECT_TRUE(taken({"--q"}).quiet);
  EXPECT_EQ(words_of({"--reverse"}).first_view, "--reverse");
}

TEST(ReportOptions, AQuietWordAnywhereMakesTheRunQuietUnlessAFileHasItsName) {
  // These two stand in for the file lookup, so the result does not depend on what the working
  // directory holds.
  NamesFile no_file = [](const std::string&) { return false; };
  NamesFile q_is_a_file = [](const std::string& path) { return path == "-q"; };
  EXPECT_TRUE(wants_quiet({"day.log", "/r", "-q"}, no_file));
  EXPECT_TRUE(wants_quiet({"--quiet", "day.log"}, no_file));
  // Neither word is a plain quiet option: the first carries a value, which --quiet does not take,
  // and "-qq" is not "-q".
  EXPECT_FALSE(wants_quiet({"day.log", "--quiet=1", "-qq"}, no_file));
  // An existing file wins over the option of the same name, so the word is skipped before it is
  // resolved.
  EXPECT_FALSE(wants_quiet({"-q"}, q_is_a_file));
  // A value word is no option, and nothing after "--" is one.
  EXPECT_FALSE(wants_quiet({"--exclude", "-q", "day.log"}, no_file));
  EXPECT_FALSE(wants_quiet({"day.log", "--", "-q"}, no_file));
  // The resolver turns a start of the name into the full "--quiet", which is what wants_quiet
  // compares with.
  EXPECT_TRUE(wants_quiet({"--qui", "day.log"}, no_file));
}
