// Writes the sample activity log: a short simulated DOS session.
#include <cstdio>

#include "analyzer/log_writer.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: make_sample_log OUTPUT\n", stderr);
    return 1;
  }
  using namespace record_code;
  LogWriter log;
  log.exec(0x0A10, "C:\\COMMAND.COM", {48, 12});
  log.handle_open(0x0A10, 5, "C:\\AUTOEXEC.BAT").handle_read(0x0A10, 5, 2, 1).handle_close(0x0A10, 5);
  log.exec(0x1234, "C:\\TC\\TCC.EXE", {220, 96});
  log.handle_open(0x1234, 5, "C:\\SRC\\MAIN.C").handle_read(0x1234, 5, 16, 4).handle_read(0x1234, 5, 16, 3);
  log.open(CREATE_TEMPORARY, 0x1234, 6, "C:\\TMP\\TC000001.TMP")
      .handle_write(0x1234, 6, 40, 40)
      .handle_close(0x1234, 6, 2, 2);
  log.open(HANDLE_CREATE, 0x1234, 7, "C:\\SRC\\MAIN.OBJ").handle_write(0x1234, 7, 12, 12).handle_close(0x1234, 7, 1, 1);
  log.handle_close(0x1234, 5);
  log.transfer(HANDLE_WRITE, 0x1234, 1, {1, 1});
  log.exec(0x1300, "C:\\DB\\DBASE.EXE", {180, 60});
  log.fcb(FCB_OPEN, "C:CUSTOMER.DBF");
  log.fcb(FCB_RANDOM_READ, "C:CUSTOMER.DBF", {8, 2});
  log.fcb(FCB_RANDOM_WRITE, "C:CUSTOMER.DBF", {1, 1});
  log.fcb(FCB_CLOSE, "C:CUSTOMER.DBF", {1, 1});
  log.dup(DUPLICATE_HANDLE, 0x1300, 1, 5);
  log.transfer(HANDLE_WRITE, 0x1300, 5, {1, 1});
  std::FILE* file = std::fopen(argv[1], "wb");
  if (file == nullptr || std::fwrite(log.bytes().data(), 1, log.size(), file) != log.size() || std::fclose(file) != 0) {
    std::fprintf(stderr, "make_sample_log: can't write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
