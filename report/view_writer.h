// The writers of a table view, one per format, and the one switch that picks them.
#pragma once

#include <memory>
#include <string_view>

#include "dos/output_sink.h"
#include "report/report_options.h"
#include "report/svg_chart.h"
#include "report/table_view.h"

// The writer of `format`: the text form, CSV, JSON, the SVG chart (`chart` alone; the rows
// are not written) or the HTML page (`chart`, then the table). `chart` may be null for the
// formats without one.
std::unique_ptr<ViewWriter> view_writer(ReportFormat format, const TableView& view, const Chart* chart,
                                        OutputSink& output);

// Writes a whole view of `count` rows, `fill(index, row)` setting the cells of each: made in
// memory first and then written at once, so that a run short of memory leaves no partial
// output. `chart` is made for the drawing formats only.
template <typename Fill>
void write_whole_view(ReportFormat format, const TableView& view, const Chart* chart, std::size_t count, Fill&& fill,
                      OutputSink& output) {
  std::string text;
  TextSink made(text);
  std::unique_ptr<ViewWriter> writer = view_writer(format, view, chart, made);
  writer->begin();
  Row cells;
  for (std::size_t index = 0; index < count; ++index) {
    fill(index, cells);
    writer->row(cells);
  }
  writer->end();
  output.write(text);
}

// The name field of the report's text form: the name part padded with blanks to 9
// characters and the extension, a byte that may not be printed as it is as '?'.
// A program's own text (own_text), "PSP 0A4E", is printed as it stands.
std::string report_name_field(std::string_view name_part, std::string_view extension, bool own_text = false);
