// The logs, reports and exclude files that the fault tests run the programs on.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "log_writer/log_writer.h"
#include "tests/support/expected_texts.h"

// A short session with a record of every layout: opens, creates, a temporary file, reads,
// writes and closes on handles, a read on a handle never opened, FCB calls, programs run,
// duplicated handles, long paths and a name whose final component is empty. `boundaries`,
// when given, receives the offset at which each record ends.
inline LogWriter mixed_log(std::vector<std::size_t>* boundaries = nullptr) {
  using namespace record_code;
  LogWriter log;
  auto mark = [&] {
    if (boundaries != nullptr) boundaries->push_back(log.size());
  };
  log.exec(0x0A10, "C:\\COMMAND.COM", {48, 12});
  mark();
  log.handle_open(0x0A10, 5, "C:\\AUTOEXEC.BAT");
  mark();
  log.handle_read(0x0A10, 5, 2, 1);
  mark();
  log.handle_close(0x0A10, 5);
  mark();
  log.exec(0x1234, "C:\\TC\\TCC.EXE", {220, 96});
  mark();
  log.handle_open(0x1234, 5, "C:\\SRC\\MAIN.C");
  mark();
  log.handle_read(0x1234, 5, 16, 4);
  mark();
  log.open(CREATE_TEMPORARY, 0x1234, 6, "C:\\TMP\\TC000001.TMP");
  mark();
  log.handle_write(0x1234, 6, 40, 40);
  mark();
  log.open(HANDLE_CREATE, 0x1234, 7, "C:\\A_RATHER_LONG_DIRECTORY_NAME\\SRC\\MAIN.OBJ");
  mark();
  log.handle_write(0x1234, 7, 12, 12);
  mark();
  log.handle_close(0x1234, 7, 1, 1);
  mark();
  log.transfer(HANDLE_WRITE, 0x1234, 1, {1, 1});
  mark();
  log.open(CREATE_NEW, 0x1234, 0xFF, "A:B\\C:D");
  mark();
  log.handle_read(0x1234, 0xFF, 3, 5);
  mark();
  log.fcb(FCB_OPEN, "C:CUSTOMER.DBF");
  mark();
  log.fcb(FCB_RANDOM_READ, "C:CUSTOMER.DBF", {8, 2, 3, 4, 0});
  mark();
  log.fcb(FCB_BLOCK_WRITE, "C:CUSTOMER.DBF", {6, 5, 1, 1, 9});
  mark();
  log.fcb(FCB_CLOSE, "C:CUSTOMER.DBF", {1, 1});
  mark();
  log.fcb(FCB_SEQUENTIAL_READ, "C:\\", {7, 7});
  mark();
  log.dup(DUPLICATE_HANDLE, 0x1300, 1, 5);
  mark();
  log.dup(FORCE_DUPLICATE_HANDLE, 0x1300, 0x0203, 5);
  mark();
  log.transfer(HANDLE_WRITE, 0x1300, 5, {65535, 65535});
  mark();
  return log;
}

// The report of mixed_log(), in slot order.
inline const std::string MIXED_LOG_REPORT =
    REPORT_HEADER_LINE +
    "unknown            0         0       0       0     65536   65536     100\n"
    "c:d                0         3       5     166         0       0       0\n"
    "main     c         0        16       4      25         0       0       0\n"
    "main     obj       0         0       0       0        13      13     100\n"
    "autoexec bat       0         2       1      50         0       0       0\n"
    "customer dbf       0         8       2      25         7       6      85\n"
    "command  com       1        48      12      25         0       0       0\n"
    "tcc      exe       1       220      96      43         0       0       0\n";

inline constexpr std::uint32_t MIXED_LOG_RECORDS = 23;
inline constexpr unsigned MIXED_LOG_FILES = 9;
