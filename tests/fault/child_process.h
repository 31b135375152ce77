// Running a built program as a child process, the way a shell would, and collecting what it wrote.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct ChildOptions {
  std::string directory;                  // the working directory; names are passed bare
  std::vector<std::string> environment;   // NAME=VALUE entries added to the parent's
  bool output_to_full_device = false;     // standard output on /dev/full, where every write fails
  std::uint64_t address_space_limit = 0;  // bytes of address space (RLIMIT_AS); 0 for no limit
  bool unprivileged = false;              // when run by root, the child runs as nobody
  int timeout_seconds = 60;               // a child still running then is killed: a hang
};

struct ChildResult {
  std::string output;  // standard output
  std::string errors;  // standard error
  // The exit status as a parent sees it (0 to 255); 128 + the signal number when a signal
  // ended the child; -1 when it hung and was killed.
  int status = -1;
};

// Runs `program` with `words` after its name and waits for it to end.
ChildResult run_child(const std::string& program, const std::vector<std::string>& words, const ChildOptions& options);

// A folder of its own for one test's files, removed with everything in it at the end.
class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::string& path() const { return path_; }
  // Writes `bytes` to the file `name` in the folder and returns `name`.
  std::string write(const std::string& name, const std::string& bytes) const;

 private:
  std::string path_;
};

// The options of a plain run in `folder`.
inline ChildOptions in_folder(const ScratchFolder& folder) {
  ChildOptions options;
  options.directory = folder.path();
  return options;
}
