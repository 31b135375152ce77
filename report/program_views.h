// The views of a log by program: programs, their runs, and programs with their files.
#pragma once

#include <string>
#include <string_view>

#include "dos/output_sink.h"
#include "report/program_rows.h"
#include "report/report_options.h"
#include "report/report_rows.h"
#include "stats/exclude_list.h"
#include "stats/file_table.h"

// The tables' layouts. A figure stands right-aligned in its width after a blank of its
// own, a percentage with a '%'. Columns 38 and 56 (the last of the report's SR-Pfrm and
// SW-Rqst, where every report row holds a digit) hold the blank before a figure in every
// line whose figures fit, no line holds "Exec" in columns 17-20, and every line ends in a
// '%' or a name: so that vep, given such a table for a report, takes no line of it for a
// header or a row of one. The run view puts the program's name last, indented two blanks
// per level of the tree, so that the figures stay in their columns at any depth.
inline constexpr char PROGRAM_VIEW_HEADER[] =
    "Program  Ext   Runs  Files    SR-Rqst    SR-Pfrm SR-Pct    SW-Rqst    SW-Pfrm SW-Pct\n";
inline constexpr char RUN_VIEW_HEADER[] =
    "   Run    Files    SR-Rqst    SR-Pfrm SR-Pct    SW-Rqst    SW-Pfrm SW-Pct  Program\n";
inline constexpr char PROGRAM_FILE_VIEW_HEADER[] =
    "Program  Ext File     Ext    Exec    SR-Rqst    SR-Pfrm SR-Pct    SW-Rqst    SW-Pfrm SW-Pct\n";

// The total row's name in the program views: not the report's "*total", which vep reads
// as a report's total row.
inline constexpr char PROGRAM_TOTAL_NAME[] = "*totals";

// The CSV header of the view, without a line end.
std::string program_view_csv_header(ViewBy by);

// True when `line`, the first line of a file, starts a program view as a table or CSV:
// vep merges no such file.
bool starts_program_view(std::string_view line);

// Writes the view `by` (not ViewBy::file) of `activity` in the format the options ask
// for: the rows whose program (and for programs and files, whose file) `excludes` does
// not match, sorted by the options' key or else by the sectors performed (the run view in
// start order), cut to the top, with a total row of the rows before the cut. `table` gives
// the files' names.
void write_program_view(ViewBy by, const ProgramActivity& activity, const FileTable& table,
                        const ExcludeList& excludes, const ReportOptions& options, const ReportSource& source,
                        OutputSink& output);
