// Running a built program as a child process (POSIX: the fault tests run where fork exists).
#include "child_process.h"

#include <fcntl.h>
#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <thread>

// Starts a program with fork and execve, its standard output and error going to unnamed temporary
// files, and reads them back once it has ended. What the child needs is built before the fork, so
// that between fork and execve it makes only system calls. The parent polls until the child ends
// or its time is up, then turns the wait status into one number. The scratch folder supplies a
// directory for such runs and removes it afterwards.
extern char** environ;

namespace {
std::string read_all(int descriptor) {
  std::string text;
  // The child wrote through the same open file, so the shared offset stands at the end of its
  // output and must go back to the start.
  lseek(descriptor, 0, SEEK_SET);
  char buffer[65536];
  for (;;) {
    ssize_t count = read(descriptor, buffer, sizeof buffer);
    if (count <= 0) break;
    text.append(buffer, static_cast<std::size_t>(count));
  }
  return text;
}

// A file, unlike a pipe, cannot fill up and block a child while the parent only waits. Once
// unlinked, it lives until its last descriptor is closed.
int scratch_file() {
  char name[] = "/tmp/vek-child-XXXXXX";
  int descriptor = mkstemp(name);
  if (descriptor < 0) throw std::runtime_error("mkstemp failed");
  unlink(name);
  return descriptor;
}

// In the child, between fork and exec: only calls that are safe there.
[[noreturn]] void become_program(const std::string& program, char** argv, char** envp, const ChildOptions& options,
                                 int output, int errors) {
  int full = options.output_to_full_device ? open("/dev/full", O_WRONLY) : -1;
  // Statuses 121 to 125 tell which step of the set-up failed; they reach the caller as an ordinary
  // exit status.
  if (dup2(options.output_to_full_device ? full : output, 1) < 0 || dup2(errors, 2) < 0) _exit(121);
  int null_input = open("/dev/null", O_RDONLY);
  dup2(null_input, 0);
  // The directory changes before execve, so a relative program path would be looked up from there.
  if (chdir(options.directory.c_str()) != 0) _exit(122);
  if (options.address_space_limit != 0) {
    // The limit survives execve and so also covers the loading of the program.
    rlimit limit{options.address_space_limit, options.address_space_limit};
    if (setrlimit(RLIMIT_AS, &limit) != 0) _exit(123);
  }
  if (options.unprivileged && geteuid() == 0) {
    // The user must change last: without root's rights the group calls would fail.
    if (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0) _exit(124);
  }
  execve(program.c_str(), argv, envp);
  _exit(125);  // the program could not be started
}
}  // namespace

ChildResult run_child(const std::string& program, const std::vector<std::string>& words, const ChildOptions& options) {
  std::vector<std::string> arguments{program};
  arguments.insert(arguments.end(), words.begin(), words.end());
  std::vector<char*> argv;
  // These pointers lead into the strings of arguments, which must not change or move until the
  // fork.
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  std::vector<std::string> environment;
  for (char** entry = environ; *entry != nullptr; ++entry) environment.emplace_back(*entry);
  environment.insert(environment.end(), options.environment.begin(), options.environment.end());
  std::vector<char*> envp;
  for (std::string& entry : environment) envp.push_back(entry.data());
  envp.push_back(nullptr);

  int output = scratch_file();
  int errors = scratch_file();
  pid_t child = fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) become_program(program, argv.data(), envp.data(), options, output, errors);

  ChildResult result;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(options.timeout_seconds);
  // The pause doubles from 50 microseconds and settles at 6400, the first value not below 5
  // milliseconds, so short runs are noticed quickly.
  auto pause = std::chrono::microseconds(50);
  int wait_status = 0;
  for (;;) {
    pid_t ended = waitpid(child, &wait_status, WNOHANG);
    if (ended == child) break;
    if (ended < 0 && errno != EINTR) throw std::runtime_error("waitpid failed");
    if (std::chrono::steady_clock::now() > deadline) {
      kill(child, SIGKILL);
      // Collects the killed child so that no zombie stays; its real status then gives way to -1.
      waitpid(child, &wait_status, 0);
      wait_status = -1;
      break;
    }
    std::this_thread::sleep_for(pause);
    if (pause < std::chrono::milliseconds(5)) pause *= 2;
  }
  if (wait_status == -1) {
    result.status = -1;
  } else if (WIFEXITED(wait_status)) {
    result.status = WEXITSTATUS(wait_status);
  } else {
    // For example, a child ended by signal 11 gives 139.
    result.status = 128 + WTERMSIG(wait_status);
  }
  result.output = read_all(output);
  result.errors = read_all(errors);
  close(output);
  close(errors);
  return result;
}

ScratchFolder::ScratchFolder() {
  char name[] = "/tmp/vek-fault-XXXXXX";
  if (mkdtemp(name) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = name;
  chmod(path_.c_str(), 0755);  // an unprivileged child must reach its files
}

ScratchFolder::~ScratchFolder() {
  // With an error code remove_all reports failure instead of throwing, which a destructor must not
  // do.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::string ScratchFolder::write(const std::string& name, const std::string& bytes) const {
  std::ofstream file(path_ + "/" + name, std::ios::binary);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!file) throw std::runtime_error("cannot write " + name);
  return name;
}
