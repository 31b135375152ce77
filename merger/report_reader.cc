// Reading a printed report back.
#include "merger/report_reader.h"

#include <limits>
#include <memory>

#include "stats/line_builder.h"
#include "stats/program_stop.h"
#include "stats/report_columns.h"
#include "stats/text_reader.h"

namespace {
bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
char to_upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

constexpr std::uint64_t U16_MAX = std::numeric_limits<std::uint16_t>::max();
constexpr std::uint64_t U32_MAX = std::numeric_limits<std::uint32_t>::max();
constexpr std::uint64_t ANY = std::numeric_limits<std::uint64_t>::max();

// The largest value each number of a row may hold, in the order of the row. The
// percentages are recomputed from the sums; they are read only to see that every column
// stood apart from its neighbours.
constexpr std::uint64_t NUMBER_LIMITS[NUMBER_FIELDS] = {U16_MAX, U32_MAX, U32_MAX, ANY, U32_MAX, U32_MAX, ANY};

// Columns 17-20 of the header hold "Exec", the label that ends with the Exec field.
constexpr std::string_view HEADER_LABEL = "Exec";
constexpr std::size_t HEADER_LABEL_END = number_field_end(NumberField::exec);
// The last columns of SR-Pfrm and SW-Rqst (38 and 56) hold a digit in every row whose
// values fit their widths, and a blank or a letter in the header and the programs'
// messages.
constexpr std::size_t SR_PERFORMED_LAST = number_field_end(NumberField::sr_performed) - 1;
constexpr std::size_t SW_REQUESTED_LAST = number_field_end(NumberField::sw_requested) - 1;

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

// True for a line that fails the column tests but ends like a row wider than 72
// characters: its last 60 characters, which the seven numbers take at the least, hold
// digits and blanks alone. Such a row was pushed out of its columns, by a name that is
// not 8.3 or by a value wider than its column; whatever its name holds (blanks, digits
// only), it is a row whose figures would otherwise be lost unseen.
bool looks_like_shifted_row(std::string_view text) {
  constexpr std::size_t NUMBERS_WIDTH = ROW_WIDTH - NAME_FIELD_WIDTH;
  if (text.size() <= ROW_WIDTH || !is_digit(text.back())) return false;
  return text.substr(text.size() - NUMBERS_WIDTH).find_first_not_of("0123456789 ") == std::string_view::npos;
}

// In a row read by its columns a blank is the space alone: the printer pads with spaces,
// and every other byte of a name (a tab, a control byte) is printed as it is.
std::size_t non_blank_length(std::string_view text) {
  std::size_t length = 0;
  while (length < text.size() && text[length] != ' ') ++length;
  return length;
}

bool only_spaces(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }

// The name field of a row read by its columns: a name part of 1 to 8 characters padded
// to 9 columns and an extension of up to 3, or, where column 9 is taken, one name of 9
// to 12 characters printed whole, which the key takes as it is.
bool read_name_field(std::string_view field, std::string_view& name, std::string_view& extension) {
  std::string_view name_part = field.substr(0, NAME_PART_WIDTH);
  if (name_part.back() == ' ') {
    std::size_t length = non_blank_length(name_part);
    std::string_view extension_part = field.substr(EXTENSION_OFFSET);
    std::size_t extension_length = non_blank_length(extension_part);
    name = name_part.substr(0, length);
    extension = extension_part.substr(0, extension_length);
    return length > 0 && only_spaces(name_part.substr(length)) && only_spaces(extension_part.substr(extension_length));
  }
  std::size_t length = non_blank_length(field);
  name = field.substr(0, length);
  extension = {};
  return length >= NAME_PART_WIDTH && only_spaces(field.substr(length));
}

// A number field read by its columns: blanks, then one or more digits up to its last
// column, the value at most `limit`. A field holds at most 10 digits, so the value
// cannot pass 64 bits on the way.
bool read_number_field(std::string_view field, std::uint64_t limit, std::uint64_t& value) {
  std::size_t start = field.find_first_not_of(' ');
  if (start == std::string_view::npos) return false;
  value = 0;
  for (char c : field.substr(start)) {
    if (!is_digit(c)) return false;
    value = value * 10 + static_cast<std::uint64_t>(c - '0');
  }
  return value <= limit;
}

// A row of exactly ROW_WIDTH characters: every value fit its width, so every field stands
// in its own columns, even where a value fills its field and touches the one before.
bool read_by_columns(std::string_view text, std::string_view& name, std::string_view& extension,
                     std::uint64_t (&numbers)[NUMBER_FIELDS]) {
  if (!read_name_field(text.substr(0, NAME_FIELD_WIDTH), name, extension)) return false;
  std::size_t start = NAME_FIELD_WIDTH;
  for (std::size_t field = 0; field < NUMBER_FIELDS; ++field) {
    std::size_t width = NUMBER_FIELD_WIDTHS[field];
    if (!read_number_field(text.substr(start, width), NUMBER_LIMITS[field], numbers[field])) return false;
    start += width;
  }
  return true;
}

// A row of any other width: a name that is not 8.3 or a value wider than its column moved
// the fields, so they are found as words; two numbers stay apart only where a blank is
// left between them.
bool read_by_words(std::string_view line, std::string_view& name, std::string_view& extension,
                   std::uint64_t (&numbers)[NUMBER_FIELDS]) {
  // The name part is padded to 9 columns, so column 10 holds the extension's first
  // character or a blank. A name part of 9 or more characters (a name that is not 8.3)
  // runs into column 10 with its extension glued on: one word.
  bool has_extension = line[EXTENSION_OFFSET] != ' ' && line[EXTENSION_OFFSET - 1] == ' ';
  WordScanner scanner(line);
  extension = {};
  if (!scanner.word(name) || (has_extension && !scanner.word(extension))) return false;
  for (std::size_t field = 0; field < NUMBER_FIELDS; ++field) {
    if (!scanner.number(NUMBER_LIMITS[field], numbers[field])) return false;
  }
  return true;
}
}  // namespace

LineKind read_report_line(std::string_view line, ReportRow& row) {
  // Columns count from 1; a column past the end of the line never matches.
  if (line.size() >= HEADER_LABEL_END &&
      line.substr(HEADER_LABEL_END - HEADER_LABEL.size(), HEADER_LABEL.size()) == HEADER_LABEL) {
    return LineKind::header;
  }
  std::string_view text = line;
  if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
  if (line.size() <= SW_REQUESTED_LAST || !is_digit(line[SR_PERFORMED_LAST]) || !is_digit(line[SW_REQUESTED_LAST])) {
    // Such a line is no row of the layout, but dropping a row of a report without a word
    // would lose its figures unseen.
    return looks_like_shifted_row(text) ? LineKind::malformed_row : LineKind::not_a_row;
  }
  std::string_view name;
  std::string_view extension;
  std::uint64_t numbers[NUMBER_FIELDS] = {};
  bool well_formed = text.size() == ROW_WIDTH ? read_by_columns(text, name, extension, numbers)
                                              : read_by_words(line, name, extension, numbers);
  if (!well_formed) return LineKind::malformed_row;

  row.key.assign(name);
  if (!extension.empty()) {
    row.key += '.';
    row.key += extension;
  }
  for (char& c : row.key) c = to_upper(c);
  row.exec_count = static_cast<std::uint16_t>(numbers[static_cast<std::size_t>(NumberField::exec)]);
  row.sr_requested = static_cast<std::uint32_t>(numbers[static_cast<std::size_t>(NumberField::sr_requested)]);
  row.sr_performed = static_cast<std::uint32_t>(numbers[static_cast<std::size_t>(NumberField::sr_performed)]);
  row.sw_requested = static_cast<std::uint32_t>(numbers[static_cast<std::size_t>(NumberField::sw_requested)]);
  row.sw_performed = static_cast<std::uint32_t>(numbers[static_cast<std::size_t>(NumberField::sw_performed)]);
  return LineKind::row;
}

void read_report(ByteSource& source, const std::string& file_name, FileTable& table, MessageStream& messages) {
  TextReader reader(source);
  std::string_view line;
  ReportRow row;
  bool holds_report = false;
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
    if (kind == LineKind::header || kind == LineKind::row) holds_report = true;
  }
  // A log or some other file named by mistake adds nothing, and would otherwise pass
  // unseen in a run that ends well.
  if (!holds_report) messages.write("vep: " + file_name + " holds no report, nothing merged from it\n");
}

void read_report_file(const std::string& file_name, FileTable& table, MessageStream& messages) {
  std::unique_ptr<FileSource> source = FileSource::open(file_name);
  if (source == nullptr) stop_with_message("vep: can't open file " + file_name + "\n");
  messages.write("vep: reading " + file_name + "\n");
  read_report(*source, file_name, table, messages);
}
