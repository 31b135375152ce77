// Adding each record to its program, its run, and its program and file.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "analyzer/accumulation.h"
#include "analyzer/handle_registry.h"
#include "analyzer/log_format.h"
#include "analyzer/run_tracker.h"
#include "dos/always_inline.h"
#include "report/program_rows.h"
#include "stats/file_table.h"

namespace program_tally_detail {
// Per record code, where in ActivityFigures its sectors go, requested and performed, and
// whether it adds them at all (1 or 0): a multiplication instead of a test, whose outcome
// follows no pattern in a log.
struct SectorSums {
  std::uint8_t requested;
  std::uint8_t performed;
  std::uint8_t adds;
};
inline constexpr std::array<SectorSums, 256> SECTOR_SUMS = [] {
  std::array<SectorSums, 256> sums{};
  for (std::size_t code = 0; code < sums.size(); ++code) {
    const Counters counters = COUNTERS_OF_CODE[code];
    const bool writes = counters == Counters::writes;
    sums[code] = {static_cast<std::uint8_t>(writes ? offsetof(ActivityFigures, sw_requested)
                                                   : offsetof(ActivityFigures, sr_requested)),
                  static_cast<std::uint8_t>(writes ? offsetof(ActivityFigures, sw_performed)
                                                   : offsetof(ActivityFigures, sr_performed)),
                  static_cast<std::uint8_t>(counters == Counters::none ? 0 : 1)};
  }
  return sums;
}();

VEK_ALWAYS_INLINE void add_at(ActivityFigures& figures, std::uint8_t offset, std::uint64_t amount) {
  unsigned char* const sum = reinterpret_cast<unsigned char*>(&figures) + offset;
  std::uint64_t value;
  std::memcpy(&value, sum, sizeof value);
  value += amount;
  std::memcpy(sum, &value, sizeof value);
}
}  // namespace program_tally_detail

// What the record adds to the figures of its program or run: its sectors as the file table
// counts them, its calls and its disk requests.
VEK_ALWAYS_INLINE void add_activity(ActivityFigures& figures, const LogRecord& record) {
  using namespace program_tally_detail;
  const SectorSums& sums = SECTOR_SUMS[record.code];
  add_at(figures, sums.requested, std::uint64_t{record.r_sec} * sums.adds);
  add_at(figures, sums.performed, std::uint64_t{record.p_sec} * sums.adds);
  figures.calls += record.count;
  figures.disk_requests += record.io;
  figures.failed_requests += record.io > record.pio ? record.io - record.pio : 0u;
}

// True for the entry of "unknown", the file of handles whose origin is not in the log: no
// file that a program is known to have used.
inline bool is_unknown(const FileTable& table, FileSlot slot) {
  return std::strcmp(table.slot(slot)->name, "unknown") == 0;
}

// Where a record was charged: the file's slot (HandleRegistry::NO_FILE for none), and the
// key of what led to it, the same for the records of one handle or one FCB file: the pair
// keyed process first (below 2^24), or FCB_KEY plus the slot.
struct Charge {
  FileSlot slot;
  std::uint32_t key;
};
inline constexpr std::uint32_t FCB_KEY = std::uint32_t{1} << 24;

// The entry that the records of a key were last charged to, per run: most records of a
// program go to a handle or a file its run used just before, and one look here saves the
// search of the run's or the program's files. Direct-mapped, a fixed 1 MB.
class ChargeCache {
 public:
  struct Line {
    std::uint32_t key = 0xFFFFFFFF;
    std::uint32_t run = 0;  // the run's number
    std::uint32_t entry = 0;
    FileSlot slot = 0;
  };

  // The line of the key; it holds the entry when it names this run and slot.
  Line& line(std::uint32_t key) { return lines_[(key * 0x9E3779B1u) >> (32 - LINE_BITS)]; }
  static bool holds(const Line& line, std::uint32_t key, std::uint32_t run, FileSlot slot) {
    return line.key == key && line.run == run && line.slot == slot;
  }

 private:
  static constexpr unsigned LINE_BITS = 16;
  std::vector<Line> lines_ = std::vector<Line>(std::size_t{1} << LINE_BITS);
};

// The tally of no view: the file table alone, its handles followed.
struct NoProgramTally {
  void start(RunTracker&, RunId) {}
  void add(const ProgramRun&, const LogRecord&, Charge) {}
};

// One entry per program, and for the view by program and file one per program and file:
// the program views but the run view. Their number does not grow with the log's length.
// By program and file, a record goes to its program and file's entry alone, or to its
// program's own where it has no file, and the programs' figures are summed from them at
// the end; by program, to its program, and of the files only which ones each program used.
class ProgramTally {
 public:
  ProgramTally(const FileTable& table, ViewBy by) : table_(table), file_rows_(by == ViewBy::program_file) {}
  void start(RunTracker& runs, RunId id);
  VEK_ALWAYS_INLINE void add(const ProgramRun& run, const LogRecord& record, Charge charge) {
    if (charge.slot == HandleRegistry::NO_FILE) {
      add_activity(activity_.programs[run.program_index].figures, record);
      return;
    }
    ChargeCache::Line& line = cache_.line(charge.key);
    if (!ChargeCache::holds(line, charge.key, run.number, charge.slot)) {
      line = {charge.key, run.number, program_file(run.program_index, charge.slot), charge.slot};
    }
    if (!file_rows_) {
      add_activity(activity_.programs[run.program_index].figures, record);
      return;
    }
    ProgramFileRow& entry = activity_.program_files[line.entry];
    add_activity(entry.figures, record);
    entry.exec += record.layout == Layout::exec ? 1u : 0u;
  }
  // The activity, the programs' figures summed from their files'.
  ProgramActivity take();

 private:
  struct ProgramKey {
    DosName name;
    bool named_after_psp;
    bool operator==(const ProgramKey&) const = default;
  };
  struct ProgramKeyHash {
    std::size_t operator()(const ProgramKey& key) const {
      return std::hash<std::uint64_t>{}(key.name.head * 31 + key.name.tail * 7 + key.named_after_psp);
    }
  };
  // The entry of the program and the file, made at its first record (by program, only that
  // the program used the file is noted, and 0 returned).
  std::uint32_t program_file(std::uint32_t program, FileSlot slot);

  const FileTable& table_;
  bool file_rows_;
  std::uint32_t known_files_ = 0;  // the places in use
  ProgramActivity activity_;
  ChargeCache cache_;
  std::unordered_map<ProgramKey, std::uint32_t, ProgramKeyHash> program_index_;
  // The entries by program x 65,536 + slot: open addressing, linear probing, a power of two
  // of places at most half full; a place holds its key and the entry's index + 1, 0 when
  // free, side by side, so that a look costs one line of the caches.
  struct Place {
    std::uint64_t key = 0;
    std::uint32_t entry = 0;
  };
  std::vector<Place> places_ = std::vector<Place>(1024);
  // By program: per program a bit per slot of the table, set for the files it used.
  std::vector<std::vector<std::uint64_t>> file_bits_;
};

// One entry per run, kept to the end: the run view.
class RunTally {
 public:
  RunTally(const FileTable& table, ViewBy) : table_(table) {}
  void start(RunTracker& runs, RunId id);
  VEK_ALWAYS_INLINE void add(const ProgramRun& run, const LogRecord& record, Charge charge) {
    RunRow& row = activity_.runs[run.number - 1];
    add_activity(row.figures, record);
    if (charge.slot == HandleRegistry::NO_FILE) return;
    ChargeCache::Line& line = cache_.line(charge.key);
    if (ChargeCache::holds(line, charge.key, run.number, charge.slot)) return;
    line = {charge.key, run.number, 0, charge.slot};
    add_file(row, charge.slot);
  }
  ProgramActivity take() { return std::move(activity_); }

 private:
  // Adds the slot to the run's files unless they hold it, or it is "unknown".
  void add_file(RunRow& row, FileSlot slot);

  static constexpr std::size_t FILES_AT_FIRST = 8;
  enum class Unknown : std::uint8_t { not_looked_at, no, yes };

  const FileTable& table_;
  ProgramActivity activity_;
  ChargeCache cache_;
  std::vector<Unknown> unknown_ = std::vector<Unknown>(TABLE_SLOTS);
};
