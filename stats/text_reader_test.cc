// Tests of the DOS text rules: pieces of 127 characters, CR LF, Ctrl-Z, NUL bytes.
#include "stats/text_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
// Feeds a text from memory to a TextReader, calls read_piece until it returns false and compares
// the collected pieces with the expected ones. Each piece is copied into a string at once, because
// the view points into the reader's own buffer, which the next call overwrites.
std::vector<std::string> pieces_of(const std::string& text) {
  MemorySource source(text);
  TextReader reader(source);
  std::vector<std::string> pieces;
  std::string_view piece;
  while (reader.read_piece(piece)) pieces.emplace_back(piece);
  return pieces;
}

using Pieces = std::vector<std::string>;
}  // namespace

TEST(TextReader, DropsACarriageReturnOnlyRightBeforeALineFeed) {
  EXPECT_EQ(pieces_of("a\r\nb\n"), (Pieces{"a\n", "b\n"}));
  EXPECT_EQ(pieces_of("a\rb\r\r\n"), (Pieces{"a\rb\r\n"}));
  EXPECT_EQ(pieces_of("end\r"), (Pieces{"end\r"}));
}

TEST(TextReader, EndsTheTextAtCtrlZ) {
  EXPECT_EQ(pieces_of("a\nb\x1A" "c\n"), (Pieces{"a\n", "b"}));
  EXPECT_EQ(pieces_of("\x1A" "a\n"), Pieces{});
}

TEST(TextReader, ReadsLongLinesInPiecesOf127Characters) {
  std::string line(126, 'x');
  EXPECT_EQ(pieces_of(line + "\n"), (Pieces{line + "\n"}));
  // The 126 x and the y fill a piece of 127, so the line feed comes as a piece of its own.
  EXPECT_EQ(pieces_of(line + "y\n"), (Pieces{line + "y", "\n"}));
  // The CR of a CR LF that falls on a piece boundary is still dropped.
  EXPECT_EQ(pieces_of(line + "y\r\nz"), (Pieces{line + "y", "\n", "z"}));
}

TEST(TextReader, EndsAPieceAtItsFirstNulByte) {
  EXPECT_EQ(pieces_of(std::string("ab\0cd\nef\n", 9)), (Pieces{"ab", "ef\n"}));
}

TEST(TextReader, CountsLines) {
  MemorySource source(std::string(130, 'x') + "\nsecond\n");
  TextReader reader(source);
  std::string_view piece;
  std::vector<std::size_t> lines;
  while (reader.read_piece(piece)) lines.push_back(reader.line_number());
  EXPECT_EQ(lines, (std::vector<std::size_t>{1, 1, 2}));
}
