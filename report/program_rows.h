// The figures of programs and their runs, as the program views show them.
#pragma once

#include <cstdint>
#include <vector>

#include "dos/dos_name.h"

// What `--by` breaks the log's figures down by: files (the DOS table), programs, runs of
// programs, or programs and the files they used.
enum class ViewBy { file, program, run, program_file };

// The sums of the records charged to a program, a run, or a program and a file, in 64
// bits: the sectors by the file table's rules (an exec's load read, a close's written),
// the calls (each record's Count, a missing one read as 1), the BIOS requests the monitor
// counted (I/O), and of those the requests that moved no sector (I/O minus PIO, where
// PIO is not larger).
struct ActivityFigures {
  std::uint64_t sr_requested = 0;
  std::uint64_t sr_performed = 0;
  std::uint64_t sw_requested = 0;
  std::uint64_t sw_performed = 0;
  std::uint64_t calls = 0;
  std::uint64_t disk_requests = 0;
  std::uint64_t failed_requests = 0;

  ActivityFigures& operator+=(const ActivityFigures& other) {
    sr_requested += other.sr_requested;
    sr_performed += other.sr_performed;
    sw_requested += other.sw_requested;
    sw_performed += other.sw_performed;
    calls += other.calls;
    disk_requests += other.disk_requests;
    failed_requests += other.failed_requests;
    return *this;
  }
  bool operator==(const ActivityFigures&) const = default;
};

// A program as the views name it: the name of its exec records as the file table keys
// it, or for a root run found by its PSP "PSP 0A4E", which is the program's own text and
// printed as it stands.
struct ProgramName {
  DosName name;
  bool named_after_psp = false;
  bool operator==(const ProgramName&) const = default;
};

// The files a row's records were charged to, as slots of the file table, each once, in
// the order first charged; "unknown" is not among them.
using FileSlots = std::vector<std::uint16_t>;

struct ProgramRow {
  ProgramName program;
  std::uint64_t runs = 0;
  FileSlots files;
  ActivityFigures figures;
};

struct RunRow {
  ProgramName program;
  std::uint32_t number = 0;  // in start order, from 1
  std::uint32_t parent = 0;  // the number of the run that started it; 0 for a root
  std::uint32_t depth = 0;   // 0 for a root
  FileSlots files;
  ActivityFigures figures;  // its own records only, not its children's
};

struct ProgramFileRow {
  ProgramName program;
  std::uint32_t program_index = 0;  // of the program in the program rows
  std::uint16_t file = 0;           // the file's slot in the file table
  std::uint64_t exec = 0;           // the file's executions in the program's runs
  ActivityFigures figures;
};

// What a log gave the program views: the rows of the view asked for.
struct ProgramActivity {
  std::vector<ProgramRow> programs;           // by program and by program and file
  std::vector<ProgramFileRow> program_files;  // by program and by program and file
  std::vector<RunRow> runs;                   // by run, in start order
};
