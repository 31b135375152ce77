// Option words as today's tools take them: a long option or a unique start of one, its
// value glued with '=' or as the next word, and "--" that ends the options.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "run/command_words.h"

struct LongOption {
  std::string_view name;  // "--sort"
  bool takes_value = false;
};

// The report's options, which both programs take.
inline constexpr LongOption REPORT_LONG_OPTIONS[] = {
    {"--sort", true},   {"--reverse", false}, {"--top", true},    {"--total", false},
    {"--format", true}, {"--exclude", true},  {"--quiet", false},
};

// The names that stand alone for the help and the version: suggested for a typing error,
// never taken as the start of an option.
inline constexpr std::string_view INFO_OPTIONS[] = {"--help", "--version"};

// The lines that --help writes after a blank line below the usage text: the report's
// options with their values, and the words that ask for help and the version; the line of
// --sort first, which vek writes with the keys of its views by program.
inline constexpr char SORT_OPTION_HELP[] =
    "       --sort=name|exec|sr-rqst|sr-pfrm|sr-pct|sw-rqst|sw-pfrm|sw-pct|pfrm\n";
inline constexpr char OPTIONS_HELP[] =
    "       --reverse\n"
    "       --top=N|all\n"
    "       --total\n"
    "       --format=table|csv|json|svg|html\n"
    "       --exclude=PATTERN\n"
    "       --quiet, -q\n"
    "       --help, -h, /?\n"
    "       --version\n";

// The word that ends the options: every word after it is a name as typed.
inline constexpr char END_OF_OPTIONS[] = "--";

// One option as the command line gave it, resolved.
struct OptionWord {
  std::string shown;                 // as typed: the word, or it and its value word joined by a blank
  std::string_view name;             // the long option it stands for; "-q" stands for --quiet
  std::optional<std::string> value;  // glued with '=', or the next word
};

// Why an option word was refused, beside those of the options' values.
inline constexpr char NEEDS_A_VALUE[] = "needs a value";

// Resolves the option word words[index] against the program's long options `known`, and
// `also_known` (names suggested for a typing error, never started: --help, --version).
// An exact name or a start of exactly one option stands for it; one that takes a value
// takes the text after '=' or else the next word, whatever it holds (`index` then moves
// on to it). Returns false with `reason` set for a word that names no option ("unknown
// option", with ", did you mean --X?" where exactly one known name lies within two edits),
// one that starts more than one ("ambiguous, one of --top, --total") or a value option
// that is the last word (NEEDS_A_VALUE); `option.shown` then holds what to name.
bool resolve_option_word(const std::vector<std::string>& words, std::size_t& index, std::span<const LongOption> known,
                         std::span<const std::string_view> also_known, OptionWord& option, std::string& reason);

// The edit distance of two texts (insertions, deletions and replacements of a byte).
std::size_t edit_distance(std::string_view a, std::string_view b);
