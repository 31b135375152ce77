// The report for spreadsheets and scripts: CSV and JSON, every figure whole.
#pragma once

#include "dos/output_sink.h"
#include "stats/report_options.h"
#include "stats/report_rows.h"

struct ReportSource;

// The CSV header, which also marks a file that vep must not read as a table.
inline constexpr char REPORT_CSV_HEADER[] =
    "name,extension,exec,sr_requested,sr_performed,sr_percent,sw_requested,sw_performed,sw_percent";

// The header, then one line per row in the rows' order, and with --total a last line of
// the total named *total; every line ends in LF. Numbers whole in decimal, the
// percentages as the table prints them; names as UTF-8 CSV fields.
void write_report_csv(const ReportRows& rows, const ReportOptions& options, OutputSink& output);

// One JSON object on one line, ended by LF: "program", "version", for vek "records",
// "files", "rows" (objects with the CSV's keys) and "total" (the CSV's keys but name and
// extension), always.
void write_report_json(const ReportRows& rows, const ReportSource& source, OutputSink& output);
