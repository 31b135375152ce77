// The plain record walker: the floor that the analysis's time per record is held against.
//
// usage: record_walker LOG
// Reads the log with the product's block reader and walks its records: decodes each
// record's code, skips its fixed fields and its name (found by the product's name scan),
// and adds up one field, the R-sec of the transfer records. Nothing else: no registry, no
// table, no progress. Prints the records and the sum, so that none of it is left out.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>

#include "analyzer/log_format.h"
#include "analyzer/log_reader.h"
#include "dos/buffered_input.h"
#include "dos/byte_source.h"
#include "dos/dos_name.h"
#include "dos/name_scan.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: record_walker LOG\n");
    return 2;
  }
  std::unique_ptr<FileSource> file = FileSource::open(argv[1]);
  if (file == nullptr) {
    std::fprintf(stderr, "record_walker: can't open %s\n", argv[1]);
    return 1;
  }
  BufferedInput input(*file, LogReader::DEFAULT_BUFFER_SIZE);
  std::uint64_t records = 0;
  std::uint64_t sum = 0;
  while (input.fill(LARGEST_FIXED_RUN) || input.available() != 0) {
    const std::uint8_t* record = input.data();
    const Layout layout = LAYOUTS[record[0]];
    const LayoutSize fixed = layout_size(layout);
    if (layout == Layout::invalid || input.available() < fixed.before_name) break;
    std::size_t size = fixed.before_name;
    if (fixed.named) {
      const char* name = reinterpret_cast<const char*>(record + fixed.before_name);
      const char* limit = reinterpret_cast<const char*>(record + input.available());
      const NameScan scan = scan_name(name, limit);
      if (scan.end == nullptr) {
        // A name that crosses the end of the block: the block is refilled behind it.
        if (input.available() == input.capacity() || !input.fill(input.available() + 1)) break;
        continue;
      }
      size = static_cast<std::size_t>(scan.end - name) + fixed.before_name + 1 + fixed.after_name;
      if (!input.fill(size)) break;
    }
    if (layout == Layout::transfer) sum += word_at(record + record_offset::TRANSFER_COUNTERS + record_offset::R_SEC);
    input.skip(size);
    ++records;
  }
  std::printf("%llu records, R-sec of the transfers %llu\n", static_cast<unsigned long long>(records),
              static_cast<unsigned long long>(sum));
  return 0;
}
