// Writes a sample activity log: a simulated working session on a DOS PC, always the same bytes.
//
// Each scene below is what the monitor would log while one program runs. The figures are
// made up but keep to what DOS does: a program's PSP is reused by the next program the shell
// starts, the shell reopens a batch file for every line it runs, a temporary file is created
// with function 5Ah under a name made from the clock, redirection is done by the shell with
// duplicated handles that the child inherits, and a disk cache makes "performed" smaller
// than "requested" for files read again.
#include <cstdio>
#include <cstring>

#include "log_writer/log_writer.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace {
using namespace record_code;

// Segments of the Program Segment Prefixes: the shell stays loaded, every program it
// starts gets the first free segment above it, and so the same one each time.
constexpr std::uint16_t BOOT = 0x0000;  // no process yet: DOS itself starts the shell
constexpr std::uint16_t SHELL = 0x0A4E;
constexpr std::uint16_t CHILD = 0x0C12;
constexpr std::uint16_t GRANDCHILD = 0x1D40;  // a program started by a program

constexpr std::uint8_t STDIN = 0;
constexpr std::uint8_t STDOUT = 1;
constexpr std::uint8_t STDERR = 2;

// One transfer of `requested` sectors of which `performed` reached the disk; the monitor
// counts one DOS request, and one physical request when any sector was transferred.
RecordCounters sectors(std::uint16_t requested, std::uint16_t performed) {
  return {requested, performed, 1, static_cast<std::uint16_t>(performed > 0 ? 1 : 0), 1};
}

LogWriter& read_sectors(LogWriter& log, std::uint16_t psp, std::uint8_t handle, std::uint16_t requested,
                        std::uint16_t performed) {
  return log.transfer(HANDLE_READ, psp, handle, sectors(requested, performed));
}

LogWriter& write_sectors(LogWriter& log, std::uint16_t psp, std::uint8_t handle, std::uint16_t requested,
                         std::uint16_t performed) {
  return log.transfer(HANDLE_WRITE, psp, handle, sectors(requested, performed));
}

// A close writes the last buffer and the directory entry of a file that was written.
LogWriter& close_handle(LogWriter& log, std::uint16_t psp, std::uint8_t handle, std::uint16_t requested = 0,
                        std::uint16_t performed = 0) {
  return log.transfer(HANDLE_CLOSE, psp, handle, sectors(requested, performed));
}

// A program file loaded and started by the process `caller` (the exec call is the
// parent's): its sectors are read by the loader.
LogWriter& run_program(LogWriter& log, std::uint16_t caller, const char* path, std::uint16_t requested,
                       std::uint16_t performed) {
  return log.exec(caller, path, sectors(requested, performed));
}

// The shell at boot, and the batch file it reads one line at a time.
void boot(LogWriter& log, int day) {
  run_program(log, BOOT, "C:\\COMMAND.COM", 50, 50);
  const int batch_lines = 4;
  for (int line = 0; line < batch_lines; ++line) {
    log.handle_open(SHELL, 5, "C:\\AUTOEXEC.BAT");
    read_sectors(log, SHELL, 5, 1, line == 0 ? 1 : 0);
    close_handle(log, SHELL, 5);
    if (line == 1) {
      run_program(log, SHELL, "C:\\DOS\\KEYB.COM", 14, 14);
      log.handle_open(CHILD, 5, "C:\\DOS\\KEYBOARD.SYS");
      read_sectors(log, CHILD, 5, 40, 40);
      close_handle(log, CHILD, 5);
    }
    if (line == 2) {
      run_program(log, SHELL, "C:\\DOS\\MOUSE.COM", 112, day == 1 ? 112 : 30);
      write_sectors(log, CHILD, STDOUT, 0, 0);  // the driver's banner on the inherited screen handle
    }
  }
}

// An editor loads a text file and saves it, keeping the old text as a backup.
void edit(LogWriter& log, const char* path, const char* backup, std::uint16_t size, bool warm) {
  run_program(log, SHELL, "C:\\UTIL\\ED.EXE", 96, warm ? 0 : 24);
  log.handle_open(CHILD, 5, "C:\\UTIL\\ED.INI");
  read_sectors(log, CHILD, 5, 1, 1);
  close_handle(log, CHILD, 5);
  log.handle_open(CHILD, 5, path);
  read_sectors(log, CHILD, 5, size, size);
  close_handle(log, CHILD, 5);
  log.open(HANDLE_CREATE, CHILD, 5, backup);
  write_sectors(log, CHILD, 5, size, size);
  close_handle(log, CHILD, 5, 1, 1);
  log.open(HANDLE_CREATE, CHILD, 5, path);
  write_sectors(log, CHILD, 5, size, size);
  write_sectors(log, CHILD, 5, 2, 2);
  close_handle(log, CHILD, 5, 1, 1);
}

// The compiler reads a source and its headers, keeps its intermediate code in a temporary
// file (deleted when it is done: DOS deletions are not logged), writes an object file and
// prints its messages on the standard error handle it inherited. Then the linker, in the
// same PSP, reads the object file and the library and writes the program.
void compile_and_link(LogWriter& log, const char* source, const char* object, const char* temporary,
                      std::uint16_t source_size, bool warm) {
  run_program(log, SHELL, "C:\\CC\\CC.EXE", 210, warm ? 40 : 210);
  write_sectors(log, CHILD, STDERR, 0, 0);  // "compiling MAIN.C" on the screen
  log.handle_open(CHILD, 6, source);
  read_sectors(log, CHILD, 6, source_size, source_size);
  log.handle_open(CHILD, 7, "C:\\CC\\INCLUDE\\STDIO.H");
  read_sectors(log, CHILD, 7, 12, 3);
  close_handle(log, CHILD, 7);
  log.handle_open(CHILD, 7, "C:\\CC\\INCLUDE\\STRING.H");
  read_sectors(log, CHILD, 7, 4, 1);
  close_handle(log, CHILD, 7);
  close_handle(log, CHILD, 6);
  log.open(CREATE_TEMPORARY, CHILD, 6, temporary);
  for (int pass = 0; pass < 3; ++pass) write_sectors(log, CHILD, 6, 16, 16);
  close_handle(log, CHILD, 6, 1, 1);
  log.handle_open(CHILD, 6, temporary);
  read_sectors(log, CHILD, 6, 48, 12);
  close_handle(log, CHILD, 6);
  log.open(HANDLE_CREATE, CHILD, 6, object);
  write_sectors(log, CHILD, 6, 9, 9);
  close_handle(log, CHILD, 6, 1, 1);
  write_sectors(log, CHILD, STDERR, 0, 0);

  run_program(log, SHELL, "C:\\CC\\LINK.EXE", 88, warm ? 16 : 88);
  log.handle_open(CHILD, 5, object);
  read_sectors(log, CHILD, 5, 9, 2);
  close_handle(log, CHILD, 5);
  log.handle_open(CHILD, 5, "C:\\CC\\LIB\\CLIB.LIB");
  for (int module = 0; module < 4; ++module) read_sectors(log, CHILD, 5, 8, module == 0 ? 8 : 4);
  close_handle(log, CHILD, 5);
  log.open(CREATE_NEW, CHILD, 6, "C:\\SRC\\MAIN.MAP");
  write_sectors(log, CHILD, 6, 2, 2);
  close_handle(log, CHILD, 6, 1, 1);
  log.open(HANDLE_CREATE, CHILD, 5, "C:\\SRC\\MAIN.EXE");
  write_sectors(log, CHILD, 5, 38, 38);
  close_handle(log, CHILD, 5, 1, 1);
}

// "MAIN < ORDERS.TXT > TOTALS.TXT": the shell keeps copies of its standard input and
// output, opens both files and forces them onto the standard handles, which the program
// inherits and reads and writes without opening them itself; then it forces its copies
// back, so that the next program writes to the screen again.
void run_redirected(LogWriter& log) {
  log.dup(DUPLICATE_HANDLE, SHELL, STDIN, 5);
  log.handle_open(SHELL, 6, "C:\\SRC\\ORDERS.TXT");
  log.dup(FORCE_DUPLICATE_HANDLE, SHELL, 6, STDIN);
  close_handle(log, SHELL, 6);
  log.dup(DUPLICATE_HANDLE, SHELL, STDOUT, 6);
  log.open(HANDLE_CREATE, SHELL, 7, "C:\\SRC\\TOTALS.TXT");
  log.dup(FORCE_DUPLICATE_HANDLE, SHELL, 7, STDOUT);
  close_handle(log, SHELL, 7);
  run_program(log, SHELL, "C:\\SRC\\MAIN.EXE", 38, 6);
  for (int block = 0; block < 3; ++block) read_sectors(log, CHILD, STDIN, 4, 4);
  write_sectors(log, CHILD, STDOUT, 2, 2);
  close_handle(log, CHILD, STDOUT, 1, 1);
  log.dup(FORCE_DUPLICATE_HANDLE, SHELL, 5, STDIN);
  close_handle(log, SHELL, 5);
  log.dup(FORCE_DUPLICATE_HANDLE, SHELL, 6, STDOUT);
  close_handle(log, SHELL, 6);
}

// A database program of the FCB era: the table and its index are opened, read and written
// through file control blocks, which carry the name in every call.
void bookkeeping(LogWriter& log, int day) {
  run_program(log, SHELL, "C:\\DB\\LEDGER.EXE", 180, day == 1 ? 180 : 48);
  log.fcb(FCB_OPEN, "C:LEDGER.CFG");
  log.fcb(FCB_SEQUENTIAL_READ, "C:LEDGER.CFG", sectors(1, 1));
  log.fcb(FCB_CLOSE, "C:LEDGER.CFG");
  log.fcb(FCB_OPEN, "C:CUSTOMER.DBF");
  log.fcb(FCB_OPEN, "C:CUSTOMER.NDX");
  log.fcb(FCB_BLOCK_READ, "C:CUSTOMER.NDX", sectors(16, 16));
  const int lookups = day == 1 ? 6 : 9;
  for (int lookup = 0; lookup < lookups; ++lookup) {
    log.fcb(FCB_RANDOM_READ, "C:CUSTOMER.DBF", sectors(2, lookup % 3 == 0 ? 2 : 1));
  }
  log.fcb(FCB_RANDOM_WRITE, "C:CUSTOMER.DBF", sectors(2, 2));
  log.fcb(FCB_BLOCK_WRITE, "C:CUSTOMER.NDX", sectors(4, 4));
  log.fcb(FCB_CLOSE, "C:CUSTOMER.NDX", sectors(1, 1));
  log.fcb(FCB_CLOSE, "C:CUSTOMER.DBF", sectors(1, 1));
  // The month's journal, appended to record by record.
  log.fcb(FCB_OPEN, "C:JOURNAL.DAT");
  for (int entry = 0; entry < 3; ++entry) log.fcb(FCB_SEQUENTIAL_WRITE, "C:JOURNAL.DAT", sectors(1, 1));
  log.fcb(FCB_CLOSE, "C:JOURNAL.DAT", sectors(1, 1));
  // Printing the invoices: the program starts the print spooler's submit tool, which
  // writes its messages through a duplicate of the standard output handle.
  run_program(log, CHILD, "C:\\DOS\\PRINT.EXE", 30, 8);
  log.dup(DUPLICATE_HANDLE, GRANDCHILD, STDOUT, 5);
  write_sectors(log, GRANDCHILD, 5, 0, 0);
  close_handle(log, GRANDCHILD, 5);
  log.handle_open(GRANDCHILD, 5, "C:\\DB\\INVOICE.PRN");
  read_sectors(log, GRANDCHILD, 5, 6, 6);
  close_handle(log, GRANDCHILD, 5);
}

// Monday: the first session after the boot.
LogWriter first_session() {
  LogWriter log;
  boot(log, 1);
  edit(log, "C:\\SRC\\MAIN.C", "C:\\SRC\\MAIN.BAK", 6, false);
  compile_and_link(log, "C:\\SRC\\MAIN.C", "C:\\SRC\\MAIN.OBJ", "C:\\TEMP\\3A1F0C22", 6, false);
  run_redirected(log);
  bookkeeping(log, 1);
  return log;
}

// Tuesday: boot again, read more customers, edit and rebuild twice.
LogWriter second_session() {
  LogWriter log;
  boot(log, 2);
  bookkeeping(log, 2);
  edit(log, "C:\\SRC\\MAIN.C", "C:\\SRC\\MAIN.BAK", 7, false);
  compile_and_link(log, "C:\\SRC\\MAIN.C", "C:\\SRC\\MAIN.OBJ", "C:\\TEMP\\3B0E1D47", 7, false);
  edit(log, "C:\\SRC\\MAIN.C", "C:\\SRC\\MAIN.BAK", 7, true);
  compile_and_link(log, "C:\\SRC\\MAIN.C", "C:\\SRC\\MAIN.OBJ", "C:\\TEMP\\3B0E2A05", 7, true);
  run_redirected(log);
  return log;
}

constexpr char USAGE[] =
    "usage: make_sample_log OUTPUT [1|2]\n"
    "       writes the sample activity log of session 1 (the default) or 2 to the file OUTPUT\n";
}  // namespace

int main(int argc, char** argv) {
#ifdef _WIN32
  // The texts end their lines in LF alone, as on every other system.
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
#endif
  if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
    std::fputs(USAGE, stdout);
    return 0;
  }
  if (argc < 2 || argc > 3 || (argc == 3 && std::strcmp(argv[2], "1") != 0 && std::strcmp(argv[2], "2") != 0)) {
    std::fputs(USAGE, stderr);
    return 1;
  }
  LogWriter log = argc == 3 && argv[2][0] == '2' ? second_session() : first_session();
  std::FILE* file = std::fopen(argv[1], "wb");
  if (file == nullptr || std::fwrite(log.bytes().data(), 1, log.size(), file) != log.size() || std::fclose(file) != 0) {
    std::fprintf(stderr, "make_sample_log: can't write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
