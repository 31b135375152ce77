// The compare of two reports drawn: a chart of the performed sectors, old and new, and a
// page with that chart and every row.
#pragma once

#include "dos/output_sink.h"
#include "merger/compare.h"
#include "stats/report_options.h"

// One SVG picture: a band per row in its order with a bar of the old and a bar of the new
// performed sectors (SR-Pfrm plus SW-Pfrm) on one scale, the figures and the change beside
// them (red where more sectors moved, green where fewer), files of one report marked; a
// heading with both reports' names and the totals.
void write_compare_svg(const Compare& compare, const CompareSource& source, OutputSink& output);

// One HTML page: the chart of the first CHART_ROWS rows (every row where a --top was
// given), then every row as a table with the total row.
void write_compare_html(const Compare& compare, const ReportOptions& options, const CompareSource& source,
                        OutputSink& output);
