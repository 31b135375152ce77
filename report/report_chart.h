// The report drawn: a chart of its rows, for the SVG picture and the HTML page.
#pragma once

#include <cstddef>

#include "report/report_options.h"
#include "report/report_rows.h"
#include "report/svg_chart.h"

// The chart of the first `drawn` of `rows` (already sorted and cut, by default by pfrm):
// a band per row in their order with a pair of bars for its reads (requested, and of those
// performed) and a pair for its writes, the figures beside each pair, a heading with what
// was read, the totals and their percentages (of every row before the cut), and a legend.
Chart report_chart(const ReportRows& rows, std::size_t drawn, const ReportOptions& options, const ReportSource& source);
