// Tests of the DOS text rules: pieces of 127 characters, CR LF, Ctrl-Z, NUL bytes.
#include "dos/text_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <random>
#include <string>
#include <vector>

#include "tests/support/memory_streams.h"

namespace {
// Hands out its bytes at most `block` at a time, so that blocks end anywhere in a line.
class ChunkedSource : public ByteSource {
 public:
  ChunkedSource(std::string bytes, std::size_t block) : bytes_(std::move(bytes)), block_(block) {}
  std::size_t read(std::uint8_t* destination, std::size_t capacity) override {
    std::size_t count = std::min({capacity, block_, bytes_.size() - position_});
    std::copy_n(bytes_.data() + position_, count, destination);
    position_ += count;
    return count;
  }

 private:
  std::string bytes_;
  std::size_t block_;
  std::size_t position_ = 0;
};

// A piece and the line number it began on.
using NumberedPiece = std::pair<std::string, std::size_t>;

std::vector<NumberedPiece> numbered_pieces_of(ByteSource& source) {
  TextReader reader(source);
  std::vector<NumberedPiece> pieces;
  std::string_view piece;
  while (reader.read_piece(piece)) pieces.emplace_back(piece, reader.line_number());
  return pieces;
}

std::vector<std::string> pieces_of(const std::string& text) {
  MemorySource source(text);
  std::vector<std::string> pieces;
  for (const NumberedPiece& piece : numbered_pieces_of(source)) pieces.push_back(piece.first);
  return pieces;
}

// The DOS text rules applied one character at a time, as the rules are stated: a CR
// followed by an LF reads as the LF, Ctrl-Z ends the text, a piece ends after its LF or
// at 127 characters, and is cut at its first NUL.
std::vector<NumberedPiece> pieces_by_characters(const std::string& text) {
  std::vector<NumberedPiece> pieces;
  std::size_t next = 0;
  std::size_t line = 1;
  bool ended = false;
  while (!ended) {
    std::string piece;
    std::size_t piece_line = line;
    while (piece.size() < 127) {
      if (next == text.size() || text[next] == '\x1A') {
        ended = true;
        break;
      }
      char c = text[next++];
      if (c == '\r' && next < text.size() && text[next] == '\n') c = text[next++];
      piece += c;
      if (c == '\n') {
        ++line;
        break;
      }
    }
    if (piece.empty()) break;
    pieces.emplace_back(piece.substr(0, piece.find('\0')), piece_line);
  }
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
  EXPECT_EQ(pieces_of("a\nb\x1A"
                      "c\n"),
            (Pieces{"a\n", "b"}));
  EXPECT_EQ(pieces_of("\x1A"
                      "a\n"),
            Pieces{});
}

TEST(TextReader, ReadsLongLinesInPiecesOf127Characters) {
  std::string line(126, 'x');
  EXPECT_EQ(pieces_of(line + "\n"), (Pieces{line + "\n"}));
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

TEST(TextReader, ReadsEveryTextAsTheCharacterRulesDoWhereverItsBlocksEnd) {
  // Lines of about 127 characters whose bytes are mostly the ones the rules look at.
  std::mt19937 random(12345);
  const char bytes[] = {'\r', '\n', '\x1A', '\0', 'a', 'b'};
  for (int round = 0; round < 400; ++round) {
    std::string text;
    std::size_t lines = random() % 6;
    for (std::size_t line = 0; line < lines; ++line) {
      text += std::string(120 + random() % 10, 'x');
      for (std::size_t count = random() % 4; count > 0; --count) {
        std::size_t at = random() % (text.size() + 1);
        text.insert(at, 1, bytes[random() % (round % 2 == 0 ? 2 : sizeof bytes)]);
      }
      text += random() % 2 == 0 ? "\r\n" : "\n";
    }
    for (std::size_t block : std::initializer_list<std::size_t>{1, 2, 3, 7, 64, 126, 127, 128, 4096}) {
      ChunkedSource source(text, block);
      ASSERT_EQ(numbered_pieces_of(source), pieces_by_characters(text)) << "round " << round << ", block " << block;
    }
  }
}
