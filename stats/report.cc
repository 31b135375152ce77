// The statistics report.
#include "stats/report.h"

#include <cstdio>

#include "dos/dos_name.h"
#include "dos/line_builder.h"

void format_name(char (&destination)[NAME_COLUMN_SIZE], const char* name) {
  std::size_t out = 0;
  const char* c = name;
  for (; *c != '\0' && *c != '.' && out < NAME_COLUMN_SIZE - 1; ++c) destination[out++] = to_lower_ascii(*c);
  while (out < NAME_PART_WIDTH) destination[out++] = ' ';
  if (*c == '.') {
    for (++c; *c != '\0' && out < NAME_COLUMN_SIZE - 1; ++c) destination[out++] = to_lower_ascii(*c);
  }
  destination[out] = '\0';
}

std::uint64_t percentage(std::uint32_t performed, std::uint32_t requested) {
  if (requested == 0) return 0;
  return std::uint64_t{performed} * 100 / requested;
}

void print_report(const FileTable& table, const ExcludeList& excludes, OutputSink& output) {
  output.write(REPORT_HEADER);
  LineBuilder row;
  char name_column[NAME_COLUMN_SIZE];
  for (std::size_t index = 0; index < TABLE_SLOTS; ++index) {
    const FileStats* stats = table.slot(index);
    if (stats == nullptr || stats->temporary != 0 || excludes.is_excluded(stats->name)) continue;
    format_name(name_column, stats->name);
    row.clear();
    const std::uint64_t numbers[NUMBER_FIELDS] = {stats->exec_count,
                                                  stats->sr_requested,
                                                  stats->sr_performed,
                                                  percentage(stats->sr_performed, stats->sr_requested),
                                                  stats->sw_requested,
                                                  stats->sw_performed,
                                                  percentage(stats->sw_performed, stats->sw_requested)};
    row.text_left(name_column, NAME_FIELD_WIDTH);
    for (std::size_t field = 0; field < NUMBER_FIELDS; ++field) row.decimal(numbers[field], NUMBER_FIELD_WIDTHS[field]);
    row.character('\n');
    output.write(row.view());
  }
}

std::string capacity_line(std::uint16_t file_count) {
  char text[64];
  std::snprintf(text, sizeof text, "%.1f%% of intended max number of files used\n\n",
                static_cast<double>(file_count) * 100.0 / static_cast<double>(INTENDED_MAX_FILES));
  return text;
}
