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
#include "run/message_stream.h"

// Reads the records of a log from a byte source through a buffer. Every record is decoded
// from bytes that lie back to back in the buffer, which is compacted and refilled when a
// record crosses its end; only a name longer than the whole buffer is read byte by byte.
class LogReader {
 public:
  // The largest run of fixed fields in a record, a transfer record, must fit the buffer:
  // smaller buffer sizes are taken as this one (small sizes serve the tests of records
  // split across blocks).
  static constexpr std::size_t MIN_BUFFER_SIZE = 16;

  // Each block costs a read, a compaction and a write of the progress text: some 1,500
  // instructions. At 256 KB that is 0.1 instruction per record instead of 0.4 at the
  // 64 KB of other inputs, for 192 KB more memory (one log is read at a time).
  static constexpr std::size_t DEFAULT_BUFFER_SIZE = std::size_t{256} * 1024;

  explicit LogReader(ByteSource& source, std::size_t buffer_size = DEFAULT_BUFFER_SIZE)
      : input_(source, std::max(buffer_size, MIN_BUFFER_SIZE)) {}

  // Reads the next record into `record` and returns its code, or 0 at the end of the log
  // (record unchanged). A record that the log's end cuts short is dropped: 0 is returned,
  // the record is unchanged, ended_inside_record() turns true, and every later call
  // returns 0. An undefined record code stops the program with status 1 and
  // "vek: unknown record type XX, cancelling\n".
  int read_record(LogRecord& record) {
    int code = 0;
    take_record([&](const LogRecord& taken) {
      record = taken;
      code = taken.code;
    });
    return code;
  }

  // The same, but hands the record to `take`, a function of a const LogRecord&, and
  // returns false at the end of the log. upcoming_bytes() is already past the record
  // when `take` runs.
  //
  // Inline, with the record decoded right here when it lies whole in the buffer, as
  // nearly every record does, and `take` called in the branch of its layout: inlined
  // there, the caller's steps see the layout as a constant and skip their own dispatch,
  // and the fields go from the buffer to the steps without a record in between. No call
  // takes the address of the record, so that it can stay in registers.
  template <typename Take>
  VEK_ALWAYS_INLINE bool take_record(Take&& take) {
    while (!decode_buffered(take)) {
      switch (bring_record_into_buffer()) {
        case Next::in_buffer:
          continue;
        case Next::too_long: {
          // Its bytes are taken a few at a time: the count stays what it was until the
          // record is whole.
          const std::uint64_t start = input_.position();
          freeze_count();
          LogRecord long_record = read_long_record();
          if (long_record.code == 0) return false;
          count_frozen_ = false;
          count_other_record(input_.position() - start);
          hand_over(long_record, take);
          return true;
        }
        case Next::end:
          return false;
      }
    }
    return true;
  }

  bool ended_inside_record() const { return ended_inside_record_; }

  // The records handed over so far (a record counts from the moment it is handed over),
  // unsigned 32-bit, wrapping. Not counted one by one: the records of the layouts other
  // than transfer, one in four, are counted with their bytes, and the bytes taken that
  // are not theirs, known from the buffer's position, are transfer records of one size.
  // Two additions per record of another layout instead of one per record, and the loop
  // keeps no count in a register. The sums wrap modulo 2^64 with the position, so that
  // the division is exact.
  std::uint32_t records_taken() const {
    if (count_frozen_) return frozen_count_;
    return other_records_ + static_cast<std::uint32_t>((input_.position() - other_bytes_) / TRANSFER_RECORD_SIZE);
  }

  // The bytes from the start of the next record on, of which at least 32 can always be
  // read, with values of no meaning past the log's end: for a look ahead at the fields of
  // the next records.
  const std::uint8_t* upcoming_bytes() const { return input_.data(); }
  static_assert(BufferedInput::READABLE_PAST_END >= 32);

 private:
  // A stored Count of 0 reads as 1, and so does the Count of a layout that has none.
  template <typename Take>
  VEK_ALWAYS_INLINE static void hand_over(LogRecord& record, Take& take) {
    if (record.count == 0) record.count = 1;
    take(static_cast<const LogRecord&>(record));
  }

  // Decodes the next record and hands it to `take` when it lies whole in the buffer and
  // its code is defined; returns false, having taken nothing, otherwise.
  template <typename Take>
  VEK_ALWAYS_INLINE bool decode_buffered(Take& take) {
    const std::uint8_t* bytes = input_.data();
    const std::size_t available = input_.available();
    // The code byte is read even when nothing is buffered (the buffer's bytes readable
    // past its end make that safe): each layout's test of the size sends that case to the
    // slow path, and the common case saves a test.
    const Layout layout = layout_of(bytes[0]);
    // The handle reads, writes and closes, three records in four, are tested for first:
    // a test that is nearly always right costs less than the jump of the switch.
    if (layout == Layout::transfer) {
      if (available < TRANSFER_RECORD_SIZE) return false;
      LogRecord record;
      decode_transfer(bytes, record);
      input_.skip(TRANSFER_RECORD_SIZE);
      hand_over(record, take);
      return true;
    }
    switch (layout) {
      case Layout::fcb:
        return decode_named<Layout::fcb>(take);
      case Layout::open:
        return decode_named<Layout::open>(take);
      case Layout::exec:
        return decode_named<Layout::exec>(take);
      case Layout::dup: {
        if (available < DUP_RECORD_SIZE) return false;
        LogRecord record;
        decode_dup(bytes, record);
        input_.skip(DUP_RECORD_SIZE);
        count_other_record(DUP_RECORD_SIZE);
        hand_over(record, take);
        return true;
      }
      case Layout::transfer:
      case Layout::invalid:
        break;
    }
    return false;
  }

  // The transfer layout: code, PSP, the one-byte handle, I/O, R-sec, PIO, P-sec, Count;
  // every field of the record is set, the name empty. (Setting each field once instead of
  // clearing the record first saves a tenth of the instructions of the commonest record.)
  static void decode_transfer(const std::uint8_t* bytes, LogRecord& record) {
    record.name = DosName();
    record.code = bytes[0];
    record.layout = Layout::transfer;
    record.psp = word_at(bytes + 1);
    record.handle = bytes[3];
    decode_sector_fields(bytes + 4, record);
    record.count = word_at(bytes + 12);
  }

  // I/O, R-sec, PIO and P-sec, one after the other in the transfer, exec and FCB layouts.
  static void decode_sector_fields(const std::uint8_t* fields, LogRecord& record) {
    record.io = word_at(fields);
    record.r_sec = word_at(fields + 2);
    record.pio = word_at(fields + 4);
    record.p_sec = word_at(fields + 6);
  }

  // The dup layout: code, PSP, the 16-bit handle and a second handle that is not kept.
  static void decode_dup(const std::uint8_t* bytes, LogRecord& record) {
    record.code = bytes[0];
    record.layout = Layout::dup;
    record.psp = word_at(bytes + 1);
    record.handle = word_at(bytes + 3);
  }

  // The fixed fields of a named layout that come before its name, code byte included.
  static constexpr std::size_t fields_before_name(Layout layout) {
    return layout == Layout::open ? 1 + OPEN_FIELDS_SIZE : layout == Layout::exec ? 1 + EXEC_FIELDS_SIZE : 1;
  }

  // The fields of a named layout up to its name from the code byte on. The open layout:
  // code, PSP, the one-byte handle. The exec layout: code, PSP, a byte not kept, I/O,
  // R-sec, PIO, P-sec. The FCB layout: the code alone.
  template <Layout LAYOUT>
  static void decode_fields_before_name(const std::uint8_t* bytes, LogRecord& record) {
    record.code = bytes[0];
    record.layout = LAYOUT;
    if constexpr (LAYOUT == Layout::open) {
      record.psp = word_at(bytes + 1);
      record.handle = bytes[3];
    } else if constexpr (LAYOUT == Layout::exec) {
      record.psp = word_at(bytes + 1);
      decode_sector_fields(bytes + 4, record);
    }
  }

  // The FCB layout after its name: I/O, R-sec, PIO, P-sec and Count.
  static void decode_fcb_fields(const std::uint8_t* fields, LogRecord& record) {
    decode_sector_fields(fields, record);
    record.count = word_at(fields + 8);
  }

  // decode_buffered for a record of a named layout.
  template <Layout LAYOUT, typename Take>
  VEK_ALWAYS_INLINE bool decode_named(Take& take) {
    constexpr std::size_t BEFORE_NAME = fields_before_name(LAYOUT);
    constexpr std::size_t AFTER_NAME = LAYOUT == Layout::fcb ? FCB_FIELDS_SIZE : 0;
    const std::uint8_t* bytes = input_.data();
    const std::size_t available = input_.available();
    if (available < BEFORE_NAME) return false;
    const char* name = reinterpret_cast<const char*>(bytes + BEFORE_NAME);
    const NameScan scan = scan_name(name, reinterpret_cast<const char*>(bytes + available));
    if (scan.end == nullptr) return false;
    const std::size_t size = static_cast<std::size_t>(scan.end - name) + BEFORE_NAME + 1 + AFTER_NAME;
    if (size > available) return false;

    LogRecord record;
    decode_fields_before_name<LAYOUT>(bytes, record);
    if constexpr (AFTER_NAME != 0) decode_fcb_fields(reinterpret_cast<const std::uint8_t*>(scan.end) + 1, record);
    // The 12 bytes at the component lie in the buffer or in the bytes readable past it.
    record.name = DosName::from_readable(scan.component, static_cast<std::size_t>(scan.end - scan.component));
    input_.skip(size);
    count_other_record(size);
    hand_over(record, take);
    return true;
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
  // Reads a name through its zero byte into `name` (empty before), a byte at a time;
  // false when the log ends inside it.
  bool read_long_name(DosName& name);
  // Drops the record that the log's end cut short.
  void cut_short();
  void count_other_record(std::uint64_t size) {
    ++other_records_;
    other_bytes_ += size;
  }
  // Keeps records_taken() where it is while bytes are taken that are no whole record.
  void freeze_count() {
    frozen_count_ = records_taken();
    count_frozen_ = true;
  }

  BufferedInput input_;
  bool ended_inside_record_ = false;
  // The records of the layouts other than transfer and their bytes: see records_taken().
  // The count is 32-bit, as the count of all records, and not 64-bit like the bytes:
  // two additions of one width side by side are made one vector addition by the
  // compiler, which takes several instructions more to gather and store its lanes.
  std::uint32_t other_records_ = 0;
  std::uint64_t other_bytes_ = 0;
  bool count_frozen_ = false;
  std::uint32_t frozen_count_ = 0;
};

// Writes "vek: log ends inside a record, last record ignored\n" when the reader dropped a
// record that the log's end cut short: the log of a machine that was switched off.
void warn_if_cut_short(const LogReader& reader, MessageStream& messages);
