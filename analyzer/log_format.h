// The activity log's records: their codes, their layouts, and the decoding of each.
//
// A log is records back to back, with no header, trailer or padding. Each record starts
// with a one-byte code, the number of the DOS function called (AH of INT 21h); the code
// alone decides the layout that follows. Numbers are 16-bit, low byte first; a name is a
// run of non-zero bytes ended by one zero byte, of any length. Offsets from the code
// byte, n the length of the name:
//
//   FCB       12 + n  code, name\0, I/O, R-sec, PIO, P-sec, Count
//   open       5 + n  code, PSP, Hndl (1 byte), name\0
//   transfer  14      code, PSP, Hndl (1 byte), I/O, R-sec, PIO, P-sec, Count
//   exec      13 + n  code, PSP, 1 byte not kept, I/O, R-sec, PIO, P-sec, name\0
//   dup        7      code, PSP, Hndl (2 bytes), second handle (2 bytes): the new
//                     handle, AX from DOS for 45h, CX for 46h
//
// This header is the one place that knows an offset or a size of a record; the monitor's
// records.inc says the same for the program that writes the log, and a test holds the two
// side by side.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>

#include "dos/always_inline.h"
#include "dos/dos_name.h"

namespace record_code {
inline constexpr std::uint8_t FCB_OPEN = 0x0F;
inline constexpr std::uint8_t FCB_CLOSE = 0x10;
inline constexpr std::uint8_t FCB_SEQUENTIAL_READ = 0x14;
inline constexpr std::uint8_t FCB_SEQUENTIAL_WRITE = 0x15;
inline constexpr std::uint8_t FCB_RANDOM_READ = 0x21;
inline constexpr std::uint8_t FCB_RANDOM_WRITE = 0x22;
inline constexpr std::uint8_t FCB_BLOCK_READ = 0x27;
inline constexpr std::uint8_t FCB_BLOCK_WRITE = 0x28;
inline constexpr std::uint8_t HANDLE_CREATE = 0x3C;
inline constexpr std::uint8_t HANDLE_OPEN = 0x3D;
inline constexpr std::uint8_t HANDLE_CLOSE = 0x3E;
inline constexpr std::uint8_t HANDLE_READ = 0x3F;
inline constexpr std::uint8_t HANDLE_WRITE = 0x40;
inline constexpr std::uint8_t DUPLICATE_HANDLE = 0x45;
inline constexpr std::uint8_t FORCE_DUPLICATE_HANDLE = 0x46;
inline constexpr std::uint8_t EXECUTE_PROGRAM = 0x4B;
inline constexpr std::uint8_t CREATE_TEMPORARY = 0x5A;
inline constexpr std::uint8_t CREATE_NEW = 0x5B;
}  // namespace record_code

enum class Layout : std::uint8_t { invalid, fcb, open, transfer, exec, dup };

// Every defined record code with its layout.
inline constexpr std::pair<std::uint8_t, Layout> RECORD_CODES[] = {
    {record_code::FCB_OPEN, Layout::fcb},
    {record_code::FCB_CLOSE, Layout::fcb},
    {record_code::FCB_SEQUENTIAL_READ, Layout::fcb},
    {record_code::FCB_SEQUENTIAL_WRITE, Layout::fcb},
    {record_code::FCB_RANDOM_READ, Layout::fcb},
    {record_code::FCB_RANDOM_WRITE, Layout::fcb},
    {record_code::FCB_BLOCK_READ, Layout::fcb},
    {record_code::FCB_BLOCK_WRITE, Layout::fcb},
    {record_code::HANDLE_CREATE, Layout::open},
    {record_code::HANDLE_OPEN, Layout::open},
    {record_code::HANDLE_CLOSE, Layout::transfer},
    {record_code::HANDLE_READ, Layout::transfer},
    {record_code::HANDLE_WRITE, Layout::transfer},
    {record_code::DUPLICATE_HANDLE, Layout::dup},
    {record_code::FORCE_DUPLICATE_HANDLE, Layout::dup},
    {record_code::EXECUTE_PROGRAM, Layout::exec},
    {record_code::CREATE_TEMPORARY, Layout::open},
    {record_code::CREATE_NEW, Layout::open},
};

// The layout of each record code; Layout::invalid for the 238 undefined codes.
inline constexpr std::array<Layout, 256> LAYOUTS = [] {
  std::array<Layout, 256> layouts{};
  for (const auto& [code, layout] : RECORD_CODES) layouts[code] = layout;
  return layouts;
}();

// The transfer layout's codes are the three from HANDLE_CLOSE on, and no others: a record
// is told to be one by a subtraction and a comparison of its code, without the load from
// LAYOUTS on which the rest of the record waits (1.9% of the instructions and 2.6% of the
// time per record of the benchmark's standard log, against LAYOUTS[code] == transfer).
inline constexpr std::uint8_t FIRST_TRANSFER_CODE = record_code::HANDLE_CLOSE;
inline constexpr std::uint8_t TRANSFER_CODES = 3;
constexpr bool is_transfer_code(std::uint8_t code) {
  return static_cast<std::uint8_t>(code - FIRST_TRANSFER_CODE) < TRANSFER_CODES;
}
static_assert(
    [] {
      for (unsigned code = 0; code < 256; ++code) {
        if (is_transfer_code(static_cast<std::uint8_t>(code)) != (LAYOUTS[code] == Layout::transfer)) return false;
      }
      return true;
    }(),
    "the transfer codes are the TRANSFER_CODES from FIRST_TRANSFER_CODE on");

// Offsets from the code byte, and the sizes of the records without a name.
namespace record_offset {
// I/O, R-sec, PIO and P-sec, in this order in the FCB, transfer and exec layouts, and the
// Count after them in the first two.
inline constexpr std::size_t IO = 0;
inline constexpr std::size_t R_SEC = 2;
inline constexpr std::size_t PIO = 4;
inline constexpr std::size_t P_SEC = 6;
inline constexpr std::size_t COUNT = 8;
inline constexpr std::size_t COUNTERS_SIZE = 8;  // the four before the Count

inline constexpr std::size_t FCB_NAME = 1;
inline constexpr std::size_t FCB_FIELDS_SIZE = 10;  // the counters and the Count, after the name's zero byte

inline constexpr std::size_t OPEN_PSP = 1;
inline constexpr std::size_t OPEN_HANDLE = 3;
inline constexpr std::size_t OPEN_NAME = 4;

inline constexpr std::size_t TRANSFER_PSP = 1;
inline constexpr std::size_t TRANSFER_HANDLE = 3;
inline constexpr std::size_t TRANSFER_COUNTERS = 4;
inline constexpr std::size_t TRANSFER_RECORD_SIZE = 14;

inline constexpr std::size_t EXEC_PSP = 1;
inline constexpr std::size_t EXEC_UNUSED = 3;
inline constexpr std::size_t EXEC_COUNTERS = 4;
inline constexpr std::size_t EXEC_NAME = 12;

inline constexpr std::size_t DUP_PSP = 1;
inline constexpr std::size_t DUP_HANDLE = 3;
inline constexpr std::size_t DUP_SECOND_HANDLE = 5;
inline constexpr std::size_t DUP_RECORD_SIZE = 7;
}  // namespace record_offset

// The fixed bytes of a layout: those from the code byte up to the name (the whole record
// for a layout without a name) and those after the name's zero byte.
struct LayoutSize {
  bool named;
  std::size_t before_name;
  std::size_t after_name;
};

constexpr LayoutSize layout_size(Layout layout) {
  using namespace record_offset;
  switch (layout) {
    case Layout::fcb:
      return {true, FCB_NAME, FCB_FIELDS_SIZE};
    case Layout::open:
      return {true, OPEN_NAME, 0};
    case Layout::transfer:
      return {false, TRANSFER_RECORD_SIZE, 0};
    case Layout::exec:
      return {true, EXEC_NAME, 0};
    case Layout::dup:
      return {false, DUP_RECORD_SIZE, 0};
    case Layout::invalid:
      break;
  }
  return {false, 0, 0};
}

// The most fixed bytes that a layout with a name has before it and after it.
constexpr std::size_t named_layouts_most(bool before_name) {
  std::size_t most = 0;
  for (Layout layout : {Layout::fcb, Layout::open, Layout::transfer, Layout::exec, Layout::dup}) {
    const LayoutSize size = layout_size(layout);
    if (size.named) most = std::max(most, before_name ? size.before_name : size.after_name);
  }
  return most;
}

// The largest run of fixed fields in a record: a transfer record.
inline constexpr std::size_t LARGEST_FIXED_RUN = record_offset::TRANSFER_RECORD_SIZE;

// A process and handle pair, as the open-handle registry keys it: handle x 65,536 +
// process, 24 bits. The open and transfer layouts store the process and then the one-byte
// handle from offset 1 on, low byte first: the key is the three bytes from there, read as
// one number, which costs one load and a shift where the two fields cost two loads, a
// shift and an or.
using PairKey = std::uint32_t;
inline constexpr PairKey PAIR_KEYS = PairKey{1} << 24;

constexpr PairKey pair_key(std::uint16_t psp, std::uint8_t handle) { return PairKey{handle} << 16 | psp; }

static_assert(record_offset::OPEN_PSP == 1 && record_offset::OPEN_HANDLE == 3);
static_assert(record_offset::TRANSFER_PSP == 1 && record_offset::TRANSFER_HANDLE == 3);
// The key of the open or transfer record at `record`; reads its first 4 bytes.
inline PairKey pair_key_at(const std::uint8_t* record) {
  if constexpr (std::endian::native == std::endian::little) {
    std::uint32_t word;
    std::memcpy(&word, record, sizeof word);
    return word >> 8;
  } else {
    return pair_key(static_cast<std::uint16_t>(record[1] | record[2] << 8), record[3]);
  }
}

// The 16-bit number stored low byte first at `bytes`.
inline std::uint16_t word_at(const std::uint8_t* bytes) {
  return static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8));
}

// The record just read. Fields its layout does not carry are 0 (name empty), except
// count, which is 1 when the log gives none or gives 0.
struct LogRecord {
  std::uint8_t code = 0;
  std::uint16_t handle = 0;         // one byte widened without sign, or the dup layout's 16-bit field
  std::uint16_t second_handle = 0;  // the dup layout's new handle
  std::uint16_t psp = 0;            // segment of the calling process's PSP: identifies the process
  PairKey pair = 0;                 // of the process and handle, in the open and transfer layouts
  std::uint16_t count = 0;
  std::uint16_t io = 0;
  std::uint16_t r_sec = 0;  // sectors requested
  std::uint16_t pio = 0;
  std::uint16_t p_sec = 0;  // sectors performed
  DosName name;             // final component of the recorded name, at most 12 characters
  // The layout of the code, as decoded: the record steps go by it without looking it up
  // again, and on the path of each layout the compiler then knows it.
  Layout layout = Layout::invalid;

  bool operator==(const LogRecord&) const = default;
};

namespace log_format_detail {
VEK_ALWAYS_INLINE void decode_counters(const std::uint8_t* counters, LogRecord& record) {
  using namespace record_offset;
  record.io = word_at(counters + IO);
  record.r_sec = word_at(counters + R_SEC);
  record.pio = word_at(counters + PIO);
  record.p_sec = word_at(counters + P_SEC);
}
}  // namespace log_format_detail

// Decodes the fixed fields of the record of layout LAYOUT at `record` up to its name (all
// of them, for a layout without a name) into `record_fields`, the code and the layout
// included; `fields` holds what a fresh LogRecord holds. Inline, as every decoder here: the
// fields of the record being read stay in registers.
template <Layout LAYOUT>
VEK_ALWAYS_INLINE void decode_fields_before_name(const std::uint8_t* record, LogRecord& fields) {
  using namespace record_offset;
  fields.code = record[0];
  fields.layout = LAYOUT;
  if constexpr (LAYOUT == Layout::open) {
    fields.psp = word_at(record + OPEN_PSP);
    fields.handle = record[OPEN_HANDLE];
    fields.pair = pair_key_at(record);
  } else if constexpr (LAYOUT == Layout::transfer) {
    fields.psp = word_at(record + TRANSFER_PSP);
    fields.handle = record[TRANSFER_HANDLE];
    fields.pair = pair_key_at(record);
    log_format_detail::decode_counters(record + TRANSFER_COUNTERS, fields);
    fields.count = word_at(record + TRANSFER_COUNTERS + COUNT);
  } else if constexpr (LAYOUT == Layout::exec) {
    fields.psp = word_at(record + EXEC_PSP);
    log_format_detail::decode_counters(record + EXEC_COUNTERS, fields);
  } else if constexpr (LAYOUT == Layout::dup) {
    fields.psp = word_at(record + DUP_PSP);
    fields.handle = word_at(record + DUP_HANDLE);
    fields.second_handle = word_at(record + DUP_SECOND_HANDLE);
  }
}

// Decodes the fixed fields after the name's zero byte, at `after_name`: the FCB layout's
// counters and Count; nothing in the other layouts.
template <Layout LAYOUT>
VEK_ALWAYS_INLINE void decode_fields_after_name(const std::uint8_t* after_name, LogRecord& fields) {
  if constexpr (LAYOUT == Layout::fcb) {
    log_format_detail::decode_counters(after_name, fields);
    fields.count = word_at(after_name + record_offset::COUNT);
  } else {
    static_cast<void>(after_name);
    static_cast<void>(fields);
  }
}
