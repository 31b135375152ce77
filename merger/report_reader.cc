// Reading a printed report back.
#include "merger/report_reader.h"

#include <memory>

#include "dos/dos_name.h"
#include "dos/line_builder.h"
#include "dos/text_reader.h"
#include "merger/compare_writer.h"
#include "merger/row_columns.h"
#include "report/program_view_columns.h"
#include "report/report.h"
#include "report/report_columns.h"
#include "run/program_stop.h"

namespace {
bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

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

// True for a line that fails the column tests but ends like a row of 72 characters or
// more: it ends in a digit, and its last 60 characters, which the seven numbers take at
// the least, hold digits and blanks alone. Such a row was pushed out of its columns, by a
// name that is not 8.3 or by a value wider than its column, or has a digit a column off;
// whatever its name holds (blanks, digits only), it is a row whose figures would otherwise
// be lost unseen.
bool looks_like_shifted_row(std::string_view text) {
  constexpr std::size_t NUMBERS_WIDTH = ROW_WIDTH - NAME_FIELD_WIDTH;
  if (text.size() < ROW_WIDTH || !is_digit(text.back())) return false;
  return text.substr(text.size() - NUMBERS_WIDTH).find_first_not_of("0123456789 ") == std::string_view::npos;
}

}  // namespace

namespace {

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

// The key of a row read by words: the name, and a '.' and the extension when there is
// one, folded to upper case and cut to the table's 12 characters.
void set_key(ReportRow& row, std::string_view name, std::string_view extension) {
  std::size_t length = 0;
  auto append = [&](std::string_view text) {
    for (std::size_t i = 0; i < text.size() && length < sizeof row.key_text; ++i) {
      char c = text[i];
      row.key_text[length++] = to_upper_ascii(c);
    }
  };
  append(name);
  if (!extension.empty()) {
    append(".");
    append(extension);
  }
  row.key_length = length;
}

// True for the first line of a report, or of a compare, written as CSV or JSON, and for
// that of one of vek's views by program, in any format: figures of programs added to those
// of files would be wrong figures.
// A header longer than a piece of 127 characters comes as its first piece.
bool is_export_format(std::string_view first_line) {
  const bool whole_line = !first_line.empty() && first_line.back() == '\n';
  if (whole_line) first_line.remove_suffix(1);
  const auto is_header = [&](const std::string& header) {
    return whole_line ? first_line == header : std::string_view(header).starts_with(first_line);
  };
  // The chart and the page start with their XML declaration or doctype: a name given on
  // the command line can put the text of a row into their title.
  return first_line.starts_with('{') || first_line.starts_with("<?xml ") || first_line.starts_with("<!DOCTYPE html>") ||
         is_header(report_csv_header()) || is_header(compare_csv_header()) || starts_program_view(first_line);
}
}  // namespace

LineKind read_report_line(std::string_view line, ReportRow& row) {
  // The total row's figures are sums of the rows above it: adding them would count every
  // row twice. Its name field is "*total" padded with blanks, and its extension empty.
  constexpr std::string_view TOTAL_NAME_FIELD = "*total     ";
  static_assert(TOTAL_NAME_FIELD.size() == EXTENSION_OFFSET + 2);
  if (line.substr(0, TOTAL_NAME_FIELD.size()) == TOTAL_NAME_FIELD) return LineKind::total_row;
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
  std::uint64_t numbers[NUMBER_FIELDS] = {};
  if (text.size() == ROW_WIDTH) {
    if (!read_row_by_columns(text, row, numbers)) return LineKind::malformed_row;
  } else {
    std::string_view name;
    std::string_view extension;
    if (!read_by_words(line, name, extension, numbers)) return LineKind::malformed_row;
    set_key(row, name, extension);
  }
  row.exec_count = static_cast<std::uint16_t>(numbers[static_cast<std::size_t>(NumberField::exec)]);
  row.sr_requested = static_cast<std::uint32_t>(numbers[static_cast<std::size_t>(NumberField::sr_requested)]);
  row.sr_performed = static_cast<std::uint32_t>(numbers[static_cast<std::size_t>(NumberField::sr_performed)]);
  row.sw_requested = static_cast<std::uint32_t>(numbers[static_cast<std::size_t>(NumberField::sw_requested)]);
  row.sw_performed = static_cast<std::uint32_t>(numbers[static_cast<std::size_t>(NumberField::sw_performed)]);
  return LineKind::row;
}

bool read_report(ByteSource& source, const std::string& file_name, FileTable& table, MessageStream& messages) {
  TextReader reader(source);
  std::string_view line;
  ReportRow row;
  bool holds_report = false;
  bool skipped_row = false;
  while (reader.read_piece(line)) {
    if (reader.line_number() == 1 && is_export_format(line)) break;
    LineKind kind = read_report_line(line, row);
    if (kind == LineKind::row) {
      FileStats& stats = table.entry(table.find_file(row.name()));
      // The sums wrap at the widths of the report's columns, like the analyzer's own.
      stats.exec_count = static_cast<std::uint16_t>(stats.exec_count + row.exec_count);
      stats.sr_requested += row.sr_requested;
      stats.sr_performed += row.sr_performed;
      stats.sw_requested += row.sw_requested;
      stats.sw_performed += row.sw_performed;
    } else if (kind == LineKind::malformed_row) {
      LineBuilder number;
      number.decimal(reader.line_number());
      messages.say(file_name + " line " + std::string(number.view()) + ": not a well-formed report row, skipped");
      skipped_row = true;
    }
    if (kind == LineKind::header || kind == LineKind::row || kind == LineKind::total_row) holds_report = true;
  }
  // A log or some other file named by mistake adds nothing, and would otherwise pass
  // unseen in a run that ends well.
  if (!holds_report) messages.say(file_name + " holds no report, nothing merged from it");
  return holds_report && !skipped_row;
}

bool read_report_file(const std::string& file_name, FileTable& table, MessageStream& messages) {
  std::unique_ptr<FileSource> source = FileSource::open(file_name);
  if (source == nullptr) stop_with_error("can't open file " + file_name);
  messages.say_info("reading " + file_name);
  return read_report(*source, file_name, table, messages);
}
