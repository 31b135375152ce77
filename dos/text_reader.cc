// DOS text files.
#include "dos/text_reader.h"

#include <algorithm>
#include <cstring>

namespace {
constexpr char CTRL_Z = 0x1A;

const char* find_byte(const char* begin, const char* end, char byte) {
  return static_cast<const char*>(std::memchr(begin, byte, static_cast<std::size_t>(end - begin)));
}
}  // namespace

// Ctrl-Z and NUL are looked for once per block, not once per piece: a report or an
// exclude file holds neither, so each piece costs one search for its line end and one
// copy.
bool TextReader::next_block() {
  if (!input_.refill()) return false;
  const char* begin = reinterpret_cast<const char*>(input_.data());
  const char* end = begin + input_.available();
  const char* ctrl_z = find_byte(begin, end, CTRL_Z);
  text_end_ = ctrl_z != nullptr ? ctrl_z : end;
  next_nul_ = find_byte(begin, text_end_, '\0');
  return true;
}

// The piece is taken from the buffered block a run at a time, up to the line end, the end
// of the text or the piece's 127 characters, instead of a call, a test and a store per
// character: the character loop made the text reader the merger's largest cost.
bool TextReader::read_piece(std::string_view& piece) {
  std::size_t length = 0;
  std::size_t nul_at = PIECE_LENGTH_MAX;  // where the piece's first NUL was copied to
  piece_line_ = line_;
  bool line_ended = false;
  while (!ended_ && !line_ended && length < PIECE_LENGTH_MAX) {
    if (input_.available() == 0 && !next_block()) {
      ended_ = true;
      break;
    }
    const char* run = reinterpret_cast<const char*>(input_.data());
    if (run == text_end_) {
      ended_ = true;  // at the Ctrl-Z
      break;
    }
    const char* run_end = run + std::min(static_cast<std::size_t>(text_end_ - run), PIECE_LENGTH_MAX - length);
    if (const char* line_end = find_byte(run, run_end, '\n')) {
      run_end = line_end + 1;
      line_ended = true;
    }
    if (next_nul_ != nullptr && next_nul_ < run_end) {
      nul_at = std::min(nul_at, length + static_cast<std::size_t>(next_nul_ - run));
      next_nul_ = find_byte(run_end, text_end_, '\0');
    }
    auto take = static_cast<std::size_t>(run_end - run);
    std::memcpy(piece_ + length, run, take);
    length += take;
    input_.skip(take);
  }
  if (line_ended) {
    // A CR right before the LF is dropped, also where a block ended between the two.
    if (length >= 2 && piece_[length - 2] == '\r') piece_[--length - 1] = '\n';
    ++line_;
  } else if (length == PIECE_LENGTH_MAX && piece_[length - 1] == '\r' && !ended_ &&
             (input_.available() > 0 || next_block()) && input_.data()[0] == '\n') {
    // The piece is full at a CR LF: the pair is the one character that ends it.
    input_.skip(1);
    piece_[length - 1] = '\n';
    ++line_;
  }
  if (length == 0) return false;
  piece = std::string_view(piece_, std::min(length, nul_at));
  return true;
}
