// Writes the benchmark's inputs: the standard log, the many-pairs log, or a series of reports.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/bench_inputs.h"

namespace {
// Turns one command line into benchmark input files. main picks a branch by the first argument and
// the exact argument count, and checks the numbers before a file is opened. The writers' 0 or 1
// becomes the exit status; a command line that fits no branch gets the usage text and 1.
constexpr char USAGE[] =
    "usage: make_bench_inputs standard RECORDS FILE\n"
    "       make_bench_inputs pairs RECORDS PAIRS FILE\n"
    "       make_bench_inputs spread RECORDS PAIRS FILE\n"
    "       make_bench_inputs reports COUNT ROWS DIRECTORY\n";

// strtoull stops at the first character it can't use, so the whole text was a number only if `end`
// reached the terminating zero: "12x" stops at the x and fails. Empty text fails the first test.
// `value` is overwritten even on failure.
bool parse_number(const char* text, std::uint64_t& value) {
  char* end = nullptr;
  value = std::strtoull(text, &end, 10);
  return *text != '\0' && *end == '\0';
}

int write_log_file(const char* path, bool (*write)(std::FILE*, std::uint64_t, std::uint32_t), std::uint64_t records,
                   std::uint32_t pairs) {
  std::FILE* file = std::fopen(path, "wb");
  // fclose counts as part of the write, since buffered bytes may reach the file only then.
  if (file == nullptr || !write(file, records, pairs) || std::fclose(file) != 0) {
    std::fprintf(stderr, "make_bench_inputs: can't write %s\n", path);
    return 1;
  }
  return 0;
}

int write_reports(std::uint64_t count, std::uint64_t rows, const std::string& directory) {
  for (std::uint64_t index = 0; index < count; ++index) {
    char name[32];
    // Padding to four digits keeps name order equal to index order: 7 gives /r0007.rep, and main's
    // limit of 10000 reports makes 9999 the last.
    std::snprintf(name, sizeof name, "/r%04u.rep", static_cast<unsigned>(index));
    std::string path = directory + name;
    std::string text = make_report(static_cast<std::uint32_t>(index), static_cast<std::uint32_t>(rows));
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr || std::fwrite(text.data(), 1, text.size(), file) != text.size() || std::fclose(file) != 0) {
      std::fprintf(stderr, "make_bench_inputs: can't write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
}  // namespace

int main(int argc, char** argv) {
  std::string kind = argc > 1 ? argv[1] : "";
  std::uint64_t first = 0;
  std::uint64_t second = 0;
  if (kind == "standard" && argc == 4 && parse_number(argv[2], first)) {
    // The lambda drops the pair count, which the standard log doesn't take; having no captures, it
    // converts to the function pointer.
    return write_log_file(
        argv[3],
        [](std::FILE* file, std::uint64_t records, std::uint32_t) { return write_standard_log(file, records); }, first,
        0);
  }
  // The upper limit also keeps the cast to 32 bits lossless.
  if (kind == "pairs" && argc == 5 && parse_number(argv[2], first) && parse_number(argv[3], second) && second > 0 &&
      second <= 1000000) {
    return write_log_file(argv[4], write_many_pairs_log, first, static_cast<std::uint32_t>(second));
  }
  if (kind == "spread" && argc == 5 && parse_number(argv[2], first) && parse_number(argv[3], second) && second > 0 &&
      second <= 1000000) {
    return write_log_file(argv[4], write_spread_pairs_log, first, static_cast<std::uint32_t>(second));
  }
  // Fewer than 1800 rows is what make_report requires.
  if (kind == "reports" && argc == 5 && parse_number(argv[2], first) && parse_number(argv[3], second) &&
      first <= 10000 && second < 1800) {
    return write_reports(first, second, argv[4]);
  }
  std::fputs(USAGE, stderr);
  return 1;
}
