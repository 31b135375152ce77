// The views of a log by program: programs, their runs, and programs with their files.
#pragma once

#include <string>
#include <string_view>

#include "dos/output_sink.h"
#include "report/program_rows.h"
#include "report/program_view_columns.h"
#include "report/report_options.h"
#include "report/report_rows.h"
#include "stats/exclude_list.h"
#include "stats/file_table.h"

// Writes the view `by` (not ViewBy::file) of `activity` in the format the options ask
// for: the rows whose program (and for programs and files, whose file) `excludes` does
// not match, sorted by the options' key or else by the sectors performed (the run view in
// start order), cut to the top, with a total row of the rows before the cut. `table` gives
// the files' names.
void write_program_view(ViewBy by, const ProgramActivity& activity, const FileTable& table, const ExcludeList& excludes,
                        const ReportOptions& options, const ReportSource& source, OutputSink& output);
