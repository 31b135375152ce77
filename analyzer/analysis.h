// The two modes of `vek` over an opened log: the analysis here, the raw listing in its own
// file.
#pragma once

#include <string>

#include "analyzer/log_reader.h"
#include "analyzer/raw_listing.h"
#include "dos/output_sink.h"
#include "report/program_rows.h"
#include "report/report_options.h"
#include "run/message_stream.h"
#include "stats/exclude_list.h"

// What the analysis makes of a log: the report's options, the view, and whether the file
// view follows handles through dups and execs.
struct AnalysisOptions {
  ReportOptions report;
  ViewBy by = ViewBy::file;
  bool follow_handles = false;
};

// Reads the log to its end with the progress display, puts every record through the record
// steps, then writes the capacity line and the report or view as `options` ask;
// `log_name` is what the chart and the page say was read.
void run_analysis(LogReader& reader, const ExcludeList& excludes, const AnalysisOptions& options, OutputSink& output,
                  MessageStream& messages, const std::string& log_name = "-");
