// Reading a printed report back.
#include "merger/report_reader.h"

#include <limits>
#include <memory>

#include "stats/line_builder.h"
#include "stats/program_stop.h"
#include "stats/text_reader.h"

namespace {
bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
char to_upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Blank-separated words of a row, read the way the row was printed to be read.
class WordScanner {
 public:
  explicit WordScanner(std::string_view text) : text_(text) {}

  bool word(std::string_view& word) {
    while (position_ < text_.size() && is_blank(text_[position_])) ++position_;
    std::size_t start = position_;
    while (position_ < text_.size() && !is_blank(text_[position_])) ++position_;
    word = text_.substr(start, position_ - start);
    return !word.empty();
  }

  // A word of decimal digits whose value is at most `limit`.
  bool number(std::uint64_t limit, std::uint64_t& value) {
    std::string_view digits;
    if (!word(digits)) return false;
    value = 0;
    for (char c : digits) {
      if (!is_digit(c)) return false;
      auto digit = static_cast<std::uint64_t>(c - '0');
      if (value > (limit - digit) / 10) return false;
      value = value * 10 + digit;
    }
    return true;
  }

 private:
  std::string_view text_;
  std::size_t position_ = 0;
};

// True for a line whose words are one or two words of a name followed by at least five
// numbers: a report row whose columns were pushed out of place, by a name that is not 8.3
// or by a value wider than its column, so that the column tests no longer find it.
bool looks_like_shifted_row(std::string_view line) {
  WordScanner scanner(line);
  std::size_t words = 0;
  std::size_t trailing_numbers = 0;
  std::string_view word;
  while (scanner.word(word)) {
    ++words;
    bool number = word.find_first_not_of("0123456789") == std::string_view::npos;
    trailing_numbers = number ? trailing_numbers + 1 : 0;
  }
  std::size_t name_words = words - trailing_numbers;
  return trailing_numbers >= 5 && (name_words == 1 || name_words == 2);
}

constexpr std::uint64_t U16_MAX = std::numeric_limits<std::uint16_t>::max();
constexpr std::uint64_t U32_MAX = std::numeric_limits<std::uint32_t>::max();
constexpr std::uint64_t ANY = std::numeric_limits<std::uint64_t>::max();
}  // namespace

LineKind read_report_line(std::string_view line, ReportRow& row) {
  // Columns count from 1; a column past the end of the line never matches.
  if (line.size() >= 20 && line.substr(16, 4) == "Exec") return LineKind::not_a_row;
  if (line.size() < 56 || !is_digit(line[37]) || !is_digit(line[55])) {
    // Such a line is no row of the layout, but dropping a row of a report without a word
    // would lose its figures unseen.
    return looks_like_shifted_row(line) ? LineKind::malformed_row : LineKind::not_a_row;
  }
  // The name part is padded to 9 columns, so column 10 holds the extension's first
  // character or a blank. A name part of 9 or more characters (a name that is not 8.3)
  // runs into column 10 with its extension glued on: one word.
  bool has_extension = line[9] != ' ' && line[8] == ' ';

  WordScanner scanner(line);
  std::string_view name;
  std::string_view extension;
  std::uint64_t exec = 0;
  std::uint64_t sr_requested = 0;
  std::uint64_t sr_performed = 0;
  std::uint64_t sw_requested = 0;
  std::uint64_t sw_performed = 0;
  std::uint64_t percentage = 0;
  // The percentages are recomputed from the sums; they are read only to see that every
  // column stood apart from its neighbours.
  bool well_formed = scanner.word(name) && (!has_extension || scanner.word(extension)) &&
                     scanner.number(U16_MAX, exec) && scanner.number(U32_MAX, sr_requested) &&
                     scanner.number(U32_MAX, sr_performed) && scanner.number(ANY, percentage) &&
                     scanner.number(U32_MAX, sw_requested) && scanner.number(U32_MAX, sw_performed) &&
                     scanner.number(ANY, percentage);
  if (!well_formed) return LineKind::malformed_row;

  row.key.assign(name);
  if (!extension.empty()) {
    row.key += '.';
    row.key += extension;
  }
  for (char& c : row.key) c = to_upper(c);
  row.exec_count = static_cast<std::uint16_t>(exec);
  row.sr_requested = static_cast<std::uint32_t>(sr_requested);
  row.sr_performed = static_cast<std::uint32_t>(sr_performed);
  row.sw_requested = static_cast<std::uint32_t>(sw_requested);
  row.sw_performed = static_cast<std::uint32_t>(sw_performed);
  return LineKind::row;
}

void read_report(ByteSource& source, const std::string& file_name, FileTable& table, MessageStream& messages) {
  TextReader reader(source);
  std::string_view line;
  ReportRow row;
  while (reader.read_piece(line)) {
    LineKind kind = read_report_line(line, row);
    if (kind == LineKind::row) {
      FileStats& stats = table.entry(table.find_file(row.key));
      // The sums wrap at the widths of the report's columns, like the analyzer's own.
      stats.exec_count = static_cast<std::uint16_t>(stats.exec_count + row.exec_count);
      stats.sr_requested += row.sr_requested;
      stats.sr_performed += row.sr_performed;
      stats.sw_requested += row.sw_requested;
      stats.sw_performed += row.sw_performed;
    } else if (kind == LineKind::malformed_row) {
      LineBuilder number;
      number.decimal(reader.line_number());
      messages.write("vep: " + file_name + " line " + std::string(number.view()) +
                     ": not a well-formed report row, skipped\n");
    }
  }
}

void read_report_file(const std::string& file_name, FileTable& table, MessageStream& messages) {
  std::unique_ptr<FileSource> source = FileSource::open(file_name);
  if (source == nullptr) stop_with_message("vep: can't open file " + file_name + "\n");
  messages.write("vep: reading " + file_name + "\n");
  read_report(*source, file_name, table, messages);
}
