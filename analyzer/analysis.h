// The two modes of `vek` over an opened log: the raw listing and the analysis.
#pragma once

#include "analyzer/log_reader.h"
#include "stats/exclude_list.h"
#include "stats/message_stream.h"
#include "stats/output_sink.h"

// Lists every record on `output` after the two header lines.
void run_raw_listing(LogReader& reader, OutputSink& output, MessageStream& messages);

// Reads the log to its end with the progress display, puts every record through the record
// steps, then writes the capacity line and the report.
void run_analysis(LogReader& reader, const ExcludeList& excludes, OutputSink& output, MessageStream& messages);
