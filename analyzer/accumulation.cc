// Adding a record's sector counts to its file's figures.
#include "analyzer/accumulation.h"

namespace {
constexpr std::array<Counters, 256> make_counters_of_code() {
  using namespace record_code;
  // The braces set every entry to zero, which is Counters::none, so a code that no line below
  // names adds nothing.
  std::array<Counters, 256> counters{};
  counters[EXECUTE_PROGRAM] = Counters::execution_and_reads;
  // Codes index the array directly; with 256 entries each value of a one-byte code has its place.
  for (std::uint8_t code : {HANDLE_READ, FCB_SEQUENTIAL_READ, FCB_RANDOM_READ, FCB_BLOCK_READ}) {
    counters[code] = Counters::reads;
  }
  for (std::uint8_t code :
       {HANDLE_WRITE, FCB_SEQUENTIAL_WRITE, FCB_RANDOM_WRITE, FCB_BLOCK_WRITE, HANDLE_CLOSE, FCB_CLOSE}) {
    counters[code] = Counters::writes;
  }
  return counters;
}
}  // namespace

const std::array<Counters, 256> COUNTERS_OF_CODE = make_counters_of_code();
