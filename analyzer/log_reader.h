// Decoding the activity log, one record per call.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "analyzer/log_format.h"
#include "dos/always_inline.h"
#include "dos/buffered_input.h"
#include "dos/byte_source.h"
#include "dos/name_scan.h"
#include "run/message_stream.h"

// Reads the records of a log from a byte source through a buffer. Every record is decoded
// from bytes that lie back to back in the buffer, which is compacted and refilled when a
// record crosses its end; only a name longer than the whole buffer is read byte by byte.
//
// A record that the log's end cuts short is dropped: the reader reports the end of the log
// instead, ended_inside_record() turns true, and it stays at the end. An undefined record
// code stops the program with status 1 and "vek: unknown record type XX, cancelling\n".
class LogReader {
 public:
  // The largest run of fixed fields in a record must fit the buffer: smaller buffer sizes
  // are taken as this one (small sizes serve the tests of records split across blocks).
  static constexpr std::size_t MIN_BUFFER_SIZE = 16;
  static_assert(MIN_BUFFER_SIZE >= LARGEST_FIXED_RUN);

  // Each block costs a read, a compaction and a write of the progress text: some 1,500
  // instructions. At 256 KB that is 0.1 instruction per record instead of 0.4 at the
  // 64 KB of other inputs, for 192 KB more memory (one log is read at a time).
  static constexpr std::size_t DEFAULT_BUFFER_SIZE = std::size_t{256} * 1024;

  explicit LogReader(ByteSource& source, std::size_t buffer_size = DEFAULT_BUFFER_SIZE)
      : input_(source, std::max(buffer_size, MIN_BUFFER_SIZE)) {}

  // Reads the next record into `record` and returns its code, or 0 at the end of the log
  // (record unchanged).
  int read_record(LogRecord& record) {
    int code = 0;
    take_record([&](const LogRecord& taken) {
      record = taken;
      code = taken.code;
    });
    return code;
  }

  // The same, but hands the record to `take`, a function of a const LogRecord&, and
  // returns false at the end of the log.
  template <typename Take>
  VEK_ALWAYS_INLINE bool take_record(Take&& take) {
    const std::uint8_t* next = take_buffered<false>(input_.data(), input_.data() + input_.available(), take);
    if (next != nullptr) {
      input_.skip(static_cast<std::size_t>(next - input_.data()));
      return true;
    }
    return take_record_slowly(take);
  }

  // Hands every record from the next one on that lies whole in the buffer to `take`,
  // with room after it; stops before the first record that does not (read it with
  // take_record, which reads the next block). Reads nothing from the source.
  //
  // Inline, with the record decoded and `take` called right here in the branch of its
  // layout: inlined there, the caller's steps see the layout as a constant, and the
  // fields go from the buffer to the steps without a record in memory between. The
  // position in the buffer is a local, kept in a register; no call takes its address or
  // the record's.
  template <typename Take>
  VEK_ALWAYS_INLINE void take_buffered_records(Take&& take) {
    const NoFetch no_fetch;
    take_stretch<false>(take, no_fetch);
  }

  // The same, with a scout that walks RECORDS_AHEAD records ahead of the records taken
  // and hands `fetch` the pair key of each open and transfer record it passes, so that
  // the registry's place of the pair can be fetched from memory before the record gets
  // there. The scout finds where each record starts as the reader does (by the code's
  // layout, and for a name its zero byte), and stops where it cannot tell within the
  // buffer; the records after it are then taken without.
  template <typename Take, typename Fetch>
  VEK_ALWAYS_INLINE void take_buffered_records_fetching_ahead(Take&& take, Fetch&& fetch) {
    take_stretch<true>(take, fetch);
  }

  bool ended_inside_record() const { return ended_inside_record_; }

 private:
  // The bytes that take_buffered_records knows to lie in the buffer from a record on, which
  // it decodes without counting them: a record whose name ends in the first step of the
  // name scan (12 bytes at most before the name, 10 after it).
  static constexpr std::size_t WHOLE_RECORD_ROOM =
      named_layouts_most(true) + NAME_SCAN_STEP + named_layouts_most(false);

  struct NoFetch {
    void operator()(PairKey) const {}
  };

  // take_buffered_records, with the scout when SCOUT.
  template <bool SCOUT, typename Take, typename Fetch>
  VEK_ALWAYS_INLINE void take_stretch(Take& take, Fetch& fetch) {
    if (input_.available() < WHOLE_RECORD_ROOM) return;
    const std::uint8_t* at = input_.data();
    const std::uint8_t* const end = at + input_.available();
    const std::uint8_t* const last = end - WHOLE_RECORD_ROOM;
    const std::uint8_t* ahead = at;
    if constexpr (SCOUT) {
      for (std::size_t record = 0; record < RECORDS_AHEAD; ++record) {
        ahead = scout_record(ahead, end, fetch);
        if (ahead == nullptr) break;
      }
    }
    while (at <= last) {
      if constexpr (SCOUT) {
        if (ahead != nullptr) ahead = scout_record(ahead, end, fetch);
      }
      const std::uint8_t* next = take_buffered<true>(at, end, take);
      if (next == nullptr) break;
      at = next;
    }
    input_.skip(static_cast<std::size_t>(at - input_.data()));
  }

  // How far the scout of take_buffered_records_fetching_ahead walks ahead. A place that no
  // cache holds takes some hundred nanoseconds to come, the time of several records: on
  // the log of a million pairs, 8 records ahead took 1.2 times the time of 32, 16 took
  // 1.04 times, and 24 to 48 the same.
  static constexpr std::size_t RECORDS_AHEAD = 32;

  // The scout's step: hands `fetch` the key of the record at `record` if it is an open or
  // transfer record, and returns where the next record starts, or null where that is not
  // known from the bytes before `end` (a name that runs on past it, an undefined code).
  template <typename Fetch>
  VEK_ALWAYS_INLINE static const std::uint8_t* scout_record(const std::uint8_t* record, const std::uint8_t* end,
                                                            Fetch& fetch) {
    // This much room holds the four bytes read for a key and the fixed bytes before the
    // name or of the whole record, of every layout.
    static_assert([] {
      for (const auto& [code, layout] : RECORD_CODES) {
        if (layout_size(layout).before_name > LARGEST_FIXED_RUN) return false;
      }
      return LARGEST_FIXED_RUN >= sizeof(PairKey);
    }());
    if (static_cast<std::size_t>(end - record) < LARGEST_FIXED_RUN) return nullptr;
    if (is_transfer_code(record[0])) {
      fetch(pair_key_at(record));
      return record + record_offset::TRANSFER_RECORD_SIZE;
    }
    const Layout layout = LAYOUTS[record[0]];
    if (layout == Layout::open) fetch(pair_key_at(record));
    const LayoutSize size = layout_size(layout);
    if (!size.named) return size.before_name == 0 ? nullptr : record + size.before_name;
    const std::uint8_t* name = record + size.before_name;
    const void* zero = std::memchr(name, 0, static_cast<std::size_t>(end - name));
    if (zero == nullptr) return nullptr;
    const std::uint8_t* next = static_cast<const std::uint8_t*>(zero) + 1 + size.after_name;
    return next <= end ? next : nullptr;
  }

  // Decodes the record at `at` and hands it to `take` when it lies whole before `end` and
  // its code is defined; returns where the next record starts, or null, having taken
  // nothing, otherwise. With ROOM, the caller knows WHOLE_RECORD_ROOM bytes to lie before
  // `end`: the records without a name are not measured again. The bytes from `at` to 32
  // past `end` must be readable.
  template <bool ROOM, typename Take>
  VEK_ALWAYS_INLINE static const std::uint8_t* take_buffered(const std::uint8_t* at, const std::uint8_t* end,
                                                             Take& take) {
    // The code byte is read even when nothing is buffered (the bytes readable past the
    // end make that safe): each layout's test of the size sends that case to the slow
    // path, and the common case saves a test. The handle reads, writes and closes, three
    // records in four, are tested for first: a test that is nearly always right costs
    // less than the jump of the switch.
    if (is_transfer_code(at[0])) [[likely]] {
      return take_fixed<Layout::transfer, ROOM>(at, end, take);
    }
    // Then the opens and creates, more than half of the others (0.5 instructions per
    // record of a log, 1%, against the switch alone).
    const Layout layout = LAYOUTS[at[0]];
    if (layout == Layout::open) return take_named<Layout::open, ROOM>(at, end, take);
    switch (layout) {
      case Layout::fcb:
        return take_named<Layout::fcb, ROOM>(at, end, take);
      case Layout::exec:
        return take_named<Layout::exec, ROOM>(at, end, take);
      case Layout::dup:
        return take_fixed<Layout::dup, ROOM>(at, end, take);
      case Layout::transfer:
      case Layout::open:
      case Layout::invalid:
        break;
    }
    return nullptr;
  }

  // take_buffered for a layout without a name.
  template <Layout LAYOUT, bool ROOM, typename Take>
  VEK_ALWAYS_INLINE static const std::uint8_t* take_fixed(const std::uint8_t* at, const std::uint8_t* end, Take& take) {
    constexpr std::size_t SIZE = layout_size(LAYOUT).before_name;
    if (!ROOM && static_cast<std::size_t>(end - at) < SIZE) return nullptr;
    LogRecord record;
    decode_fields_before_name<LAYOUT>(at, record);
    return hand_over(record, at + SIZE, take);
  }

  // take_buffered for a layout with a name.
  template <Layout LAYOUT, bool ROOM, typename Take>
  VEK_ALWAYS_INLINE static const std::uint8_t* take_named(const std::uint8_t* at, const std::uint8_t* end, Take& take) {
    constexpr LayoutSize SIZE = layout_size(LAYOUT);
    if (!ROOM && static_cast<std::size_t>(end - at) < SIZE.before_name) return nullptr;
    const char* name = reinterpret_cast<const char*>(at + SIZE.before_name);
    // With ROOM, the name's first scan step lies before `end`.
    static_assert(WHOLE_RECORD_ROOM >= layout_size(LAYOUT).before_name + NAME_SCAN_STEP);
    const NameScan scan = scan_name<ROOM>(name, reinterpret_cast<const char*>(end));
    if (scan.end == nullptr) return nullptr;
    const std::uint8_t* after_name = reinterpret_cast<const std::uint8_t*>(scan.end) + 1;
    if (static_cast<std::size_t>(end - after_name) < SIZE.after_name) return nullptr;
    LogRecord record;
    decode_fields_before_name<LAYOUT>(at, record);
    decode_fields_after_name<LAYOUT>(after_name, record);
    // The 12 bytes at the component lie in the buffer or in the bytes readable past it.
    record.name = DosName::from_readable(scan.component, static_cast<std::size_t>(scan.end - scan.component));
    return hand_over(record, after_name + SIZE.after_name, take);
  }

  // A stored Count of 0 reads as 1, and so does the Count of a layout that has none.
  template <typename Take>
  VEK_ALWAYS_INLINE static const std::uint8_t* hand_over(LogRecord& record, const std::uint8_t* next, Take& take) {
    if (record.count == 0) record.count = 1;
    take(static_cast<const LogRecord&>(record));
    return next;
  }

  // take_record for a record that does not lie whole in the buffer, or whose code is
  // undefined.
  template <typename Take>
  bool take_record_slowly(Take& take) {
    for (;;) {
      switch (bring_record_into_buffer()) {
        case Next::in_buffer: {
          const std::uint8_t* next = take_buffered<false>(input_.data(), input_.data() + input_.available(), take);
          if (next == nullptr) continue;
          input_.skip(static_cast<std::size_t>(next - input_.data()));
          return true;
        }
        case Next::too_long: {
          LogRecord long_record = read_long_record();
          if (long_record.code == 0) return false;
          if (long_record.count == 0) long_record.count = 1;
          take(static_cast<const LogRecord&>(long_record));
          return true;
        }
        case Next::end:
          return false;
      }
    }
  }

  enum class Next : std::uint8_t { in_buffer, too_long, end };
  // For a record that does not lie whole in the buffer: brings it in back to back and
  // returns in_buffer, or too_long when its name with the fields after it does not fit
  // the buffer, or end at the end of the log (a record cut short is dropped there). An
  // undefined code stops the program.
  Next bring_record_into_buffer();
  // Reads the record whose name is too long for the buffer; a record with code 0 when the
  // log ends inside it.
  LogRecord read_long_record();
  // Drops the record that the log's end cut short.
  void cut_short();

  BufferedInput input_;
  bool ended_inside_record_ = false;
};

// Writes "vek: log ends inside a record, last record ignored\n" when the reader dropped a
// record that the log's end cut short: the log of a machine that was switched off.
void warn_if_cut_short(const LogReader& reader, MessageStream& messages);
