// The checks of a report in each of its formats, for the reports of vek and of vep alike.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "report/report_options.h"
#include "report/report_rows.h"

// Checks `output`, the report of `rows` that write_report wrote in `options.format`:
//  - the table holds no control for a terminal, and reads back through vep's reader row for
//    row: the header as the header, every row either merged with its exact figures (under
//    its own name where that name is 8.3) or reported as malformed, never dropped unseen,
//    a row that fits its columns always merged, the total row skipped and its figures apart;
//  - CSV and JSON are UTF-8 and parse, with one record or object per row holding the row's
//    figures, CSV records as many fields as the header, one total line with --total;
//  - SVG and HTML are UTF-8 markup of the writers' own elements, one band per row drawn;
//  - no name in CSV, JSON, SVG or HTML holds a '*', the mark of the total row;
//  - vep's reader merges nothing from CSV, JSON, SVG or HTML.
void check_report_view(const ReportRows& rows, const ReportOptions& options, std::string_view output);

// True when no name in `names` holds a '*'.
bool free_of_total_marks(const std::vector<std::string>& names);
