// Adding a record's sector counts to its file's figures.
#include "analyzer/accumulation.h"

std::uint16_t tally_record(FileTable& table, const LogRecord& record) {
  std::uint16_t slot = table.find_file(record.name);
  add_record(table.entry(slot), record);
  return slot;
}

void mark_temporary(FileTable& table, const char* name) { table.entry(table.find_file(name)).temporary = 1; }
