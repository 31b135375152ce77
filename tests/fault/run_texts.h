// The texts the programs write around their figures, for building whole expected outputs.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

inline const std::string VEK = VEK_PROGRAM;  // paths of the built programs, set by CMake
inline const std::string VEP = VEP_PROGRAM;

inline const std::string REPORT_HEADER_LINE =
    "Name     Ext    Exec   SR-Rqst SR-Pfrm  SR-Pct   SW-Rqst SW-Pfrm  SW-Pct\n";
inline const std::string OUT_OF_MEMORY = "\nvek: ran out of memory, cancelling\n";
inline const std::string TABLE_OVERFLOW = "\nABORT:- vek symbol table overflow\n\n";
inline const std::string CUT_SHORT = "vek: log ends inside a record, last record ignored\n";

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

inline std::string capacity(unsigned files) {
  char text[64];
  std::snprintf(text, sizeof text, "%.1f%% of intended max number of files used\n\n", files * 100.0 / 2000.0);
  return text;
}

// Standard error of a finished analysis of `records` records and `files` table entries.
inline std::string analysis_errors(std::uint32_t records, unsigned files, const std::string& after_count = "") {
  return "vek 1.00\n" + progress(records) + after_count + capacity(files);
}
