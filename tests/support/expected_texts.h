// The texts that vek, vep and make_sample_log write, for building whole expected outputs.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

inline const std::string VEK_BANNER = "vek 1.00\n";
inline const std::string VEP_BANNER = "vep 1.00\n";

// The usage texts, written after the banner. vek's has no final newline on standard error;
// its --help adds one on standard output.
inline const std::string VEK_USAGE =
    "usage: vek filename [/xfilename] [/r]\n"
    "       /x  eXclude file list\n"
    "       /r  Raw records display";
inline const std::string VEP_USAGE =
    "usage: vep file {file} {/Xfile}\n"
    "       /X  eXclude file list\n";
// The line before the usage text that names the wrong word and why.
inline std::string usage_fault(const std::string& program, const std::string& word, const std::string& reason) {
  return program + ": " + word + ": " + reason + "\n";
}
inline const std::string MAKE_SAMPLE_LOG_USAGE =
    "usage: make_sample_log OUTPUT [1|2]\n"
    "       writes the sample activity log of session 1 (the default) or 2 to the file OUTPUT\n";

// The header of the raw listing, and the header line that starts every report.
inline const std::string RAW_HEADER =
    "Cd Hndl PSP  Count   I/O R-sec  PIO  P-sec Filespec\n"
    "-- ---- ---- ----- ----- ----- ----- ----- --------\n";
inline const std::string REPORT_HEADER_LINE =
    "Name     Ext    Exec   SR-Rqst SR-Pfrm  SR-Pct   SW-Rqst SW-Pfrm  SW-Pct\n";

// Messages of both programs; `program` is "vek" or "vep".
inline std::string reading_exclude_file(const std::string& program, const std::string& name) {
  return program + ": reading exclude file " + name + "\n";
}
inline std::string cant_open_exclude_file(const std::string& program, const std::string& name) {
  return program + ": can't open exclude file " + name + "\n";
}
inline std::string write_failed(const std::string& program) { return program + ": error writing standard output\n"; }
inline const std::string OUT_OF_MEMORY = "\nvek: ran out of memory, cancelling\n";
// Both programs name vek here.
inline const std::string TABLE_OVERFLOW = "\nABORT:- vek symbol table overflow\n\n";

// Messages of vek.
inline const std::string CUT_SHORT = "vek: log ends inside a record, last record ignored\n";
inline std::string cant_find(const std::string& name) { return "vek: can't find " + name + "\n"; }
inline std::string unknown_record_type(std::uint8_t code) {
  static constexpr char DIGITS[] = "0123456789ABCDEF";
  return std::string("vek: unknown record type ") + DIGITS[code >> 4] + DIGITS[code & 15] + ", cancelling\n";
}

// Messages of vep.
inline std::string reading(const std::string& name) { return "vep: reading " + name + "\n"; }
inline std::string cant_open_file(const std::string& name) { return "vep: can't open file " + name + "\n"; }
inline std::string holds_no_report(const std::string& name) {
  return "vep: " + name + " holds no report, nothing merged from it\n";
}
inline std::string not_well_formed(const std::string& name, std::size_t line) {
  return "vep: " + name + " line " + std::to_string(line) + ": not a well-formed report row, skipped\n";
}

// Columns of the count that the progress display shows after `records` records: six, or
// the digits of the last multiple of 50 when it has more. Each count steps back over them.
inline std::size_t progress_columns(std::uint32_t records) {
  std::size_t digits = std::to_string(records - records % 50).size();
  return digits > 6 ? digits : 6;
}

// The progress display up to `records` records, without the final count.
inline std::string progress_so_far(std::uint32_t records) {
  std::string text = "records read: 0     ";
  for (std::uint32_t count = 50; count <= records; count += 50) {
    std::string number = std::to_string(count);
    text += std::string(progress_columns(count - 50), '\b') + number +
            std::string(number.size() < 6 ? 6 - number.size() : 0, ' ');
  }
  return text;
}

// The whole progress display of a log of `records` records, final count included.
inline std::string progress(std::uint32_t records) {
  return progress_so_far(records) + std::string(progress_columns(records), '\b') + std::to_string(records) + "\n";
}

// The capacity line that ends both programs' messages, with its blank line: for a table of
// `files` entries, or with the percentage given as text ("0.1%").
inline std::string capacity(const std::string& percentage) {
  return percentage + " of intended max number of files used\n\n";
}
inline std::string capacity(std::size_t files) {
  char percentage[32];
  std::snprintf(percentage, sizeof percentage, "%.1f%%", static_cast<double>(files) * 100.0 / 2000.0);
  return capacity(std::string(percentage));
}

// Standard error of a finished analysis of `records` records and `files` table entries;
// `after_count` is what comes between the progress display and the capacity line.
inline std::string analysis_errors(std::uint32_t records, std::size_t files, const std::string& after_count = "") {
  return VEK_BANNER + progress(records) + after_count + capacity(files);
}

// The lines of a text, each with its line end.
inline std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = std::min(text.find('\n', start), text.size() - 1);
    lines.push_back(text.substr(start, end + 1 - start));
    start = end + 1;
  }
  return lines;
}
