// Running the built programs in a scratch folder.
#include "end_to_end/program_run.h"

#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

#ifndef _WIN32
#include <sys/wait.h>
#endif

namespace {
// Quotes a word for the POSIX shell: every byte but the single quote stands for itself.
std::string quoted(const std::string& word) {
  std::string text = "'";
  for (char c : word) {
    if (c == '\'') {
      // A single quote can't be escaped inside single quotes, so this closes the quoted text, adds
      // an escaped quote and opens it again: it's becomes 'it'\''s'.
      text += "'\\''";
    } else {
      text += c;
    }
  }
  return text + "'";
}

// Makes control and non-ASCII bytes visible in failure messages, on one line. Backslashes and
// quotes pass unchanged, so the result is for reading, not for turning back into bytes.
std::string escaped(const std::string& bytes) {
  std::string text;
  // The char must be unsigned: a negative value from a byte above 0x7F would index outside DIGITS.
  // Byte 0xE9 gives digits 14 and 9, written \xE9.
  for (unsigned char c : bytes) {
    if (c == '\n') {
      text += "\\n";
    } else if (c == '\b') {
      text += "\\b";
    } else if (c < 0x20 || c >= 0x7F) {
      static constexpr char DIGITS[] = "0123456789ABCDEF";
      text += "\\x";
      text += DIGITS[c >> 4];
      text += DIGITS[c & 15];
    } else {
      text += static_cast<char>(c);
    }
  }
  return text;
}
}  // namespace

// GoogleTest finds this by argument-dependent lookup, so it has to stay out of the unnamed
// namespace.
void PrintTo(const RunResult& result, std::ostream* out) {
  *out << "{status " << result.status << ", stdout \"" << escaped(result.output) << "\", stderr \""
       << escaped(result.errors) << "\"}";
}

Scratch::Scratch() {
  std::random_device random;
  folder_ = std::filesystem::temp_directory_path() / ("vek-test-" + std::to_string(random()) + std::to_string(random()));
  std::filesystem::create_directories(folder_);
}

Scratch::~Scratch() {
  std::error_code ignored;
  // Gives the owner's rights back first, since a folder without write permission can't be emptied.
  // The error_code overloads keep these calls from throwing file system errors out of a
  // destructor.
  std::filesystem::permissions(folder_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                               ignored);
  std::filesystem::remove_all(folder_, ignored);
}

void Scratch::write(const std::string& name, const std::string& bytes) const {
  std::ofstream file(folder_ / name, std::ios::binary);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // A failed open also leaves the stream in a failed state, so this check covers it too.
  if (!file) throw std::runtime_error("cannot write " + name);
}

// A file that can't be opened reads as an empty string, not as an error.
std::string Scratch::read(const std::string& name) const {
  std::ifstream file(folder_ / name, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// The command changes into the folder first, so bare names in `words` and a relative
// `output_target` resolve there.
RunResult Scratch::run(const std::string& program, const std::vector<std::string>& words,
                       const std::string& output_target) const {
  std::string command = "cd " + quoted(folder_.string()) + " && " + quoted(program);
  for (const std::string& word : words) command += " " + quoted(word);
  std::filesystem::path output_file = folder_ / ".stdout";
  std::filesystem::path error_file = folder_ / ".stderr";
  command += " >" + quoted(output_target.empty() ? output_file.string() : output_target);
  // With empty input a program that reads standard input gets end of file instead of waiting on
  // the terminal.
  command += " 2>" + quoted(error_file.string()) + " </dev/null";
  int raw_status = std::system(command.c_str());
  RunResult result;
#ifdef _WIN32
  result.status = raw_status;
#else
  // A death by signal becomes 128 plus its number, as shells report it: signal 11 gives 139.
  result.status = WIFEXITED(raw_status) ? WEXITSTATUS(raw_status) : 128 + WTERMSIG(raw_status);
#endif
  result.output = output_target.empty() ? read(".stdout") : "";
  result.errors = read(".stderr");
  // Both captures are read before they are removed, and the folder is left without them for the
  // next run.
  std::filesystem::remove(output_file);
  std::filesystem::remove(error_file);
  return result;
}
