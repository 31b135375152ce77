// Running the built programs as child processes: fork and exec where they exist, the
// command interpreter elsewhere.
#include "tests/support/program_run.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <thread>

#ifndef _WIN32
#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

// Runs a program to its end and gathers its status and streams. Where fork exists, run_child
// prepares the arguments and descriptors, forks, lets become_program set up the child, polls until
// it ends or the deadline passes, then reads the capture files back. On Windows it builds one
// command line and reads redirected files instead. Scratch supplies the working folder and sends
// its runs through run_child.
extern char** environ;
#endif

namespace {
std::string escaped(const std::string& bytes) {
  std::string text;
  for (char byte : bytes) {
    // Where char is signed, bytes from 0x80 up are negative; without the cast, the shift below
    // would index DIGITS out of range.
    auto c = static_cast<unsigned char>(byte);
    if (c == '\n') {
      text += "\\n";
    } else if (c == '\b') {
      text += "\\b";
    } else if (c < 0x20 || c >= 0x7F) {
      static constexpr char DIGITS[] = "0123456789ABCDEF";
      // Two digits, high half first: byte 0x1B gives 1 and 11, so the text gains \x1B.
      text += "\\x";
      text += DIGITS[c >> 4];
      text += DIGITS[c & 15];
    } else {
      text += static_cast<char>(c);
    }
  }
  return text;
}

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string read_file(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

#ifndef _WIN32
// A file for a child's standard output or error, unlinked at once: it goes with its descriptor.
int capture_file() {
  std::string name = (std::filesystem::temp_directory_path() / "vek-child-XXXXXX").string();
  int descriptor = mkstemp(name.data());
  if (descriptor < 0) throw std::runtime_error("mkstemp failed");
  unlink(name.c_str());
  return descriptor;
}

std::string read_all(int descriptor) {
  std::string text;
  // The child wrote through duplicates of this descriptor, which share its file offset, so the
  // offset stands after the output; without the seek nothing would be read.
  lseek(descriptor, 0, SEEK_SET);
  char buffer[65536];
  for (;;) {
    ssize_t count = read(descriptor, buffer, sizeof buffer);
    if (count <= 0) break;
    text.append(buffer, static_cast<std::size_t>(count));
  }
  return text;
}

// In the child, between fork and exec: only calls that are safe there. `output` is the
// descriptor for standard output, already opened as the options ask.
[[noreturn]] void become_program(const std::string& program, char** argv, char** envp, const RunOptions& options,
                                 int output, int errors) {
  // Each checked step has its own exit status, 121 to 125, which tells the parent where the setup
  // stopped. _exit skips the exit handlers and the stdio buffers copied from the parent.
  if (dup2(output, 1) < 0 || dup2(errors, 2) < 0) _exit(121);
  int null_input = open("/dev/null", O_RDONLY);
  dup2(null_input, 0);
  if (chdir(options.folder.c_str()) != 0) _exit(122);
  if (options.address_space_limit != 0) {
    rlimit limit{options.address_space_limit, options.address_space_limit};
    if (setrlimit(RLIMIT_AS, &limit) != 0) _exit(123);
  }
  if (options.unprivileged && geteuid() == 0) {
    // The order matters: once setuid has given up root, the two group calls would no longer be
    // permitted.
    if (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0) _exit(124);
  }
  // exec resets caught signals but keeps ignored ones ignored, so a parent that ignores SIGPIPE
  // would otherwise pass that on.
  struct sigaction default_action {};
  default_action.sa_handler = SIG_DFL;
  sigemptyset(&default_action.sa_mask);
  sigaction(SIGPIPE, &default_action, nullptr);
  // No PATH search takes place, and a relative path is resolved in options.folder, because chdir
  // has already run.
  execve(program.c_str(), argv, envp);
  _exit(125);  // the program could not be started
}
#endif
}  // namespace

void PrintTo(const RunResult& result, std::ostream* out) {
  *out << "{status " << result.status;
  if (result.signal != 0) *out << " (signal " << result.signal << ")";
  *out << ", stdout \"" << escaped(result.output) << "\", stderr \"" << escaped(result.errors) << "\"}";
}

bool is_script(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  // The zeros make a missing or one-byte file compare unequal, so the answer is then false.
  char start[2] = {};
  file.read(start, 2);
  return start[0] == '#' && start[1] == '!';
}

std::string shell_quoted(const std::string& word) {
  std::string text = "'";
  for (char c : word) {
    if (c == '\'') {
      // Nothing can be escaped inside single quotes, so the quoting closes, adds an escaped quote
      // and reopens: it's becomes 'it'\''s'.
      text += "'\\''";
    } else {
      text += c;
    }
  }
  return text + "'";
}

#ifndef _WIN32
RunResult run_child(const std::string& program, const std::vector<std::string>& words, const RunOptions& options) {
  std::vector<std::string> arguments{program};
  arguments.insert(arguments.end(), words.begin(), words.end());
  std::vector<char*> argv;
  // The pointers lead into the strings of `arguments`, which must not grow or change after this;
  // the same holds for `environment` and envp.
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  std::vector<std::string> environment;
  for (char** entry = environ; *entry != nullptr; ++entry) environment.emplace_back(*entry);
  environment.insert(environment.end(), options.environment.begin(), options.environment.end());
  std::vector<char*> envp;
  for (std::string& entry : environment) envp.push_back(entry.data());
  envp.push_back(nullptr);

  int output = -1;
  if (options.output_reader_gone) {
    int ends[2];
    if (pipe(ends) != 0) throw std::runtime_error("pipe failed");
    // Closed before the fork, so no process holds the reading end and the child's writes meet a
    // broken pipe.
    close(ends[0]);
    output = ends[1];
  } else if (!options.output_target.empty()) {
    std::string target = (options.folder / options.output_target).string();
    output = open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    if (output < 0) throw std::runtime_error("cannot open " + options.output_target);
  } else {
    output = capture_file();
  }
  int errors = capture_file();
  // The argument and environment arrays are complete by now, since allocating memory between fork
  // and exec is unsafe if the parent has other threads.
  pid_t child = fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) become_program(program, argv.data(), envp.data(), options, output, errors);

  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(options.timeout_seconds);
  auto pause = std::chrono::microseconds(50);
  int wait_status = 0;
  bool hung = false;
  for (;;) {
    pid_t ended = waitpid(child, &wait_status, WNOHANG);
    if (ended == child) break;
    if (ended < 0 && errno != EINTR) throw std::runtime_error("waitpid failed");
    if (std::chrono::steady_clock::now() > deadline) {
      kill(child, SIGKILL);
      // Reaps the killed child so that no zombie stays. This also overwrites wait_status with the
      // SIGKILL, so `hung` is what makes the status -1 and not 137.
      waitpid(child, &wait_status, 0);
      hung = true;
      break;
    }
    std::this_thread::sleep_for(pause);
    // The pause doubles from 50 microseconds until it reaches 6400, the first value not below 5
    // ms: short runs are noticed quickly and long ones cost few wakeups.
    if (pause < std::chrono::milliseconds(5)) pause *= 2;
  }
  RunResult result;
  if (hung) {
    result.status = -1;
  } else if (WIFEXITED(wait_status)) {
    result.status = WEXITSTATUS(wait_status);
  } else {
    result.signal = WTERMSIG(wait_status);
    result.status = 128 + result.signal;
  }
  // The pipe's writing end and the write-only target cannot be read back, so result.output stays
  // empty for them.
  bool captured = !options.output_reader_gone && options.output_target.empty();
  if (captured) result.output = read_all(output);
  result.errors = read_all(errors);
  close(output);
  close(errors);
  return result;
}
#else
// The command interpreter runs the program with its streams redirected to files in the
// folder; the options that need POSIX are refused.
RunResult run_child(const std::string& program, const std::vector<std::string>& words, const RunOptions& options) {
  if (options.output_reader_gone || !options.environment.empty() || options.address_space_limit != 0 ||
      options.unprivileged) {
    throw std::logic_error("run_child: option needs POSIX");
  }
  auto quoted = [](const std::string& word) { return "\"" + word + "\""; };
  std::filesystem::path output_file = options.folder / ".stdout";
  std::filesystem::path error_file = options.folder / ".stderr";
  std::string command = "cd /d " + quoted(options.folder.string()) + " && " + quoted(program);
  for (const std::string& word : words) command += " " + quoted(word);
  command += " >" + quoted(options.output_target.empty() ? output_file.string()
                                                         : (options.folder / options.output_target).string());
  command += " 2>" + quoted(error_file.string()) + " <NUL";
  RunResult result;
  // The interpreter strips the outermost pair of quotes, which leaves those around the paths and
  // words in place.
  result.status = std::system(("\"" + command + "\"").c_str());
  if (options.output_target.empty()) result.output = read_file(output_file);
  result.errors = read_file(error_file);
  // With an output target this file was not created by the run; remove then just returns false.
  std::filesystem::remove(output_file);
  std::filesystem::remove(error_file);
  return result;
}
#endif

Scratch::Scratch() {
  std::random_device random;
  // create_directory returns false when the name is taken, so the loop draws another and never
  // adopts an existing folder.
  do {
    folder_ =
        std::filesystem::temp_directory_path() / ("vek-test-" + std::to_string(random()) + std::to_string(random()));
  } while (!std::filesystem::create_directory(folder_));
  using std::filesystem::perms;
  // Set explicitly because the umask may have withheld the group's and others' bits at creation.
  std::filesystem::permissions(
      folder_, perms::owner_all | perms::group_read | perms::group_exec | perms::others_read | perms::others_exec);
}

Scratch::~Scratch() {
  std::error_code ignored;
  // A test may have taken permissions away from the folder, and without the owner's bits
  // remove_all could not list or empty it. Errors go to `ignored`, as a destructor must not throw.
  std::filesystem::permissions(folder_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ignored);
  std::filesystem::remove_all(folder_, ignored);
}

void Scratch::write(const std::string& name, const std::string& bytes) const {
  std::ofstream file(folder_ / name, std::ios::binary);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!file) throw std::runtime_error("cannot write " + name);
}

std::string Scratch::read(const std::string& name) const { return read_file(folder_ / name); }

RunResult Scratch::run(const std::string& program, const std::vector<std::string>& words,
                       const std::string& output_target) const {
  RunOptions options = in_folder(*this);
  options.output_target = output_target;
  return run_child(program, words, options);
}

RunResult Scratch::shell(const std::string& command) const {
  // The whole command is a single argument, so the shell does the splitting and expansion; the
  // status is the shell's own, such as 127 for a command it cannot find.
  return run_child("/bin/sh", {"-c", command}, in_folder(*this));
}
