// The report as CSV and JSON.
#include "stats/report_export.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "dos/text_export.h"
#include "stats/report.h"

namespace {
// The keys of a row's figures, in the order of the CSV's columns after the name and extension.
constexpr std::array<std::string_view, NUMBER_FIELDS> FIGURE_KEYS = {
    "exec", "sr_requested", "sr_performed", "sr_percent", "sw_requested", "sw_performed", "sw_percent"};

// Appends one whole line without clearing `line`, so a caller that reuses the string clears it
// first. Figures are bare digits and skip the field quoting that the names go through.
void append_csv_line(std::string& line, std::string_view name_part, std::string_view extension,
                     const RowFigures& figures) {
  append_csv_field(line, name_part);
  line += ',';
  append_csv_field(line, extension);
  for (std::uint64_t figure : figures) {
    line += ',';
    line += std::to_string(figure);
  }
  line += '\n';
}

// Writes only the members, without braces, so that a row can put its name and extension before
// them and the total can stand alone. Keys and figures are paired by index: a change to the order
// of row_figures must be made in FIGURE_KEYS too.
void append_json_figures(std::string& text, const RowFigures& figures) {
  for (std::size_t index = 0; index < figures.size(); ++index) {
    if (index > 0) text += ',';
    text += '"';
    text += FIGURE_KEYS[index];
    text += "\":";
    text += std::to_string(figures[index]);
  }
}
}  // namespace

void write_report_csv(const ReportRows& rows, const ReportOptions& options, OutputSink& output) {
  output.write(REPORT_CSV_HEADER);
  output.write("\n");
  std::string line;
  for (const TableRow& row : rows.rows) {
    PrintedName name = printed_name(row.stats->name);
    line.clear();
    append_csv_line(line, name.name_part, name.extension, row_figures(*row.stats));
    output.write(line);
  }
  if (!options.total) return;
  line.clear();
  // The total's name is passed as it stands, not split by printed_name, and its extension is
  // empty.
  append_csv_line(line, TOTAL_ROW_NAME, "", row_figures(rows.total));
  output.write(line);
}

void write_report_json(const ReportRows& rows, const ReportSource& source, OutputSink& output) {
  std::string text = "{\"program\":";
  append_json_string(text, source.program);
  text += ",\"version\":\"1.00\"";
  // Without a record count the key is left out altogether, not written as null.
  if (source.records) text += ",\"records\":" + std::to_string(*source.records);
  text += ",\"files\":" + std::to_string(source.file_count);
  text += ",\"rows\":[";
  output.write(text);
  for (std::size_t index = 0; index < rows.rows.size(); ++index) {
    const TableRow& row = rows.rows[index];
    PrintedName name = printed_name(row.stats->name);
    // JSON allows no comma after the last element, so each object but the first brings its own in
    // front. The assignment also drops the previous row's text.
    text = index == 0 ? "{\"name\":" : ",{\"name\":";
    append_json_string(text, name.name_part);
    text += ",\"extension\":";
    append_json_string(text, name.extension);
    text += ',';
    append_json_figures(text, row_figures(*row.stats));
    text += '}';
    output.write(text);
  }
  // With no rows this closes the array at once, giving "rows":[].
  text = "],\"total\":{";
  append_json_figures(text, row_figures(rows.total));
  text += "}}\n";
  output.write(text);
}
