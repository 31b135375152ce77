// DOS text files.
#include "stats/text_reader.h"

#include <algorithm>
#include <cstring>

namespace {
constexpr char CTRL_Z = 0x1A;
}

// The piece is taken from the buffered block a run at a time: one search for the line end
// and one for Ctrl-Z over the run, then one copy, instead of a call, a test and a store
// per character. A report row costs a handful of library calls instead of some 70 rounds
// of the character loop, which made the text reader the merger's largest cost.
bool TextReader::read_piece(std::string_view& piece) {
  std::size_t length = 0;
  piece_line_ = line_;
  bool line_ended = false;
  while (!ended_ && !line_ended && length < PIECE_LENGTH_MAX) {
    if (input_.available() == 0 && !input_.refill()) {
      ended_ = true;
      break;
    }
    const char* run = reinterpret_cast<const char*>(input_.data());
    std::size_t take = std::min(input_.available(), PIECE_LENGTH_MAX - length);
    const void* line_end = std::memchr(run, '\n', take);
    if (line_end != nullptr) take = static_cast<std::size_t>(static_cast<const char*>(line_end) - run) + 1;
    const void* text_end = std::memchr(run, CTRL_Z, take);
    if (text_end != nullptr) {
      take = static_cast<std::size_t>(static_cast<const char*>(text_end) - run);
      ended_ = true;
    } else {
      line_ended = line_end != nullptr;
    }
    std::memcpy(piece_ + length, run, take);
    length += take;
    input_.skip(take);
  }
  if (line_ended) {
    // A CR right before the LF is dropped, also where a block ended between the two.
    if (length >= 2 && piece_[length - 2] == '\r') piece_[--length - 1] = '\n';
    ++line_;
  } else if (length == PIECE_LENGTH_MAX && piece_[length - 1] == '\r' && !ended_ && input_.peek() == '\n') {
    // The piece is full at a CR LF: the pair is the one character that ends it.
    input_.skip(1);
    piece_[length - 1] = '\n';
    ++line_;
  }
  if (length == 0) return false;
  piece = std::string_view(piece_, length);
  const void* nul = std::memchr(piece_, '\0', length);
  if (nul != nullptr) piece = piece.substr(0, static_cast<std::size_t>(static_cast<const char*>(nul) - piece_));
  return true;
}
