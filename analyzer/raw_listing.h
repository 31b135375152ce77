// The raw record listing of `vek /r`: every record as it was decoded.
#pragma once

#include "analyzer/log_format.h"
#include "analyzer/log_reader.h"
#include "dos/output_sink.h"
#include "report/report_options.h"
#include "run/message_stream.h"

// Lists every record of the log on `output`, then warns on `messages` when the log's end
// cut its last record short. As a table: the two header lines, then one line per record.
// As CSV: a header of the fields, then one line per record. As JSON: one object on one
// line, {"program":"vek","version":"1.00","records":[...]}, one object per record. In all
// three the code, handle and PSP are hexadecimal text, the name as kept (in CSV and JSON
// bytes 80h-FFh as their code page 437 characters, in UTF-8). A JSON listing that a stop
// ends before the log's end (an unknown record code, a read error, exhausted memory) is
// closed before the stop goes on, with the stop's message as the member "error"
// ("unknown record type 00, cancelling"): the document stays whole. Once a write to
// `output` has failed, the listing stops with "error writing standard output".
void run_raw_listing(LogReader& reader, ReportFormat format, OutputSink& output, MessageStream& messages);
