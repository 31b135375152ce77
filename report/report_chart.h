// The report drawn: a chart of its rows, for the SVG picture and the HTML page.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "report/report_options.h"
#include "report/report_rows.h"
#include "report/svg_chart.h"

// The chart of the first `drawn` of `rows` (already sorted and cut, by default by pfrm):
// a band per row in their order with a pair of bars for its reads (requested, and of those
// performed) and a pair for its writes, the figures beside each pair, a heading with what
// was read, the totals and their percentages (of every row before the cut), and a legend.
// The four figures a chart draws of a row or sums of the rows.
struct ChartedFigures {
  std::uint64_t sr_requested = 0;
  std::uint64_t sr_performed = 0;
  std::uint64_t sw_requested = 0;
  std::uint64_t sw_performed = 0;
};

struct ChartedRow {
  std::string label;  // UTF-8, as a DOS screen shows the name
  ChartedFigures figures;
};

// The rows a chart draws, in their order, and what they are: the heading says "vek WHAT
// of LOG", the summary "25 of 40 NOUN" when rows were left out of the `listed`.
struct ChartedRows {
  std::string_view what;  // "report", "programs"
  std::string_view noun;  // "files", "programs"
  std::string_view one;   // "file", "program"
  std::vector<ChartedRow> rows;
  ChartedFigures total;  // of every row listed, before a cut
  std::size_t listed = 0;
};

// The chart of `rows` as report_chart draws a report's.
Chart figures_chart(const ChartedRows& rows, const ReportOptions& options, const ReportSource& source);

Chart report_chart(const ReportRows& rows, std::size_t drawn, const ReportOptions& options, const ReportSource& source);
