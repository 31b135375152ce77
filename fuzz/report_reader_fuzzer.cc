// Fuzz target: the report reader over arbitrary text, and the report it leads to.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "dos/byte_source.h"
#include "dos/output_sink.h"
#include "dos/printable_name.h"
#include "merger/report_reader.h"
#include "report/report.h"
#include "report/report_columns.h"
#include "run/message_stream.h"
#include "run/program_stop.h"
#include "stats/exclude_list.h"
#include "stats/file_table.h"
#include "tests/support/memory_streams.h"

namespace {
// A part of a key that the printed row holds unchanged in its columns: no byte that the
// table prints as '?' (a blank, a control, '*'), and no C2h, which it prints as '?' where a
// C1 control follows. Such keys read back as other names, which may merge.
bool stays_in_its_columns(std::string_view part, std::size_t shortest, std::size_t longest) {
  if (part.size() < shortest || part.size() > longest) return false;
  return std::none_of(part.begin(), part.end(), [](char c) {
    auto byte = static_cast<unsigned char>(c);
    return is_unprintable_name_byte(byte) || byte == 0xC2;
  });
}

// True when the entry's row, printed, reads back as the same key and figures: a row of
// 72 characters, so every number fits its column, and a key that the name field gives
// back: a name part of 1 to 8 characters and an extension of 1 to 3, or one name of 1 to
// 12 characters without a '.'.
bool reads_back(const FileStats& stats) {
  std::string_view key(stats.name);
  std::size_t dot = key.find('.');
  bool name_reads_back = dot == std::string_view::npos
                             ? stays_in_its_columns(key, 1, NAME_FIELD_WIDTH)
                             : stays_in_its_columns(key.substr(0, dot), 1, NAME_PART_LENGTH_MAX) &&
                                   stays_in_its_columns(key.substr(dot + 1), 1, EXTENSION_LENGTH_MAX);
  return name_reads_back && stats.sr_performed < 100000000 && stats.sw_performed < 100000000 &&
         percentage(stats.sr_performed, stats.sr_requested) < 100000000 &&
         percentage(stats.sw_performed, stats.sw_requested) < 100000000;
}

std::vector<std::string> sorted_lines(const std::string& text) {
  std::vector<std::string> lines;
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  std::sort(lines.begin(), lines.end());
  return lines;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  MemorySource source(std::string_view(reinterpret_cast<const char*>(data), size));
  FileTable table;
  StringSink errors;
  MessageStream messages(errors, "vep");
  try {
    read_report(source, "R.TXT", table, messages);
  } catch (const ProgramStop& stop) {
    if (stop.status() != FATAL_STATUS) std::abort();  // only a full table stops the reader
    return 0;
  }
  ExcludeList no_excludes;
  StringSink printed;
  print_report(table, no_excludes, printed);

  // No figure lost or invented: a report whose every row can be read back, read back,
  // gives the same rows (their order follows the slots, which the order of insertion sets).
  for (std::size_t slot = 0; slot < TABLE_SLOTS; ++slot) {
    const FileStats* stats = table.slot(slot);
    if (stats != nullptr && !reads_back(*stats)) return 0;
  }
  MemorySource again_source(printed.text());
  FileTable again;
  StringSink again_errors;
  MessageStream again_messages(again_errors, "vep");
  read_report(again_source, "R.TXT", again, again_messages);
  StringSink reprinted;
  print_report(again, no_excludes, reprinted);
  if (!again_errors.text().empty() || again.file_count() != table.file_count() ||
      sorted_lines(reprinted.text()) != sorted_lines(printed.text())) {
    std::abort();
  }
  return 0;
}
