// Running the built programs as child processes in a scratch folder, capturing everything they write.
#pragma once

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

// Paths of the built programs, set by the build.
inline const std::string VEK = VEK_PROGRAM;
inline const std::string VEP = VEP_PROGRAM;
inline const std::string MAKE_SAMPLE_LOG = MAKE_SAMPLE_LOG_PROGRAM;

struct RunResult {
  std::string output;  // standard output, byte for byte
  std::string errors;  // standard error, byte for byte
  // The exit status as a parent sees it (0 to 255); 128 + the signal number when a signal
  // ended the child; -1 when it hung and was killed.
  int status = -1;
  int signal = 0;  // the signal that ended the child, 0 when it exited

  bool operator==(const RunResult&) const = default;
};

// Shows a result in test failures with its bytes escaped.
void PrintTo(const RunResult& result, std::ostream* out);

// How a child runs. The child's standard input is /dev/null; its standard output and error are
// captured unless said otherwise. The options marked POSIX exist where fork does; elsewhere a
// run that asks for them throws std::logic_error.
struct RunOptions {
  std::filesystem::path folder;           // the working folder; names are passed bare
  std::string output_target;              // a file for standard output (such as /dev/full), then not captured;
                                          // a relative name is taken in the folder
  bool output_reader_gone = false;        // POSIX: standard output a pipe whose reading end is closed
  std::vector<std::string> environment;   // POSIX: NAME=VALUE entries added to the parent's
  std::uint64_t address_space_limit = 0;  // POSIX: bytes of address space (RLIMIT_AS); 0 for no limit
  bool unprivileged = false;              // POSIX: when run by root, the child runs as nobody
  int timeout_seconds = 60;               // POSIX: a child still running then is killed, a hang
};

// Runs `program` with `words` after its name and waits for it to end. Where fork exists the
// child starts with the default action for SIGPIPE, whatever the test runner chose, and a
// program that cannot be started ends with status 125. Throws std::runtime_error when the
// child cannot be made.
RunResult run_child(const std::string& program, const std::vector<std::string>& words, const RunOptions& options);

// True when the program is a script ("#!"): the Windows programs run under wine through
// wrapper scripts, whose words pass the Windows code page and get no signals.
bool is_script(const std::string& path);

// `word` quoted for the POSIX shell: every byte but the single quote stands for itself.
std::string shell_quoted(const std::string& word);

// A fresh folder for one test, removed with everything in it when the test ends. The
// programs run with it as their working folder, so they are given bare file names. Everyone
// may enter it, so that an unprivileged child reaches its files.
class Scratch {
 public:
  Scratch();
  ~Scratch();
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;

  const std::filesystem::path& folder() const { return folder_; }
  void write(const std::string& name, const std::string& bytes) const;
  std::string read(const std::string& name) const;

  // Runs `program` with `words` in the folder; standard output goes to `output_target` when
  // one is given (such as /dev/full) and is then not captured.
  RunResult run(const std::string& program, const std::vector<std::string>& words,
                const std::string& output_target = "") const;

  // Runs a POSIX shell command line in the folder, standard output and error captured.
  RunResult shell(const std::string& command) const;

 private:
  std::filesystem::path folder_;
};

// The options of a plain run in `scratch`.
inline RunOptions in_folder(const Scratch& scratch) {
  RunOptions options;
  options.folder = scratch.folder();
  return options;
}
