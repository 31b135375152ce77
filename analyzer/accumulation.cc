// Adding a record's sector counts to its file's figures.
#include "analyzer/accumulation.h"

#include "analyzer/log_format.h"

void add_record(FileStats& stats, const LogRecord& record) {
  using namespace record_code;
  switch (record.code) {
    case EXECUTE_PROGRAM:
      ++stats.exec_count;
      [[fallthrough]];
    case HANDLE_READ:
    case FCB_SEQUENTIAL_READ:
    case FCB_RANDOM_READ:
    case FCB_BLOCK_READ:
      stats.sr_requested += record.r_sec;
      stats.sr_performed += record.p_sec;
      break;
    // A close's sectors are those the close wrote out.
    case HANDLE_WRITE:
    case FCB_SEQUENTIAL_WRITE:
    case FCB_RANDOM_WRITE:
    case FCB_BLOCK_WRITE:
    case HANDLE_CLOSE:
    case FCB_CLOSE:
      stats.sw_requested += record.r_sec;
      stats.sw_performed += record.p_sec;
      break;
    default:
      break;
  }
}

std::uint16_t tally_record(FileTable& table, const LogRecord& record) {
  std::uint16_t slot = table.find_file(record.name);
  add_record(table.entry(slot), record);
  return slot;
}

void mark_temporary(FileTable& table, const char* name) { table.entry(table.find_file(name)).temporary = 1; }
