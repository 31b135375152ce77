// Adding each record to its program, its run, and its program and file.
#include "analyzer/program_tally.h"

#include <algorithm>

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

std::uint32_t ProgramTally::program_file(std::uint32_t program, FileSlot slot) {
  if (!file_rows_) {
    // By program only which files each program used: a bit per slot of the table.
    if (file_bits_.size() <= program) file_bits_.resize(activity_.programs.size());
    std::vector<std::uint64_t>& bits = file_bits_[program];
    if (bits.empty()) bits.resize((TABLE_SLOTS + 63) / 64);
    std::uint64_t& word = bits[slot / 64];
    const std::uint64_t bit = std::uint64_t{1} << (slot % 64);
    if ((word & bit) == 0) {
      word |= bit;
      if (!is_unknown(table_, slot)) activity_.programs[program].files.push_back(slot);
    }
    return 0;
  }
  const std::uint64_t key = std::uint64_t{program} << 16 | slot;
  const auto place_of = [&](std::uint64_t wanted) {
    const std::size_t mask = places_.size() - 1;
    std::size_t place = static_cast<std::size_t>((wanted * 0x9E3779B97F4A7C15u) >> 20) & mask;
    while (places_[place].entry != 0 && places_[place].key != wanted) place = (place + 1) & mask;
    return place;
  };
  std::size_t place = place_of(key);
  if (places_[place].entry != 0) return places_[place].entry - 1;
  // A new entry; the places grow to twice their number before they are half full.
  if (2 * (std::size_t{known_files_} + 1) > places_.size()) {
    std::vector<Place> old(2 * places_.size());
    old.swap(places_);
    for (const Place& moved : old) {
      if (moved.entry != 0) places_[place_of(moved.key)] = moved;
    }
    place = place_of(key);
  }
  const auto index = static_cast<std::uint32_t>(activity_.program_files.size());
  ProgramFileRow row;
  row.program = activity_.programs[program].program;
  row.program_index = program;
  row.file = slot;
  activity_.program_files.push_back(row);
  if (!is_unknown(table_, slot)) activity_.programs[program].files.push_back(slot);
  places_[place] = {key, index + 1};
  ++known_files_;
  return index;
}

ProgramActivity ProgramTally::take() {
  for (const ProgramFileRow& entry : activity_.program_files) {
    activity_.programs[entry.program_index].figures += entry.figures;
  }
  return std::move(activity_);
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

void RunTally::add_file(RunRow& row, FileSlot slot) {
  if (std::find(row.files.begin(), row.files.end(), slot) != row.files.end()) return;
  // Whether the slot is "unknown"'s, found once per slot.
  if (unknown_[slot] == Unknown::not_looked_at) unknown_[slot] = is_unknown(table_, slot) ? Unknown::yes : Unknown::no;
  if (unknown_[slot] == Unknown::yes) return;
  // Room for the few files of most runs at once, not one allocation after another.
  if (row.files.empty()) row.files.reserve(FILES_AT_FIRST);
  row.files.push_back(slot);
}
