// The statistics report.
#include "report/report.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <memory>
#include <optional>
#include <span>
#include <utility>

#include "dos/text_export.h"
#include "report/report_chart.h"
#include "report/table_view.h"
#include "report/view_writer.h"

namespace {
// The columns of a report row, in the order of the table, CSV and JSON.
constexpr ViewColumn REPORT_HEAD[] = {
    {.key = "name", .label = "Name", .kind = CellKind::name, .in_json_total = false},
    {.key = "extension", .label = "Ext", .kind = CellKind::name, .in_json_total = false},
    {.key = "exec", .label = "Exec"},
};
// Gives the order of cells that fill_report_row fills and REPORT_TEXT_FIELDS refers to: two names,
// Exec, then the six sector figures.
constexpr auto REPORT_COLUMNS = joined_columns(std::span{REPORT_HEAD}, std::span{SECTOR_COLUMNS});

// The table: the name field, then the seven numbers right-aligned in their columns, each
// printed whole where it is wider: a file's row as the merger reads it. The total row,
// whose 64-bit sums may fill or pass any column, keeps a blank before each figure.
constexpr TextField REPORT_TEXT_FIELDS[] = {
    {.cell = 0, .width = NAME_FIELD_WIDTH, .name = NameField::report},
    {.cell = 2, .width = NUMBER_FIELD_WIDTHS[0], .right = true},
    {.cell = 3, .width = NUMBER_FIELD_WIDTHS[1], .right = true},
    {.cell = 4, .width = NUMBER_FIELD_WIDTHS[2], .right = true},
    {.cell = 5, .width = NUMBER_FIELD_WIDTHS[3], .right = true},
    {.cell = 6, .width = NUMBER_FIELD_WIDTHS[4], .right = true},
    {.cell = 7, .width = NUMBER_FIELD_WIDTHS[5], .right = true},
    {.cell = 8, .width = NUMBER_FIELD_WIDTHS[6], .right = true},
};
// The name field takes in cells 0 and 1, so the table has one field fewer than the row has cells.
// The check stops the build if a number is added without its field.
static_assert(std::size(REPORT_TEXT_FIELDS) == 1 + NUMBER_FIELDS);

// The cells of a row, into `row`, which is used again for each row.
void fill_report_row(std::string_view name_part, std::string_view extension, const RowFigures& figures, Row& row) {
  // Changes the size on the first use alone; later rows overwrite the same cells. The seven
  // figures land in cells 2 to 8, so row_figures must return them in the order of the columns.
  row.resize(std::size(REPORT_COLUMNS));
  row[0].text = name_part;
  row[1].text = extension;
  for (std::size_t index = 0; index < figures.size(); ++index) row[2 + index].number = figures[index];
}

// Builds what surrounds the rows: columns, header, JSON head, caption and total. The rows are not
// stored in the view; write_report supplies them one at a time through its callback.
TableView report_view(const ReportRows& rows, const ReportOptions& options, const ReportSource& source) {
  TableView view;
  view.columns = REPORT_COLUMNS;
  view.text_header = REPORT_HEADER;
  view.text_fields = REPORT_TEXT_FIELDS;
  view.text_total_name = TOTAL_ROW_NAME;
  view.total_apart = true;
  std::string program;
  append_json_string(program, source.program);
  view.json_head = {{"program", std::move(program)}, {"version", "\"1.00\""}};
  // Without a record count the JSON has no "records" key at all, rather than a zero.
  if (source.records) {
    std::string records;
    append_decimal(records, *source.records);
    view.json_head.emplace_back("records", std::move(records));
  }
  std::string files;
  append_decimal(files, source.file_count);
  view.json_head.emplace_back("files", std::move(files));
  view.html_caption.clear();
  view.html_caption += "Every figure of the report: ";
  append_decimal(view.html_caption, rows.rows.size());
  view.html_caption += " files and the total";
  // Filled whether or not the total was asked for, since the JSON and the page show it regardless;
  // total_in_lines passes on the option.
  view.total.emplace();
  fill_report_row(TOTAL_ROW_NAME, "", row_figures(rows.total), *view.total);
  view.total_in_lines = options.total;
  return view;
}
}  // namespace

void format_name(char (&destination)[NAME_COLUMN_SIZE], const char* name) {
  const PrintedName printed = printed_name(name);
  const std::string field = report_name_field(printed.name_part, printed.extension);
  // Leaves room for the terminating NUL: a longer field is cut at NAME_COLUMN_SIZE - 1 bytes.
  // Bytes after the NUL keep their old contents.
  const std::size_t length = std::min(field.size(), NAME_COLUMN_SIZE - 1);
  std::memcpy(destination, field.data(), length);
  destination[length] = '\0';
}

// Built from the same columns as the rows, so header and cells cannot drift apart.
std::string report_csv_header() { return csv_header(REPORT_COLUMNS); }

void write_report(const ReportRows& rows, const ReportOptions& options, const ReportSource& source,
                  OutputSink& output) {
  const TableView view = report_view(rows, options, source);
  std::optional<Chart> chart;
  // Formats that do not draw pass a null chart to the writer.
  if (is_drawing(options.format)) chart = report_chart(rows, rows_drawn(options, rows.rows.size()), options, source);
  write_whole_view(
      options.format, view, chart ? &*chart : nullptr, rows.rows.size(),
      [&](std::size_t index, Row& cells) {
        // `stats` is a pointer, so the entries it refers to must outlive the writing of the
        // report.
        const FileStats& stats = *rows.rows[index].stats;
        const PrintedName name = printed_name(stats.name);
        fill_report_row(name.name_part, name.extension, row_figures(stats), cells);
      },
      output);
}

void print_report(const FileTable& table, const ExcludeList& excludes, OutputSink& output) {
  // Default options and an empty source: the filtering is left to report_rows and the layout to
  // write_report.
  ReportOptions options;
  write_report(report_rows(table, excludes, options), options, ReportSource{}, output);
}

std::string capacity_line(std::uint16_t file_count) {
  char text[64];
  // The multiplication is done in double, so no fraction is lost: half of INTENDED_MAX_FILES
  // prints as 50.0%. The result is not capped and passes 100% once there are more files than
  // intended. The fixed text takes 40 characters, which leaves 23 for the number.
  std::snprintf(text, sizeof text, "%.1f%% of intended max number of files used\n\n",
                static_cast<double>(file_count) * 100.0 / static_cast<double>(INTENDED_MAX_FILES));
  return text;
}
