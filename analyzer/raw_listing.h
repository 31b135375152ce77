// The raw record listing of `vek /r`: every record as it was decoded.
#pragma once

#include "analyzer/log_reader.h"
#include "stats/output_sink.h"

void write_raw_header(OutputSink& output);
// One line: code, handle, PSP, count, I/O, R-sec, PIO, P-sec and name, in the columns of
// the header.
void write_raw_line(const LogRecord& record, OutputSink& output);
