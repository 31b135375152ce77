// Formatting of the programs' fixed-column lines into a fixed buffer, without allocation.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// Builds one line of at most CAPACITY bytes; text beyond that is dropped. The lines
// of the programs are far shorter: a report row has at most about 110 characters.
class LineBuilder {
 public:
  static constexpr std::size_t CAPACITY = 256;

  LineBuilder& text(std::string_view text);
  LineBuilder& character(char c);
  // `text` left-aligned and blank-padded to at least `width`; a longer text is kept whole.
  LineBuilder& text_left(std::string_view text, std::size_t width);
  // `text` right-aligned and blank-padded to at least `width`, and with `apart` at least
  // one blank before it however long it is.
  LineBuilder& text_right(std::string_view text, std::size_t width, bool apart = false);
  // `value` in decimal, right-aligned and blank-padded to at least `width`; a wider value
  // is kept whole.
  LineBuilder& decimal(std::uint64_t value, std::size_t width = 0);
  // The same, but with at least one blank before the digits however many there are: for
  // figures that may be wider than their column and must still stand apart.
  LineBuilder& decimal_apart(std::uint64_t value, std::size_t width);
  // `value` in hexadecimal with the digits A to F in upper case, zero-filled to at least
  // `digits`.
  LineBuilder& hex(std::uint32_t value, std::size_t digits);

  std::string_view view() const { return std::string_view(buffer_, size_); }
  void clear() { size_ = 0; }

 private:
  void pad(std::size_t count, char fill);

  char buffer_[CAPACITY];
  std::size_t size_ = 0;
};
