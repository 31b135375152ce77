// Writes the seed inputs of the fuzz targets: small logs, reports, exclude files and command lines.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "analyzer/analysis.h"
#include "analyzer/log_reader.h"
#include "dos/byte_source.h"
#include "dos/output_sink.h"
#include "log_writer/log_writer.h"
#include "run/message_stream.h"
#include "stats/exclude_list.h"
#include "tests/fault/fault_logs.h"
#include "tests/support/memory_streams.h"

namespace {
using namespace record_code;

// One log of every layout, with the names the reader has to cut: paths, drives, long
// names, bytes above 0x7F, an empty final component.
LogWriter seed_log() {
  LogWriter log;
  // The counters begin with sectors requested, then performed: 48 asked for, 12 done.
  log.exec(0x0A10, "C:\\COMMAND.COM", {48, 12});
  log.handle_open(0x0A10, 5, "C:\\AUTOEXEC.BAT").handle_read(0x0A10, 5, 2, 1).handle_close(0x0A10, 5);
  log.open(CREATE_TEMPORARY, 0x1234, 6, "C:\\TMP\\TC000001.TMP").handle_write(0x1234, 6, 40, 40);
  log.open(HANDLE_CREATE, 0x1234, 7, "MAIN.OBJ").handle_write(0x1234, 7, 12, 12).handle_close(0x1234, 7, 1, 1);
  // A colon after the backslash, handle 0xFF, and more sectors performed than requested, 5 for 3,
  // so the percentage passes 100.
  log.open(CREATE_NEW, 0x1234, 0xFF, "A:B\\C:D").handle_read(0x1234, 0xFF, 3, 5);
  log.fcb(FCB_OPEN, "C:CUSTOMER.DBF").fcb(FCB_RANDOM_READ, "C:CUSTOMER.DBF", {8, 2, 0, 0, 0});
  log.fcb(FCB_BLOCK_WRITE, "C:\\A_VERY_LONG_DIRECTORY_NAME\\A_LONG_FILE_NAME.TEXT", {1, 1});
  log.fcb(FCB_SEQUENTIAL_READ, "C:\\", {7, 7});
  log.fcb(FCB_CLOSE, "D:\xC9T\xC9.\xDC\x01 ", {2, 1});
  log.dup(DUPLICATE_HANDLE, 0x1300, 1, 5).dup(FORCE_DUPLICATE_HANDLE, 0x1300, 0xFFFF, 2);
  // All four figures at the 16-bit maximum with a count of 0, on the handle that the first dup
  // record above gives as its second.
  log.transfer(HANDLE_WRITE, 0x1300, 5, {65535, 65535, 65535, 65535, 0});
  return log;
}

// More process and handle pairs than the registry first has room for, so that it grows.
LogWriter many_pairs_log() {
  LogWriter log;
  // A process number gets up to three handles: pairs 3, 4 and 5 give process 1 the handles 255, 84
  // and 169, as pair * 85 is cut to a byte. Three steps of 85 never meet, so all 520 pairs differ.
  // Names alternate between empty and A.
  for (unsigned pair = 0; pair < 520; ++pair) {
    log.handle_open(static_cast<std::uint16_t>(pair / 3), static_cast<std::uint8_t>(pair * 85), pair % 2 ? "A" : "");
  }
  // The process and handle expressions must match those of the loop above, or the reads would name
  // pairs that were not opened. Step 13 gives 40 reads, from pair 0 to pair 507.
  for (unsigned pair = 0; pair < 520; pair += 13) {
    log.handle_read(static_cast<std::uint16_t>(pair / 3), static_cast<std::uint8_t>(pair * 85), 1, 1);
  }
  return log;
}

// Analyses a log held in memory and returns the report; the messages are dropped. No run_program
// catches a ProgramStop here, so the log must hold no invalid record code.
std::string report_of(const std::string& log_bytes) {
  MemorySource source(log_bytes);
  LogReader reader(source);
  ExcludeList excludes;
  StringSink output;
  StringSink errors;
  MessageStream messages(errors, "vek");
  run_analysis(reader, excludes, ReportOptions{}, output, messages);
  return output.text();
}

std::string joined(const std::vector<std::string>& words) {
  std::string text;
  // The zero is added as a char; a string literal holding just a zero would append nothing. An
  // empty word thus still leaves one byte.
  for (const std::string& word : words) text += word + '\0';
  return text;
}

void write_seed(const std::filesystem::path& folder, const std::string& name, std::string_view bytes) {
  std::filesystem::create_directories(folder);
  // Binary mode keeps line ends as given, and the explicit length keeps zero bytes. The stream is
  // a temporary, so the file is closed when the statement ends.
  std::ofstream(folder / name, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}
}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: make_seed_corpus FOLDER\n", stderr);
    return 1;
  }
  std::filesystem::path root(argv[1]);
  std::string log = seed_log().bytes();

  std::filesystem::path logs = root / "log_analysis_fuzzer";
  write_seed(logs, "mixed.log", log);
  write_seed(logs, "fault_test.log", mixed_log().bytes());
  // The last record is a 14-byte transfer; without its last three bytes it lacks the count and the
  // high byte of the sectors performed.
  write_seed(logs, "cut.log", log.substr(0, log.size() - 3));
  write_seed(logs, "bad_code.log", log.substr(0, 20) + '\xAB');
  write_seed(logs, "empty.log", "");
  write_seed(logs, "many_pairs.log", many_pairs_log().bytes());
  // A name may hold any byte but zero: a newline in it splits its listing line and report row.
  write_seed(logs, "newline_name.log",
             LogWriter().fcb(FCB_RANDOM_READ, "A\nB.C", {1, 1}).exec(1, "P\r\n\x1A.EXE", {2, 2}).bytes());

  std::string report = report_of(log);
  std::filesystem::path reports = root / "report_reader_fuzzer";
  write_seed(reports, "report.txt", report);
  write_seed(reports, "fault_test.txt", MIXED_LOG_REPORT);
  // Carriage returns, and a row after the Ctrl-Z. The literal is split after \x1A because the
  // first letters of "after" are hex digits and would join the escape.
  write_seed(reports, "dos.txt",
             "vek 1.00\r\n0.5% of intended max number of files used\r\n\r\n"
             "Name     Ext    Exec   SR-Rqst SR-Pfrm  SR-Pct   SW-Rqst SW-Pfrm  SW-Pct\r\n"
             "config   sys       1         2       1      50         0       0       0\r\n"
             "command            3         4       4     100         1       1     100\r\n\x1A"
             "after   end        1         1       1     100         1       1     100\r\n");
  write_seed(reports, "joined.txt",
             "big      dat       0 4294967295 4294967295     100         5      10     200\n"
             "wide     dat   65535123456789012345678       0         0       0       0\n");

  std::filesystem::path excludes = root / "exclude_fuzzer";
  // The target also takes the first line as the name, so FOO.TXT is tried against each pattern
  // read from this seed.
  write_seed(excludes, "patterns.lst",
             "FOO.TXT\n  foo.bak   ; old copies\r\n; only a comment\n\nC:\\DOS\\*.SYS\nA:FOO.*\nC:\\\n"
             "A?C.*\tword more\n*.T*\nAB?\nFOO.T??\nABCDEFGHIJ\n" +
                 std::string(200, 'X') + "\n");
  write_seed(excludes, "name_first.lst", "FOOBAR.EXE\n*.EXE\nF*X.TXT\n.BAK\n");

  std::filesystem::path command_lines = root / "command_line_fuzzer";
  write_seed(command_lines, "analyzer.args", joined({"LOG.DAT/R", "/xA.LST/r", "/xA/xB"}));
  // The first word is taken whole despite its slash, E.LST is cut off the second, and the bare /X
  // ends the scan before C.RPT/ is reached.
  write_seed(command_lines, "merger.args", joined({"/X.TXT", "B.RPT/xE.LST", "/X", "C.RPT/"}));
  write_seed(command_lines, "usage.args", joined({"/r"}));
  return 0;
}
