// A property of the views by program over random logs: every record is charged once, so the
// totals of each view are the sums of the log's records.
#include "analyzer/analysis.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "analyzer/accumulation.h"
#include "analyzer/log_reader.h"
#include "dos/byte_source.h"
#include "log_writer/log_writer.h"
#include "run/message_stream.h"
#include "stats/exclude_list.h"
#include "tests/support/memory_streams.h"

namespace {
using namespace record_code;

// A log of every layout over a few PSPs, so that runs start, end, take PSPs used before and
// are called at "interrupt time"; dups name handles above 255 now and then.
std::string random_log(std::uint32_t seed, int records) {
  std::mt19937 random(seed);
  const auto pick = [&](int count) { return static_cast<int>(random() % static_cast<unsigned>(count)); };
  const std::uint16_t psps[] = {0, 0x0A4E, 0x0C12, 0x0C12, 0x1D40, 0x2000, 0x0900};
  const char* names[] = {"A.DAT", "B.EXE", "C:\\DIR\\C.COM", "unknown", "T.TMP", "D:E.F"};
  const auto psp = [&] { return psps[pick(7)]; };
  const auto name = [&] { return names[pick(6)]; };
  const auto counters = [&] {
    return RecordCounters{static_cast<std::uint16_t>(pick(70000)), static_cast<std::uint16_t>(pick(70000)),
                          static_cast<std::uint16_t>(pick(5)), static_cast<std::uint16_t>(pick(5)),
                          static_cast<std::uint16_t>(pick(3))};
  };
  const std::uint8_t fcb_codes[] = {FCB_OPEN,        FCB_CLOSE,        FCB_SEQUENTIAL_READ, FCB_SEQUENTIAL_WRITE,
                                    FCB_RANDOM_READ, FCB_RANDOM_WRITE, FCB_BLOCK_READ,      FCB_BLOCK_WRITE};
  const std::uint8_t open_codes[] = {HANDLE_CREATE, HANDLE_OPEN, CREATE_TEMPORARY, CREATE_NEW};
  LogWriter log;
  for (int record = 0; record < records; ++record) {
    const auto handle = static_cast<std::uint8_t>(pick(8));
    switch (pick(10)) {
      case 0:
        log.exec(psp(), name(), counters());
        break;
      case 1:
        log.fcb(fcb_codes[pick(8)], name(), counters());
        break;
      case 2:
        log.open(open_codes[pick(4)], psp(), handle, name());
        break;
      case 3:
        log.dup(pick(2) == 0 ? DUPLICATE_HANDLE : FORCE_DUPLICATE_HANDLE, psp(),
                static_cast<std::uint16_t>(pick(20) == 0 ? 300 : pick(8)), static_cast<std::uint16_t>(pick(9)));
        break;
      default:
        log.transfer(static_cast<std::uint8_t>(HANDLE_CLOSE + pick(3)), psp(), handle, counters());
        break;
    }
  }
  return log.bytes();
}

// The sums of the log's records as the views count them, the dups left out or in.
struct Sums {
  std::uint64_t execs = 0;
  std::uint64_t sr_requested = 0;
  std::uint64_t sr_performed = 0;
  std::uint64_t sw_requested = 0;
  std::uint64_t sw_performed = 0;
  std::uint64_t calls = 0;
  std::uint64_t disk_requests = 0;
  std::uint64_t failed_requests = 0;
};

Sums sums_of(const std::string& bytes, bool with_dups) {
  MemorySource source(bytes);
  LogReader reader(source);
  LogRecord record;
  Sums sums;
  while (reader.read_record(record) != 0) {
    if (!with_dups && record.layout == Layout::dup) continue;
    const Counters counters = COUNTERS_OF_CODE[record.code];
    if (counters == Counters::execution_and_reads) ++sums.execs;
    if (counters == Counters::reads || counters == Counters::execution_and_reads) {
      sums.sr_requested += record.r_sec;
      sums.sr_performed += record.p_sec;
    } else if (counters == Counters::writes) {
      sums.sw_requested += record.r_sec;
      sums.sw_performed += record.p_sec;
    }
    sums.calls += record.count;
    sums.disk_requests += record.io;
    sums.failed_requests += record.io > record.pio ? record.io - record.pio : 0;
  }
  return sums;
}

// The fields of the CSV total row of the view, which is its last line.
std::vector<std::uint64_t> csv_total(const std::string& bytes, ViewBy by) {
  MemorySource source(bytes);
  LogReader reader(source);
  ExcludeList excludes;
  StringSink output;
  StringSink errors;
  MessageStream messages(errors, "vek");
  AnalysisOptions options;
  options.report.format = ReportFormat::csv;
  options.report.total = true;
  options.by = by;
  run_analysis(reader, excludes, options, output, messages);
  const std::string& text = output.text();
  std::istringstream last(text.substr(text.rfind('\n', text.size() - 2) + 1));
  std::vector<std::uint64_t> fields;
  std::string field;
  while (std::getline(last, field, ',')) {
    if (!field.empty() && field[0] >= '0' && field[0] <= '9') fields.push_back(std::stoull(field));
  }
  return fields;
}

std::vector<std::uint64_t> figures_of(const Sums& sums) {
  return {sums.sr_requested, sums.sr_performed,  sums.sw_requested,   sums.sw_performed,
          sums.calls,        sums.disk_requests, sums.failed_requests};
}

// The seven sums of a total row: after the counts before them, without the percentages.
std::vector<std::uint64_t> sums_in(const std::vector<std::uint64_t>& total, std::size_t counts) {
  std::vector<std::uint64_t> sums;
  for (std::size_t index = counts; index < total.size(); ++index) {
    const std::size_t figure = index - counts;
    if (figure != 2 && figure != 5) sums.push_back(total[index]);
  }
  return sums;
}
}  // namespace

TEST(ViewsByProgramProperty, TheTotalsOfEveryViewAreTheSumsOfTheLogsRecords) {
  for (std::uint32_t seed = 1; seed <= 150; ++seed) {
    const std::string log = random_log(seed, 1 + static_cast<int>(seed % 7) * 150);
    const Sums all = sums_of(log, true);
    // The program and run views charge every record, dups included, to one run.
    const std::vector<std::uint64_t> programs = csv_total(log, ViewBy::program);
    ASSERT_EQ(programs.size(), 2 + 9u) << seed;
    EXPECT_EQ(sums_in(programs, 2), figures_of(all)) << seed;
    const std::vector<std::uint64_t> runs = csv_total(log, ViewBy::run);
    ASSERT_EQ(runs.size(), 3 + 9u) << seed;  // the total's run and parent are 0
    EXPECT_EQ(sums_in(runs, 3), figures_of(all)) << seed;
    EXPECT_EQ(runs[2], programs[1]) << seed;  // the files the runs used, the programs too
    // A record with a file goes to one program and file: every one but the dups here.
    const std::vector<std::uint64_t> program_files = csv_total(log, ViewBy::program_file);
    ASSERT_EQ(program_files.size(), 1 + 9u) << seed;
    EXPECT_EQ(program_files[0], all.execs) << seed;
    EXPECT_EQ(sums_in(program_files, 1), figures_of(sums_of(log, false))) << seed;
  }
}
