// The raw record listing of `vek /r`: every record as it was decoded.
#pragma once

#include "analyzer/log_format.h"
#include "analyzer/log_reader.h"
#include "dos/output_sink.h"
#include "run/message_stream.h"

// Lists every record of the log on `output` after the two header lines, then warns on
// `messages` when the log's end cut its last record short.
void run_raw_listing(LogReader& reader, OutputSink& output, MessageStream& messages);

void write_raw_header(OutputSink& output);
// One line: code, handle, PSP, count, I/O, R-sec, PIO, P-sec and name, in the columns of
// the header.
void write_raw_line(const LogRecord& record, OutputSink& output);
