// The benchmark's generated inputs.
#include "bench/bench_inputs.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <string_view>
#include <vector>

#include "dos/output_sink.h"
#include "log_writer/log_writer.h"
#include "stats/exclude_list.h"
#include "stats/file_table.h"
#include "report/report.h"
#include "tests/support/memory_streams.h"

namespace {
using namespace record_code;

// Regular file names of a log; the temporary files of compilers and editors come on top,
// about 600 names in all, well inside the file table.
constexpr std::uint32_t LOG_NAMES = 560;
constexpr std::uint32_t TEMPORARY_NAMES = 40;
// Programs are the first names of the pool.
constexpr std::uint32_t PROGRAM_NAMES = 40;
// Names shared by the reports of a series: the merged table holds all of them at once,
// so they must stay below the 2000 entries that the file table takes without overflow.
constexpr std::uint32_t REPORT_NAMES = 1800;
// Logs are written out in pieces of about this size, never held whole in memory.
constexpr std::size_t WRITE_CHUNK = 1 << 20;

constexpr std::array<std::string_view, 25> STEMS = {
    "COMMAND", "AUTOEX", "CONFIG", "LEDGER", "INVOICE", "CUSTOM", "REPORT", "MAIN",  "UTIL",
    "PAYROLL", "STOCK",  "ORDERS", "LETTER", "MEMO",    "BUDGET", "INDEX",  "SETUP", "DRIVER",
    "FONT",    "PRINT",  "BACKUP", "SALES",  "NOTES",   "GRAPH",  "SCREEN"};
constexpr std::array<std::string_view, 14> EXTENSIONS = {"EXE", "COM", "DAT", "DBF", "TXT", "C",   "H",
                                                         "OBJ", "OVL", "SYS", "BAT", "NDX", "DOC", ""};
constexpr std::array<std::string_view, 8> DIRECTORIES = {
    "C:\\",           "C:\\DOS\\",       "C:\\DATA\\ACCOUNTS\\", "C:\\WP\\LETTERS\\",
    "D:\\SRC\\LIB\\", "C:\\DB\\FILES\\", "D:\\PROJECTS\\2024\\", "C:\\UTILS\\"};
constexpr std::array<std::uint8_t, 8> FCB_CODES = {
    FCB_OPEN,        FCB_CLOSE,        FCB_SEQUENTIAL_READ, FCB_SEQUENTIAL_WRITE,
    FCB_RANDOM_READ, FCB_RANDOM_WRITE, FCB_BLOCK_READ,      FCB_BLOCK_WRITE};

// The 8.3 name number `index` of the pool: a stem of up to six letters, a number and an
// extension. Distinct indices below 25 x 100 give distinct names.
std::string pool_name(std::uint32_t index) {
  std::string name(STEMS[index % STEMS.size()].substr(0, 6));
  name += std::to_string(index / STEMS.size());
  std::string_view extension = EXTENSIONS[(index * 7 + index / STEMS.size()) % EXTENSIONS.size()];
  if (!extension.empty()) {
    name += '.';
    name += extension;
  }
  return name;
}

std::string temporary_name(std::uint32_t index) {
  std::string number = std::to_string(index);
  return "TC" + std::string(6 - number.size(), '0') + number + ".TMP";
}

// The processes and handles that a log's handle records use: pair p is handle
// first_handle + p mod handles of process number p / handles; or, spread, the pair whose
// 24-bit key (process x 256 + handle) is p times an odd number modulo 2^24, so that
// distinct p below 2^24 give distinct pairs, scattered over all processes and handles.
struct PairSpace {
  std::uint32_t pairs;
  std::uint16_t first_psp;
  std::uint16_t psp_step;
  std::uint8_t first_handle;
  std::uint8_t handles;
  bool spread = false;

  std::uint16_t psp_of(std::uint32_t pair) const {
    if (spread) return static_cast<std::uint16_t>(spread_key(pair) >> 8);
    return static_cast<std::uint16_t>(first_psp + pair / handles * psp_step);
  }
  std::uint8_t handle_of(std::uint32_t pair) const {
    if (spread) return static_cast<std::uint8_t>(spread_key(pair) & 0xFF);
    return static_cast<std::uint8_t>(first_handle + pair % handles);
  }
  static std::uint32_t spread_key(std::uint32_t pair) { return (pair * 0x9E3779B1u) & 0xFFFFFFu; }
};

// 30 processes with handles 5 to 19 (0 to 4 are the standard handles).
constexpr PairSpace STANDARD_PAIRS = {30 * 15, 0x0A10, 0x0120, 5, 15};

class MixedLog {
 public:
  MixedLog(std::FILE* file, PairSpace pairs) : file_(file), pairs_(pairs) {}

  // One record of the usual mix, by per cent of all records: 12 handle opens, 43 reads,
  // 20 writes, 10 closes, 7 FCB calls, 3 program runs, 2 dups, 3 creates.
  void add_mixed_record() {
    std::uint32_t kind = random_.below(100);
    std::uint32_t pair = random_.below(pairs_.pairs);
    if (kind < 12) {
      add_open(HANDLE_OPEN, pair, path_of(popular_name()));
    } else if (kind < 55) {
      std::uint16_t requested = static_cast<std::uint16_t>(1 + random_.below(16));
      log_.transfer(HANDLE_READ, pairs_.psp_of(pair), pairs_.handle_of(pair), counters(requested));
    } else if (kind < 75) {
      std::uint16_t requested = static_cast<std::uint16_t>(1 + random_.below(8));
      log_.transfer(HANDLE_WRITE, pairs_.psp_of(pair), pairs_.handle_of(pair), counters(requested));
    } else if (kind < 85) {
      std::uint16_t requested = static_cast<std::uint16_t>(random_.below(2));
      log_.transfer(HANDLE_CLOSE, pairs_.psp_of(pair), pairs_.handle_of(pair), counters(requested));
    } else if (kind < 92) {
      std::uint8_t code = FCB_CODES[random_.below(FCB_CODES.size())];
      std::string name = (random_.below(2) == 0 ? "C:" : "") + popular_name();
      log_.fcb(code, name, counters(static_cast<std::uint16_t>(random_.below(12))));
    } else if (kind < 95) {
      std::string program = path_of(pool_name(random_.below(PROGRAM_NAMES)));
      log_.exec(pairs_.psp_of(pair), program, counters(static_cast<std::uint16_t>(20 + random_.below(200))));
    } else if (kind < 97) {
      std::uint8_t code = random_.below(2) == 0 ? DUPLICATE_HANDLE : FORCE_DUPLICATE_HANDLE;
      log_.dup(code, pairs_.psp_of(pair), pairs_.handle_of(pair), static_cast<std::uint16_t>(random_.below(20)));
    } else {
      add_create(pair);
    }
    write_if_full();
  }

  void add_open(std::uint8_t code, std::uint32_t pair, std::string_view name) {
    log_.open(code, pairs_.psp_of(pair), pairs_.handle_of(pair), name);
    write_if_full();
  }

  bool finish() {
    write_chunk();
    return !failed_;
  }

  // A name of the pool, the popular ones (the low indices) far more often than the rest.
  std::string popular_name() { return pool_name(random_.below(random_.below(LOG_NAMES) + 1)); }
  std::string path_of(const std::string& name) { return std::string(DIRECTORIES[random_.below(8)]) + name; }

 private:
  void add_create(std::uint32_t pair) {
    switch (random_.below(3)) {
      case 0:
        add_open(CREATE_TEMPORARY, pair, "C:\\TMP\\" + temporary_name(random_.below(TEMPORARY_NAMES)));
        break;
      case 1:
        add_open(HANDLE_CREATE, pair, path_of(popular_name()));
        break;
      default:
        add_open(CREATE_NEW, pair, path_of(popular_name()));
        break;
    }
  }

  RecordCounters counters(std::uint16_t requested) {
    RecordCounters counters;
    counters.r_sec = requested;
    counters.p_sec = static_cast<std::uint16_t>(random_.below(requested + 1u));
    counters.io = static_cast<std::uint16_t>(random_.below(65536));
    counters.pio = static_cast<std::uint16_t>(random_.below(65536));
    counters.count = static_cast<std::uint16_t>(random_.below(4));
    return counters;
  }

  void write_if_full() {
    if (log_.size() >= WRITE_CHUNK) write_chunk();
  }

  void write_chunk() {
    if (std::fwrite(log_.bytes().data(), 1, log_.size(), file_) != log_.size()) failed_ = true;
    log_ = LogWriter();
  }

  std::FILE* file_;
  PairSpace pairs_;
  Random random_{0x5EC7042D15C0FFEEu};
  LogWriter log_;
  bool failed_ = false;
};
}  // namespace

std::uint64_t Random::next() {
  std::uint64_t z = (state_ += 0x9E3779B97F4A7C15u);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
  return z ^ (z >> 31);
}

bool write_standard_log(std::FILE* file, std::uint64_t records) {
  MixedLog log(file, STANDARD_PAIRS);
  for (std::uint64_t i = 0; i < records; ++i) log.add_mixed_record();
  return log.finish();
}

namespace {
// A log that opens every pair of `space` once, in a scrambled order, then spends the rest of
// its records on the mix over all of them.
bool write_pairs_log(std::FILE* file, std::uint64_t records, PairSpace space) {
  const std::uint32_t pairs = space.pairs;
  MixedLog log(file, space);
  std::vector<std::uint32_t> order(pairs);
  std::iota(order.begin(), order.end(), 0u);
  Random shuffle(0xA11FA1125u);
  for (std::uint32_t i = pairs; i > 1; --i) std::swap(order[i - 1], order[shuffle.below(i)]);
  std::uint64_t opens = std::min<std::uint64_t>(pairs, records);
  for (std::uint64_t i = 0; i < opens; ++i) log.add_open(HANDLE_OPEN, order[i], log.path_of(log.popular_name()));
  for (std::uint64_t i = opens; i < records; ++i) log.add_mixed_record();
  return log.finish();
}
}  // namespace

bool write_many_pairs_log(std::FILE* file, std::uint64_t records, std::uint32_t pairs) {
  // Processes 0100h upwards, 16 handles each (4 to 19).
  return write_pairs_log(file, records, {pairs, 0x0100, 1, 4, 16});
}

bool write_spread_pairs_log(std::FILE* file, std::uint64_t records, std::uint32_t pairs) {
  return write_pairs_log(file, records, {pairs, 0, 0, 0, 1, true});
}

std::string make_report(std::uint32_t index, std::uint32_t rows) {
  Random random(0xBE9C4000u + index);
  FileTable table;
  // Each report covers its own stretch of the shared names; 7 is prime to 1800, so the
  // rows of one report are distinct.
  std::uint32_t start = index * 337 % REPORT_NAMES;
  for (std::uint32_t row = 0; row < rows; ++row) {
    FileStats& stats = table.entry(table.find_file(pool_name((start + row * 7) % REPORT_NAMES)));
    stats.exec_count = static_cast<std::uint16_t>(random.below(50));
    stats.sr_requested = random.below(40000);
    stats.sr_performed = random.below(stats.sr_requested + 1);
    stats.sw_requested = random.below(20000);
    stats.sw_performed = random.below(stats.sw_requested + 1);
  }
  StringSink text;
  print_report(table, ExcludeList(), text);
  return text.text();
}
