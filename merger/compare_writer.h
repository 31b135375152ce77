// The compare of two reports written: its text, CSV, JSON, chart and page.
#pragma once

#include <string>

#include "dos/output_sink.h"
#include "merger/compare.h"
#include "report/report_options.h"

// The text header of the compare; its columns are described in report/report_columns.h.
extern const char COMPARE_HEADER[];
// The name of the text's total row: not "*total", which vep skips as a report's total row
// and counts as a report.
inline constexpr char COMPARE_TOTAL_NAME[] = "*totals";

// The compare's CSV header, which vep refuses as a report: "name,extension,
// old_sr_performed,new_sr_performed,sr_change,old_sw_performed,new_sw_performed,sw_change,only_in".
std::string compare_csv_header();

// Writes the compare in `options.format`: the text layout (the header, the rows, the
// "*totals" row), CSV (the header, the rows, a last line named "*total"), JSON
// ({"program":"vep","version":"1.00","rows":[...],"total":{...}} with the CSV's keys), the
// SVG chart (a pair of bars per file: old and new performed sectors, and the change) or
// the HTML page (that chart and every row as a table).
void write_compare(const Compare& compare, const ReportOptions& options, const CompareSource& source,
                   OutputSink& output);
