// Runs one command and prints its wall time and peak resident memory: the benchmark's stopwatch.
//
// usage: measure STDOUT STDERR -- PROGRAM ARGUMENTS...
// The command's standard output and standard error go to the two files (/dev/null to
// drop them); its working directory is the current one. Prints one line,
// "SECONDS PEAK_KB STATUS": the wall time from start to exit, the peak resident set of
// the command in kilobytes, and its exit status.
#if !defined(__unix__) && !defined(__APPLE__)
#error "the benchmark's stopwatch needs a POSIX system"
#endif

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>

namespace {
bool redirect(const char* path, int target) {
  int file = open(path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (file < 0 || dup2(file, target) < 0) return false;
  close(file);
  return true;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc < 5 || std::strcmp(argv[3], "--") != 0) {
    std::fputs("usage: measure STDOUT STDERR -- PROGRAM ARGUMENTS...\n", stderr);
    return 1;
  }
  auto start = std::chrono::steady_clock::now();
  pid_t child = fork();
  if (child < 0) {
    std::perror("measure: fork");
    return 1;
  }
  if (child == 0) {
    if (!redirect(argv[1], STDOUT_FILENO) || !redirect(argv[2], STDERR_FILENO)) _exit(126);
    execvp(argv[4], argv + 4);
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (wait4(child, &status, 0, &usage) != child) {
    std::perror("measure: wait4");
    return 1;
  }
  std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
#ifdef __APPLE__
  long peak_kb = usage.ru_maxrss / 1024;  // bytes there, kilobytes on Linux
#else
  long peak_kb = usage.ru_maxrss;
#endif
  int exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  std::printf("%.6f %ld %d\n", wall.count(), peak_kb, exit_status);
  return 0;
}
