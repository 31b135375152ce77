// The activity log's record codes.
#include "analyzer/log_format.h"

#include <array>

namespace {
// Builds a table indexed by a record's code byte, so that one load gives the layout.
constexpr std::array<Layout, 256> make_layouts() {
  using namespace record_code;
  // Value-initialized entries are 0, which is Layout::invalid, the first enumerator: a code not
  // assigned below stays undefined.
  std::array<Layout, 256> layouts{};
  for (std::uint8_t code : {FCB_OPEN, FCB_CLOSE, FCB_SEQUENTIAL_READ, FCB_SEQUENTIAL_WRITE, FCB_RANDOM_READ,
                            FCB_RANDOM_WRITE, FCB_BLOCK_READ, FCB_BLOCK_WRITE}) {
    layouts[code] = Layout::fcb;
  }
  for (std::uint8_t code : {HANDLE_CREATE, HANDLE_OPEN, CREATE_TEMPORARY, CREATE_NEW}) layouts[code] = Layout::open;
  // A close carries the same counters and Count as a read or write.
  for (std::uint8_t code : {HANDLE_CLOSE, HANDLE_READ, HANDLE_WRITE}) layouts[code] = Layout::transfer;
  layouts[EXECUTE_PROGRAM] = Layout::exec;
  layouts[DUPLICATE_HANDLE] = Layout::dup;
  layouts[FORCE_DUPLICATE_HANDLE] = Layout::dup;
  return layouts;
}

}  // namespace

const std::array<Layout, 256> LAYOUTS = make_layouts();
