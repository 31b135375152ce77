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
#include "fuzz/fuzz_input.h"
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

// Names that hold every byte 01h-FFh, in names of one to twelve bytes, each read once.
LogWriter every_byte_log() {
  LogWriter log;
  std::string name;
  std::size_t length = 1;
  for (unsigned byte = 1; byte <= 0xFF; ++byte) {
    name += static_cast<char>(byte);
    if (name.size() == length || byte == 0xFF) {
      log.fcb(record_code::FCB_RANDOM_READ, name, {static_cast<std::uint16_t>(byte), 1});
      name.clear();
      length = length % 12 + 1;
    }
  }
  return log;
}

// Names that a terminal or vep would take for more than a name: the end of a DOS text, line
// ends, a screen reset, hidden text, a window title, a C1 control in UTF-8, the total row's
// name, and a formula for a spreadsheet.
LogWriter terminal_controls_log() {
  using namespace record_code;
  LogWriter log;
  std::uint16_t sectors = 1;
  for (std::string_view name :
       {"A\x1A"
        "B.C",
        "LINE\nEND.X", "CR\rX.DAT",
        "\x1B"
        "c",
        "\x1B[8mHID.E", "\x1B]0;T\x07.T",
        "\xC2\x9B"
        "31m.C1",
        "*TOTAL", "*total", "=1+1.CSV", "A B.C D", "\x7F.\x7F", "\xC2.\x85X", "ABCDEFGH\xC2.\x85"}) {
    log.fcb(FCB_RANDOM_READ, name, {sectors, sectors});
    sectors = static_cast<std::uint16_t>(sectors * 3);
  }
  return log;
}

// Figures wider than their columns: a file that asked for one sector and was given
// millions (a percentage of ten digits), and totals of eight digits and more.
LogWriter wide_figures_log() {
  using namespace record_code;
  LogWriter log;
  log.handle_open(0x0A10, 5, "BIG.DAT").handle_read(0x0A10, 5, 1, 65535);
  log.handle_open(0x0A10, 6, "OTHER.DAT");
  for (int read = 0; read < 140; ++read) {
    log.transfer(HANDLE_READ, 0x0A10, 5, {0, 65535});
    log.transfer(HANDLE_WRITE, 0x0A10, 6, {65535, 65535});
  }
  return log;
}

// More files than a chart draws without a --top.
LogWriter many_files_log() {
  LogWriter log;
  for (unsigned file = 0; file < 40; ++file) {
    std::string name = "F" + std::to_string(file) + ".DAT";
    log.fcb(record_code::FCB_RANDOM_READ, name,
            {static_cast<std::uint16_t>(file), static_cast<std::uint16_t>(file / 2)});
  }
  return log;
}

// Names of logs and reports as a command line may hold them: characters that XML forbids,
// ill-formed UTF-8, markup and quotes.
const std::string HOST_NAME = "a\xEF\xBF\xBE\xEF\xBF\xBF\xC0\x80\xED\xA0\x80\x80\xF4\x90\x80\x80\x01<b>&\"'.log";

std::string report_of(const std::string& log_bytes) {
  MemorySource source(log_bytes);
  LogReader reader(source);
  ExcludeList excludes;
  StringSink output;
  StringSink errors;
  MessageStream messages(errors, "vek");
  run_analysis(reader, excludes, AnalysisOptions{}, output, messages);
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
  write_seed(logs, "cut.log", log.substr(0, log.size() - 3));
  write_seed(logs, "bad_code.log", log.substr(0, 20) + '\xAB');
  write_seed(logs, "empty.log", "");
  write_seed(logs, "many_pairs.log", many_pairs_log().bytes());
  // A name may hold any byte but zero: a newline in it splits its listing line and report row.
  write_seed(logs, "newline_name.log",
             LogWriter().fcb(FCB_RANDOM_READ, "A\nB.C", {1, 1}).exec(1, "P\r\n\x1A.EXE", {2, 2}).bytes());

  std::filesystem::path views = root / "report_views_fuzzer";
  const std::string all_total = view_input(0, TOP_ALL, TOTAL_FLAG);
  write_seed(views, "mixed.in", view_input(9, 0, TOTAL_FLAG) + "session.log" + '\0' + log);
  write_seed(views, "fault_test.in", view_input(0, 0, 0) + "day1.log" + '\0' + mixed_log().bytes());
  write_seed(views, "reversed.in",
             view_input(3, 4, REVERSE_FLAG | TOTAL_FLAG) + "day1.log" + '\0' + mixed_log().bytes());
  write_seed(views, "every_byte.in",
             view_input(1, TOP_ALL, TOTAL_FLAG) + "bytes.log" + '\0' + every_byte_log().bytes());
  write_seed(views, "terminal_controls.in", all_total + "controls.log" + '\0' + terminal_controls_log().bytes());
  write_seed(views, "wide_figures.in", view_input(4, 0, TOTAL_FLAG) + "wide.log" + '\0' + wide_figures_log().bytes());
  write_seed(views, "many_files.in",
             view_input(2, 30, TOTAL_FLAG | EXCLUDE_FLAG) + "many.log" + '\0' + many_files_log().bytes());
  write_seed(views, "host_name.in", view_input(0, 3, 0) + HOST_NAME + '\0' + log);
  // An unknown record code after some records: the listing stops with what it listed.
  std::vector<std::size_t> boundaries;
  const std::string fault_log = mixed_log(&boundaries).bytes();
  write_seed(views, "bad_code.in",
             view_input(0, 0, 0) + "bad.log" + '\0' + fault_log.substr(0, boundaries[4]) + '\xAB' + fault_log);

  std::string report = report_of(log);
  std::filesystem::path reports = root / "report_reader_fuzzer";
  write_seed(reports, "report.txt", report);
  write_seed(reports, "fault_test.txt", MIXED_LOG_REPORT);
  write_seed(reports, "dos.txt",
             "vek 1.00\r\n0.5% of intended max number of files used\r\n\r\n"
             "Name     Ext    Exec   SR-Rqst SR-Pfrm  SR-Pct   SW-Rqst SW-Pfrm  SW-Pct\r\n"
             "config   sys       1         2       1      50         0       0       0\r\n"
             "command            3         4       4     100         1       1     100\r\n\x1A"
             "after   end        1         1       1     100         1       1     100\r\n");
  write_seed(reports, "joined.txt",
             "big      dat       0 4294967295 4294967295     100         5      10     200\n"
             "wide     dat   65535123456789012345678       0         0       0       0\n");

  // Two reports each: the input's options, the two names, the old report and its NUL, the new.
  std::filesystem::path compares = root / "compare_fuzzer";
  auto two_reports = [](const std::string& options, const std::string& old_report, const std::string& new_report,
                        const std::string& old_name = "monday.rpt", const std::string& new_name = "tuesday.rpt") {
    return options + old_name + '\0' + new_name + '\0' + old_report + '\0' + new_report;
  };
  const std::string mixed_report = report_of(mixed_log().bytes());
  write_seed(compares, "two_days.in", two_reports(view_input(9, 0, TOTAL_FLAG), report, mixed_report));
  write_seed(compares, "fault_test.in", two_reports(view_input(0, 2, 0), MIXED_LOG_REPORT, report));
  write_seed(compares, "reversed.in", two_reports(view_input(9, 0, REVERSE_FLAG), report, mixed_report));
  // Flag 8 asks for --changed: the files of both reports whose figures are all the same left out.
  write_seed(compares, "changed_only.in", two_reports(view_input(0, 0, 8), mixed_report, mixed_report + report));
  write_seed(compares, "controls.in", two_reports(all_total, report_of(terminal_controls_log().bytes()), report));
  write_seed(compares, "every_byte.in", two_reports(view_input(1, 0, 0), "", report_of(every_byte_log().bytes())));
  write_seed(compares, "host_names.in",
             two_reports(view_input(0, 0, EXCLUDE_FLAG), report, "", HOST_NAME, "\x1B]0;x\x07\xFF.rpt"));
  // Sums of eleven and twelve digits: 45 files of 4294967295 sectors performed, rows read
  // by their words.
  std::string big_rows = "Name     Ext    Exec   SR-Rqst SR-Pfrm  SR-Pct   SW-Rqst SW-Pfrm  SW-Pct\n";
  for (int file = 0; file < 45; ++file) {
    std::string name = "f" + std::to_string(file);
    name.resize(9, ' ');
    big_rows += name + "dat       1 4294967295 4294967295     100 4294967295 4294967295     100\n";
  }
  write_seed(compares, "wide_sums.in", two_reports(view_input(0, 0, TOTAL_FLAG), "", big_rows));
  write_seed(compares, "exports.in",
             two_reports(view_input(0, 0, 0), report_of(wide_figures_log().bytes()), "name,extension,exec\nA,B,1\n"));

  std::filesystem::path excludes = root / "exclude_fuzzer";
  write_seed(excludes, "patterns.lst",
             "FOO.TXT\n  foo.bak   ; old copies\r\n; only a comment\n\nC:\\DOS\\*.SYS\nA:FOO.*\nC:\\\n"
             "A?C.*\tword more\n*.T*\nAB?\nFOO.T??\nABCDEFGHIJ\n" +
                 std::string(200, 'X') + "\n");
  write_seed(excludes, "name_first.lst", "FOOBAR.EXE\n*.EXE\nF*X.TXT\n.BAK\n");

  std::filesystem::path command_lines = root / "command_line_fuzzer";
  write_seed(command_lines, "analyzer.args", joined({"LOG.DAT/R", "/xA.LST/r", "/xA/xB"}));
  write_seed(command_lines, "merger.args", joined({"/X.TXT", "B.RPT/xE.LST", "/X", "C.RPT/"}));
  write_seed(command_lines, "usage.args", joined({"/r"}));
  return 0;
}
