// The statistics report.
#include "stats/report.h"

#include <cstdio>

#include "dos/dos_name.h"
#include "dos/line_builder.h"
#include "dos/printable_name.h"
#include "stats/report_export.h"
#include "stats/report_views.h"

void format_name(char (&destination)[NAME_COLUMN_SIZE], const char* name) {
  std::size_t out = 0;
  const char* c = name;
  for (; *c != '\0' && *c != '.' && out < NAME_COLUMN_SIZE - 1; ++c) destination[out++] = to_lower_ascii(*c);
  const std::size_t name_part_length = out;
  // A name part of 9 or more characters is followed by the extension's first character
  // at once, without the '.'.
  const char after_name_part = name_part_length >= NAME_PART_WIDTH && *c == '.' ? c[1] : '\0';
  make_printable_name(destination, name_part_length, after_name_part);
  while (out < NAME_PART_WIDTH) destination[out++] = ' ';
  if (*c == '.') {
    const std::size_t extension_start = out;
    for (++c; *c != '\0' && out < NAME_COLUMN_SIZE - 1; ++c) destination[out++] = to_lower_ascii(*c);
    make_printable_name(destination + extension_start, out - extension_start);
  }
  destination[out] = '\0';
}

namespace {
// One row of the table: the name field, then the seven numbers right-aligned in their
// columns, each printed whole where it is wider. A file's row is as the merger reads it;
// the total row, whose 64-bit sums may fill or pass any column, keeps a blank before
// each figure, so that its figures never run together.
void write_table_row(std::string_view name_column, const RowFigures& numbers, bool total, OutputSink& output) {
  LineBuilder row;
  row.text_left(name_column, NAME_FIELD_WIDTH);
  for (std::size_t field = 0; field < NUMBER_FIELDS; ++field) {
    if (total) {
      row.decimal_apart(numbers[field], NUMBER_FIELD_WIDTHS[field]);
    } else {
      row.decimal(numbers[field], NUMBER_FIELD_WIDTHS[field]);
    }
  }
  row.character('\n');
  output.write(row.view());
}

void write_table(const ReportRows& rows, const ReportOptions& options, OutputSink& output) {
  output.write(REPORT_HEADER);
  char name_column[NAME_COLUMN_SIZE];
  for (const TableRow& row : rows.rows) {
    format_name(name_column, row.stats->name);
    write_table_row(name_column, row_figures(*row.stats), false, output);
  }
  if (!options.total) return;
  write_table_row(TOTAL_ROW_NAME, row_figures(rows.total), true, output);
}
}  // namespace

void write_report(const ReportRows& rows, const ReportOptions& options, const ReportSource& source,
                  OutputSink& output) {
  switch (options.format) {
    case ReportFormat::table:
      write_table(rows, options, output);
      return;
    case ReportFormat::csv:
      write_report_csv(rows, options, output);
      return;
    case ReportFormat::json:
      write_report_json(rows, source, output);
      return;
    case ReportFormat::svg:
      write_report_svg(rows, options, source, output);
      return;
    case ReportFormat::html:
      write_report_html(rows, options, source, output);
      return;
  }
}

void print_report(const FileTable& table, const ExcludeList& excludes, OutputSink& output) {
  ReportOptions options;
  // An empty source is enough, since the default format is the table and write_table takes no
  // source.
  write_report(report_rows(table, excludes, options), options, ReportSource{}, output);
}

std::string capacity_line(std::uint16_t file_count) {
  char text[64];
  std::snprintf(text, sizeof text, "%.1f%% of intended max number of files used\n\n",
                static_cast<double>(file_count) * 100.0 / static_cast<double>(INTENDED_MAX_FILES));
  return text;
}
