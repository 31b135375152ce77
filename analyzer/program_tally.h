// Adding each record to its program, its run, and its program and file.
#pragma once

#include <cstdint>
#include <cstring>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "analyzer/accumulation.h"
#include "analyzer/handle_registry.h"
#include "analyzer/log_format.h"
#include "analyzer/run_tracker.h"
#include "report/program_rows.h"
#include "stats/file_table.h"

// What the record adds to the figures of its program or run: its sectors as the file table
// counts them, its calls and its disk requests.
inline void add_activity(ActivityFigures& figures, const LogRecord& record) {
  const Counters counters = COUNTERS_OF_CODE[record.code];
  const bool reads = counters == Counters::reads || counters == Counters::execution_and_reads;
  const bool writes = counters == Counters::writes;
  figures.sr_requested += reads ? record.r_sec : 0u;
  figures.sr_performed += reads ? record.p_sec : 0u;
  figures.sw_requested += writes ? record.r_sec : 0u;
  figures.sw_performed += writes ? record.p_sec : 0u;
  figures.calls += record.count;
  figures.disk_requests += record.io;
  figures.failed_requests += record.io > record.pio ? record.io - record.pio : 0u;
}

// True for the entry of "unknown", the file of handles whose origin is not in the log: no
// file that a program is known to have used.
inline bool is_unknown(const FileTable& table, FileSlot slot) {
  return std::strcmp(table.slot(slot)->name, "unknown") == 0;
}

// The tally of no view: the file table alone, its handles followed.
struct NoProgramTally {
  void start(RunTracker&, RunId) {}
  void add(const ProgramRun&, const LogRecord&, FileSlot) {}
};

// One entry per program and one per program and file: the program views but the run
// view. Their number does not grow with the log's length.
class ProgramTally {
 public:
  explicit ProgramTally(const FileTable& table) : table_(table) {}
  void start(RunTracker& runs, RunId id);
  void add(const ProgramRun& run, const LogRecord& record, FileSlot slot) {
    ProgramRow& program = activity_.programs[run.program_index];
    add_activity(program.figures, record);
    if (slot == HandleRegistry::NO_FILE) return;
    ProgramFileRow& entry = program_file(run.program_index, slot);
    add_activity(entry.figures, record);
    if (record.layout == Layout::exec) ++entry.exec;
  }
  ProgramActivity take() { return std::move(activity_); }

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
  // The entry of the program and the file. A file is used by one program at a time as a
  // rule: the last program of each slot is looked at first, before the hash table.
  ProgramFileRow& program_file(std::uint32_t program, FileSlot slot) {
    LastUser& last = last_user_[slot];
    if (last.program != program) {
      const std::uint64_t key = std::uint64_t{program} << 16 | slot;
      auto [place, added] = program_files_.try_emplace(key, static_cast<std::uint32_t>(activity_.program_files.size()));
      if (added) {
        ProgramFileRow row;
        row.program = activity_.programs[program].program;
        row.program_index = program;
        row.file = slot;
        activity_.program_files.push_back(row);
        if (!is_unknown(table_, slot)) activity_.programs[program].files.push_back(slot);
      }
      last = {program, place->second};
    }
    return activity_.program_files[last.entry];
  }

  struct LastUser {
    std::uint32_t program = 0xFFFFFFFF;
    std::uint32_t entry = 0;
  };
  const FileTable& table_;
  ProgramActivity activity_;
  std::unordered_map<ProgramKey, std::uint32_t, ProgramKeyHash> program_index_;
  std::unordered_map<std::uint64_t, std::uint32_t> program_files_;
  std::vector<LastUser> last_user_ = std::vector<LastUser>(TABLE_SLOTS);
};

// One entry per run, kept to the end: the run view.
class RunTally {
 public:
  explicit RunTally(const FileTable& table) : table_(table) {}
  void start(RunTracker& runs, RunId id);
  void add(const ProgramRun& run, const LogRecord& record, FileSlot slot) {
    RunRow& row = activity_.runs[run.number - 1];
    add_activity(row.figures, record);
    if (slot == HandleRegistry::NO_FILE || last_run_[slot] == run.number) return;
    last_run_[slot] = run.number;
    if (run_files_.insert(std::uint64_t{run.number} << 16 | slot).second && !is_unknown(table_, slot)) {
      row.files.push_back(slot);
    }
  }
  ProgramActivity take() { return std::move(activity_); }

 private:
  const FileTable& table_;
  ProgramActivity activity_;
  std::unordered_set<std::uint64_t> run_files_;
  std::vector<std::uint32_t> last_run_ = std::vector<std::uint32_t>(TABLE_SLOTS);
};
