// Adding a record's sector counts to its file's figures.
#pragma once

#include "analyzer/log_reader.h"
#include "stats/file_table.h"

// Adds the record to `stats` by its code: an execution adds one run and its sectors to
// the reads; reads to the reads; writes and closes to the writes; opens and creates add
// nothing. Every addition wraps at the counter's width.
void add_record(FileStats& stats, const LogRecord& record);

// Finds or creates the entry of the record's name (which must not be empty), adds the
// record to it and returns its slot.
std::uint16_t tally_record(FileTable& table, const LogRecord& record);

// Marks the entry of `name`, created if new, as a temporary file for good: the report
// leaves it out, with the counts it had and all it collects later.
void mark_temporary(FileTable& table, const char* name);
