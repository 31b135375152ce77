// The activity log: one record per DOS file call that the resident monitor intercepted.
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
//   dup        7      code, PSP, Hndl (2 bytes), second handle (2 bytes, not kept)
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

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

namespace log_format_detail {
constexpr std::array<Layout, 256> make_layouts() {
  using namespace record_code;
  std::array<Layout, 256> layouts{};
  for (std::uint8_t code : {FCB_OPEN, FCB_CLOSE, FCB_SEQUENTIAL_READ, FCB_SEQUENTIAL_WRITE, FCB_RANDOM_READ,
                            FCB_RANDOM_WRITE, FCB_BLOCK_READ, FCB_BLOCK_WRITE}) {
    layouts[code] = Layout::fcb;
  }
  for (std::uint8_t code : {HANDLE_CREATE, HANDLE_OPEN, CREATE_TEMPORARY, CREATE_NEW}) layouts[code] = Layout::open;
  for (std::uint8_t code : {HANDLE_CLOSE, HANDLE_READ, HANDLE_WRITE}) layouts[code] = Layout::transfer;
  layouts[EXECUTE_PROGRAM] = Layout::exec;
  layouts[DUPLICATE_HANDLE] = Layout::dup;
  layouts[FORCE_DUPLICATE_HANDLE] = Layout::dup;
  return layouts;
}
}  // namespace log_format_detail

// The layout of each record code; Layout::invalid for the 238 undefined codes. Visible to
// the compiler, which then looks a code's layout up once where the reader and the record
// steps both ask.
inline constexpr std::array<Layout, 256> LAYOUTS = log_format_detail::make_layouts();

// Looked up for every record, so kept inline.
inline Layout layout_of(std::uint8_t code) { return LAYOUTS[code]; }

// The 16-bit number stored low byte first at `bytes`.
inline std::uint16_t word_at(const std::uint8_t* bytes) {
  return static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8));
}

inline constexpr std::size_t TRANSFER_RECORD_SIZE = 14;
inline constexpr std::size_t DUP_RECORD_SIZE = 7;
// Bytes of the fixed fields around the name, code byte and zero byte not included.
inline constexpr std::size_t FCB_FIELDS_SIZE = 10;   // after the name
inline constexpr std::size_t OPEN_FIELDS_SIZE = 3;   // before the name
inline constexpr std::size_t EXEC_FIELDS_SIZE = 11;  // before the name

// The record just read. Fields its layout does not carry are 0 (name empty), except
// count, which is 1 when the log gives none or gives 0.
struct LogRecord {
  std::uint8_t code = 0;
  std::uint16_t handle = 0;  // one byte widened without sign, or the dup layout's 16-bit field
  std::uint16_t psp = 0;     // segment of the calling process's PSP: identifies the process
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
