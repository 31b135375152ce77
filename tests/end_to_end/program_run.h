// Running the built programs in a scratch folder and capturing everything they write.
#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

struct RunResult {
  std::string output;  // standard output, byte for byte
  std::string errors;  // standard error, byte for byte
  int status;          // the exit status as a parent process sees it

  bool operator==(const RunResult&) const = default;
};

// Shows a result in test failures with its bytes escaped.
void PrintTo(const RunResult& result, std::ostream* out);

// A fresh folder for one test, removed with everything in it when the test ends. The
// programs run with it as their working folder, so they are given bare file names.
class Scratch {
 public:
  Scratch();
  ~Scratch();
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;

  const std::filesystem::path& folder() const { return folder_; }
  void write(const std::string& name, const std::string& bytes) const;
  std::string read(const std::string& name) const;

  // Runs `program` with `words`; standard output goes to `output_target` when one is
  // given (such as /dev/full) and is then not captured.
  RunResult run(const std::string& program, const std::vector<std::string>& words,
                const std::string& output_target = "") const;

 private:
  std::filesystem::path folder_;
};

// The report header line, which starts every report.
inline constexpr char REPORT_HEADER_LINE[] =
    "Name     Ext    Exec   SR-Rqst SR-Pfrm  SR-Pct   SW-Rqst SW-Pfrm  SW-Pct\n";
