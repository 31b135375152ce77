// A report as one self-contained HTML page: a chart inline, then a table of every figure.
#pragma once

#include <memory>

#include "dos/output_sink.h"
#include "report/svg_chart.h"
#include "report/table_view.h"

// The writer of the page: the chart's heading as the page's title and first heading, its
// summary, the chart as an inline <svg>, then the view's rows as a table with the caption
// and column labels of the view and its total row in <tfoot>. No script, nothing loaded
// from outside the page; well-formed as XML too, and readable printed (the chart is kept
// on one page and the header row repeats on every page).
std::unique_ptr<ViewWriter> html_page_writer(const TableView& view, const Chart& chart, OutputSink& output);
