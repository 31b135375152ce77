// The report drawn: a chart of its rows as SVG, and a page with the chart and every figure.
#pragma once

#include "dos/output_sink.h"
#include "stats/report_options.h"
#include "stats/report_rows.h"

struct ReportSource;

// One SVG picture of `rows` (already sorted and cut, by default by pfrm to CHART_ROWS): a
// band per row in their order with a pair of bars for its reads (requested, and of those
// performed) and a pair for its writes, the figures beside each pair, a heading with what
// was read, the totals and their percentages (of every row before the cut), and a legend.
void write_report_svg(const ReportRows& rows, const ReportOptions& options, const ReportSource& source,
                      OutputSink& output);

// One HTML page: the chart of the first CHART_ROWS rows (of every row where a --top was
// given), then every row as a table with the figures whole and the total row.
void write_report_html(const ReportRows& rows, const ReportOptions& options, const ReportSource& source,
                       OutputSink& output);
