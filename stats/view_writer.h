// The writers of a table view, one per format, and the one switch that picks them.
#pragma once

#include <memory>
#include <string_view>

#include "dos/output_sink.h"
#include "stats/report_options.h"
#include "stats/svg_chart.h"
#include "stats/table_view.h"

// Writes a view row by row, so that a long listing needs no memory for its rows: begin(),
// then row() for each row in order, then end(), which writes the total where the format
// shows it and closes the document. The view (and the chart) must outlive the writer.
class ViewWriter {
 public:
  virtual ~ViewWriter() = default;
  virtual void begin() = 0;
  virtual void row(const Row& row) = 0;
  virtual void end() = 0;
  // Ends a document that a stop cuts short, where the format can say so and stay whole:
  // JSON closes the rows and adds the member "error" with `message`. The others write
  // nothing more.
  virtual void end_with_error(std::string_view message) { static_cast<void>(message); }
};

// The writer of `format`: the text form, CSV, JSON, the SVG chart (`chart` alone; the rows
// are not written) or the HTML page (`chart`, then the table). `chart` may be null for the
// formats without one.
std::unique_ptr<ViewWriter> view_writer(ReportFormat format, const TableView& view, const Chart* chart,
                                        OutputSink& output);

// Writes a whole view: begin, every row, end.
void write_view(ReportFormat format, const TableView& view, const std::vector<Row>& rows, const Chart* chart,
                OutputSink& output);

// The name field of the report's text form: the name part padded with blanks to 9
// characters and the extension, a byte that may not be printed as it is as '?'.
std::string report_name_field(std::string_view name_part, std::string_view extension);
