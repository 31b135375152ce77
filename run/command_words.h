// Taking command-line words apart: options cut off the end of a word, file names whole.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Whether a path names an existing file: it exists and is not a directory, whether or
// not it can be read. The scanners ask it instead of the file system, so that tests can
// say which files exist.
using NamesFile = std::function<bool(const std::string& path)>;

// The file system's answer, through std::filesystem. A path whose status cannot be
// found out (a folder without search permission on the way) names no file.
bool names_existing_file(const std::string& path);
// The same for an existing directory.
bool names_existing_directory(const std::string& path);

// A word that starts with "-", is not "-" alone (standard input) and names no existing
// file is an option word: it is read whole, never cut at a slash, and never taken for a
// file name.
bool is_option_word(const std::string& word, const NamesFile& names_file);

// Why a command line is a usage error, for the line "PROGRAM: WORD: REASON" that comes
// before the usage text; WORD is the whole word as it was typed.
inline constexpr char NOT_AN_OPTION[] = "no such file, and not an option";
inline constexpr char UNKNOWN_OPTION[] = "unknown option";
inline constexpr char A_DIRECTORY[] = "a directory";
inline constexpr char ONE_NAME_TOO_MANY[] = "one name too many";

// Marks `command_line` (with the members usage_error and usage_fault) as a usage error that
// `word` made for `reason`, and returns it: the scan of a command line stops there.
template <typename CommandLine>
CommandLine& refuse(CommandLine& command_line, const std::string& word, std::string_view reason) {
  command_line.usage_error = true;
  command_line.usage_fault = word;
  command_line.usage_fault += ": ";
  command_line.usage_fault += reason;
  return command_line;
}

// Cuts the next option off the end of `word` into `option` (the text after the slash:
// the option letter and its value) and returns true; returns false, leaving `word` as
// it is, when the word holds no slash or names an existing file as it stands, slashes
// and all. The option normally starts at the word's last slash. Before that cut, the
// leftmost earlier slash that is followed by x or X and by the name of an existing file
// (up to the end of the word) starts the option instead: so an exclude file's path may
// hold slashes. A directory never counts as a file, so "/run" stays the option r.
bool cut_option(std::string& word, std::string& option, const NamesFile& names_file);

// True for a word that names neither a file nor a folder and whose text before its last
// slash names an existing folder: a path to a file that is not there, which is a usage
// error as a whole. Cut at its slashes instead, "logs/xday1.log" would read a "day1.log"
// of the current folder as an exclude file.
bool is_path_into_folder(const std::string& word, const NamesFile& names_file, const NamesFile& names_directory);

// What a lone word asks for instead of a run: --help, -h or /? (the DOS habit) the usage
// text and the options, --version the banner. Only the single word of a command line counts, and only when no file of
// that name exists.
enum class InfoRequest { none, help, version };
InfoRequest info_request(const std::vector<std::string>& words, const NamesFile& names_file);
