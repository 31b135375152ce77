// Taking command-line words apart.
#include "run/command_words.h"

#include <filesystem>
#include <system_error>

#include "dos/dos_name.h"

bool names_existing_file(const std::string& path) {
  if (path.empty()) return false;
  std::error_code error;
  // The error_code overload reports a failure through `error` instead of throwing, so an
  // unreadable path simply counts as no file.
  std::filesystem::file_status status = std::filesystem::status(std::filesystem::path(path), error);
  if (error) return false;
  return std::filesystem::exists(status) && !std::filesystem::is_directory(status);
}

bool names_existing_directory(const std::string& path) {
  if (path.empty()) return false;
  std::error_code error;
  return std::filesystem::is_directory(std::filesystem::path(path), error);
}

bool is_option_word(const std::string& word, const NamesFile& names_file) {
  return word.size() > 1 && word[0] == '-' && !names_file(word);
}

bool cut_option(std::string& word, std::string& option, const NamesFile& names_file) {
  std::size_t cut = word.rfind('/');
  if (cut == std::string::npos || names_file(word)) return false;
  // Only slashes before the last one are tried, so `slash + 1` stays inside the word. With
  // "L/Xa/xb/c" and a file "b/c", the slash at 1 fails on "a/xb/c" and the one at 4 matches,
  // leaving "L/Xa" and the option "xb/c".
  for (std::size_t slash = word.find('/'); slash < cut; slash = word.find('/', slash + 1)) {
    char letter = word[slash + 1];
    if (to_upper_ascii(letter) == 'X' && names_file(word.substr(slash + 2))) {
      cut = slash;
      break;
    }
  }
  // The option must be copied out before the resize drops its text from the word.
  option = word.substr(cut + 1);
  word.resize(cut);
  return true;
}

bool is_path_into_folder(const std::string& word, const NamesFile& names_file, const NamesFile& names_directory) {
  const std::size_t last_slash = word.rfind('/');
  if (last_slash == std::string::npos || names_file(word) || names_directory(word)) return false;
  // For "/r" the text before the slash is empty, which names_existing_directory answers with
  // false, so the word can still be cut as an option.
  return names_directory(word.substr(0, last_slash));
}

InfoRequest info_request(const std::vector<std::string>& words, const NamesFile& names_file) {
  if (words.size() != 1) return InfoRequest::none;
  const std::string& word = words[0];
  InfoRequest request = InfoRequest::none;
  if (word == "--help" || word == "-h" || word == "/?") request = InfoRequest::help;
  if (word == "--version") request = InfoRequest::version;
  // The file check comes last, so only a word that matched is looked up.
  if (request != InfoRequest::none && names_file(word)) return InfoRequest::none;
  return request;
}
