// The columns of the views by program, and the layouts of their tables.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "report/program_rows.h"
#include "report/table_view.h"

// The tables' layouts. A figure stands right-aligned in its width after a blank of its
// own, a percentage with a '%'. Column 56, and in the program and run views column 38 too
// (the last of the report's SW-Rqst and SR-Pfrm, which every report row holds a digit in),
// hold the blank before a figure in every line whose figures fit, no line holds "Exec" in
// columns 17-20, and every line ends in a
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

// The figures of every view, after its names and counts: SR-Rqst, SR-Pfrm, SR-Pct, SW-Rqst,
// SW-Pfrm, SW-Pct, calls, disk requests, failed requests.
inline constexpr std::size_t FIGURES = 9;
// The cell past the run view's columns that holds a run's depth.
inline constexpr std::size_t RUN_DEPTH_CELL = 14;

// The columns of the view `by` (not ViewBy::file), its text form's fields and header, and
// the cell of its first figure.
std::span<const ViewColumn> view_columns(ViewBy by);
std::span<const TextField> view_text_fields(ViewBy by);
std::string_view view_text_header(ViewBy by);
std::size_t view_first_figure(ViewBy by);
