// A report as one self-contained HTML page: a chart inline, then a table of every figure.
#pragma once

#include <string>
#include <vector>

#include "dos/output_sink.h"
#include "stats/svg_chart.h"

// One cell of the page's table: UTF-8 text without markup, and whether it is a figure
// (set right, in figures' digits).
struct HtmlCell {
  std::string text;
  bool figure = false;
};

// The table of the page: the column labels, the rows, and the total row at the foot.
struct HtmlTable {
  std::string caption;
  std::vector<HtmlCell> header;
  std::vector<std::vector<HtmlCell>> rows;
  std::vector<HtmlCell> total;
};

// Writes the page: the chart's heading as the page's title and first heading, its summary,
// the chart as an inline <svg>, then the table with its total row in <tfoot>. No script,
// nothing loaded from outside the page; well-formed as XML too, and readable printed (the
// chart is kept on one page and the header row repeats on every page).
void write_html_page(const Chart& chart, const HtmlTable& table, OutputSink& output);
