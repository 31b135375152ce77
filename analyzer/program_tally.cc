// Adding each record to its program, its run, and its program and file.
#include "analyzer/program_tally.h"

void ProgramTally::start(RunTracker& runs, RunId id) {
  const ProgramRun& run = runs.run(id);
  const ProgramKey key{run.program, run.named_after_psp};
  auto [place, added] = program_index_.try_emplace(key, static_cast<std::uint32_t>(activity_.programs.size()));
  if (added) {
    ProgramRow row;
    row.program = {run.program, run.named_after_psp};
    activity_.programs.push_back(row);
  }
  ++activity_.programs[place->second].runs;
  runs.set_program_index(id, place->second);
}

void RunTally::start(RunTracker& runs, RunId id) {
  const ProgramRun& run = runs.run(id);
  RunRow row;
  row.program = {run.program, run.named_after_psp};
  row.number = run.number;
  row.parent = run.parent_number;
  row.depth = run.depth;
  activity_.runs.push_back(row);
}
