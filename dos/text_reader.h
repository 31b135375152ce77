// DOS text files read the way both programs read their text inputs (exclude files, reports).
#pragma once

#include <cstddef>
#include <string_view>

#include "dos/buffered_input.h"

// Reads text in pieces of at most 127 characters, each ending after a newline or when
// 127 characters have been taken. The DOS text rules are applied here, identically on
// every platform: a CR right before an LF is dropped (also where the two fall into
// different pieces), and a Ctrl-Z byte (0x1A) ends the text.
class TextReader {
 public:
  static constexpr std::size_t PIECE_LENGTH_MAX = 127;

  explicit TextReader(ByteSource& source) : input_(source) {}

  // Reads the next piece. Returns false when the text has ended before any character.
  // The piece is the text up to its first NUL byte, if it holds one, as a C string
  // would be: a NUL still counts towards the 127 characters. It stays valid until the
  // next call.
  bool read_piece(std::string_view& piece);

  // The number of line ends (LF) taken before the last piece began, plus 1.
  std::size_t line_number() const { return piece_line_; }

 private:
  // Takes the next block from the source, once the last one is used up, and finds its
  // first Ctrl-Z and NUL. Returns false at the end of the input.
  bool next_block();

  BufferedInput input_;
  char piece_[PIECE_LENGTH_MAX + 1];
  // In the current block: where its text ends (its first Ctrl-Z, else the block's end),
  // and its next NUL not yet taken into a piece (null when there is none).
  const char* text_end_ = nullptr;
  const char* next_nul_ = nullptr;
  std::size_t line_ = 1;
  std::size_t piece_line_ = 1;
  bool ended_ = false;
};
