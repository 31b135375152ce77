// Tests of the report options that both programs take.
#include "report/report_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
ReportOptions taken(const std::vector<std::string>& words, ReportOptionWords* option_words = nullptr) {
  ReportOptions options;
  ReportOptionWords ignored;
  for (const std::string& word : words) {
    const char* reason = nullptr;
    EXPECT_EQ(take_report_option(word, options, option_words ? *option_words : ignored, reason), OptionResult::taken)
        << word;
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
  EXPECT_FALSE(taken({"--top=3", "--top=all"}).top.has_value());
  EXPECT_TRUE(taken({"--total"}).total);
  EXPECT_EQ(taken({"--format=json", "--format=csv"}).format, ReportFormat::csv);
  EXPECT_EQ(taken({"--format=svg"}).format, ReportFormat::svg);
  EXPECT_EQ(taken({"--format=html"}).format, ReportFormat::html);
  EXPECT_EQ(words_of({"--format=svg", "--format=html"}).format, "--format=html");
  EXPECT_FALSE(taken({"--format=svg"}).top_given);
  EXPECT_TRUE(taken({"--top=all"}).top_given);  // every row, where a chart would draw 25
  EXPECT_TRUE(taken({"-q"}).quiet);
  EXPECT_TRUE(taken({"--quiet"}).quiet);
  // Patterns add up, each read as a line of an exclude file, slashes and all.
  EXPECT_EQ(taken({"--exclude=*.bak", "--exclude=C:\\DOS\\KEYB*.* ; keys", "--exclude=a/b"}).exclude_patterns,
            (std::vector<std::string>{"*.BAK", "KEYB*.*", "A/B"}));
  // The raw listing refuses the first word that asked for sorting, a top or a total.
  EXPECT_EQ(words_of({"--format=csv", "--top=all", "--sort=exec"}).first_view, "--top=all");
  EXPECT_EQ(words_of({"--format=csv", "-q", "--exclude=x"}).first_view, "");
}

TEST(ReportOptions, RefusesWrongAndEmptyValuesAndKnowsNoOtherWord) {
  const struct {
    const char* word;
    OptionResult result;
    std::string reason;
  } cases[] = {
      {"--sort", OptionResult::refused, EMPTY_VALUE},
      {"--sort=", OptionResult::refused, EMPTY_VALUE},
      {"--sort=size", OptionResult::refused, NOT_A_SORT_KEY},
      {"--sort=PFRM", OptionResult::refused, NOT_A_SORT_KEY},  // keys are lower case
      {"--top=0", OptionResult::refused, NOT_A_TOP},
      {"--top=4294967296", OptionResult::refused, NOT_A_TOP},
      {"--top=-1", OptionResult::refused, NOT_A_TOP},
      {"--top=+5", OptionResult::refused, NOT_A_TOP},
      {"--top=ALL", OptionResult::refused, NOT_A_TOP},
      {"--top=", OptionResult::refused, EMPTY_VALUE},
      {"--format=xml", OptionResult::refused, NOT_A_FORMAT},
      {"--format=SVG", OptionResult::refused, NOT_A_FORMAT},
      {"--format=", OptionResult::refused, EMPTY_VALUE},
      {"--exclude=", OptionResult::refused, EMPTY_VALUE},
      {"--exclude=; only a comment", OptionResult::refused, NO_PATTERN},
      {"--total=yes", OptionResult::refused, TAKES_NO_VALUE},
      {"--quiet=1", OptionResult::refused, TAKES_NO_VALUE},
      {"-q=1", OptionResult::refused, TAKES_NO_VALUE},
      {"--totals", OptionResult::unknown, ""},
      {"--verbose", OptionResult::unknown, ""},
      {"-x", OptionResult::unknown, ""},
      {"--help", OptionResult::unknown, ""},
  };
  for (const auto& c : cases) {
    ReportOptions options;
    ReportOptionWords option_words;
    const char* reason = nullptr;
    EXPECT_EQ(take_report_option(c.word, options, option_words, reason), c.result) << c.word;
    if (c.result == OptionResult::refused) {
      EXPECT_EQ(std::string(reason), c.reason) << c.word;
    }
  }
}

TEST(ReportOptions, AQuietWordAnywhereMakesTheRunQuietUnlessAFileHasItsName) {
  NamesFile no_file = [](const std::string&) { return false; };
  NamesFile q_is_a_file = [](const std::string& path) { return path == "-q"; };
  EXPECT_TRUE(wants_quiet({"day.log", "/r", "-q"}, no_file));
  EXPECT_TRUE(wants_quiet({"--quiet", "day.log"}, no_file));
  EXPECT_FALSE(wants_quiet({"day.log", "--quiet=1", "-qq"}, no_file));
  EXPECT_FALSE(wants_quiet({"-q"}, q_is_a_file));
}
