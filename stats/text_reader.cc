// DOS text files.
#include "stats/text_reader.h"

#include <cstring>

namespace {
constexpr int CTRL_Z = 0x1A;
}

int TextReader::next_character() {
  if (ended_) return -1;
  int c = input_.get();
  if (c == '\r' && input_.peek() == '\n') c = input_.get();
  if (c == CTRL_Z || c < 0) {
    ended_ = true;
    return -1;
  }
  return c;
}

bool TextReader::read_piece(std::string_view& piece) {
  std::size_t length = 0;
  piece_line_ = line_;
  while (length < PIECE_LENGTH_MAX) {
    int c = next_character();
    if (c < 0) break;
    piece_[length++] = static_cast<char>(c);
    if (c == '\n') {
      ++line_;
      break;
    }
  }
  if (length == 0) return false;
  piece = std::string_view(piece_, length);
  std::size_t nul = piece.find('\0');
  if (nul != std::string_view::npos) piece = piece.substr(0, nul);
  return true;
}
