// A table of figures as every view describes it: columns with a key, a label and how each
// format writes their cells, rows of cells and a total row. The report, the compare and the
// raw listing each build one; each format has one writer over any such table.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// What a cell holds, which decides how each format writes it.
enum class CellKind {
  text,    // text of the program's own (hexadecimal figures, "old"), the same in every form
  name,    // bytes of a DOS name: '?' for what a terminal must not get in the text forms,
           // UTF-8 of code page 437 in CSV and JSON, the glyphs of a DOS screen in HTML
  number,  // an unsigned figure
  change,  // a signed figure: "+0", "-4" in the text forms and HTML, "0", "-4" in CSV and JSON
};

struct Cell {
  std::string text;          // text and name cells
  std::uint64_t number = 0;  // number cells
  std::int64_t change = 0;   // change cells
  bool own_text = false;     // a name cell that holds the program's own text, as it stands
};

// The cells of a row, one per column; cells past the columns are the view's own, which no
// format writes (the depth that the text form indents a name by).
using Row = std::vector<Cell>;

// No cell: a field without one.
inline constexpr std::size_t NO_CELL = static_cast<std::size_t>(-1);

struct ViewColumn {
  std::string_view key = {};    // the CSV header's field and the JSON member
  std::string_view label = {};  // the HTML table's header
  CellKind kind = CellKind::number;
  bool in_json_total = true;  // a member of the JSON total's object
};

// How the text form joins the name cells of a row into one field: as the report prints
// them (the name part padded with blanks to 9, then the extension), or "part.ext".
enum class NameField { none, report, dotted };

// One field of a row in the text form: the cell it shows (with `name` = report or dotted,
// it and the next cell), padded to `width` (left or right aligned), after `before`.
struct TextField {
  std::size_t cell = 0;
  std::size_t width = 0;
  std::string_view before = {};
  std::string_view after = {};        // after a figure, inside its width: "%"
  std::size_t indent_cell = NO_CELL;  // a name indented by two blanks per unit of this cell
  NameField name = NameField::none;
  bool right = false;
  bool apart = false;           // at least one blank before the figure, however wide
  bool omit_empty = false;      // nothing at all where the cell is empty
  bool blank_in_total = false;  // blanks in the total row
};

struct TableView {
  std::span<const ViewColumn> columns;
  // The text form: its header lines (each with its line end), its fields, and the total
  // row's name field.
  std::string_view text_header;
  std::span<const TextField> text_fields;
  std::string_view text_total_name;
  bool total_apart = false;  // every figure of the total row keeps a blank before it
  // JSON: the members before the rows, each a key and its value as JSON, and the key of
  // the rows' array.
  std::vector<std::pair<std::string_view, std::string>> json_head;
  std::string_view json_rows_key = "rows";
  // For a tree of rows: the cells of a row's number and of its parent's (0 for none). Each
  // row's object then holds its children in a member named json_rows_key, and a row whose
  // parent is not among the rows stands in the top array.
  std::optional<std::pair<std::size_t, std::size_t>> json_tree;
  // The HTML table's caption.
  std::string html_caption;
  // The total row, and whether the text form and CSV show it (JSON and HTML show it
  // wherever there is one).
  std::optional<Row> total;
  bool total_in_lines = false;
};

// Writes a view row by row, so that a long listing needs no memory for its rows: begin(),
// then row() for each row in order, then end(), which writes the total where the format
// shows it and closes the document. The view (and the chart) must outlive the writer.
class ViewWriter {
 public:
  virtual ~ViewWriter() = default;
  virtual void begin() = 0;
  virtual void row(const Row& row) = 0;
  virtual void end() = 0;
  // Ends a document that a stop cuts short, where the format can say so and stay whole:
  // JSON closes the rows and adds the member "error" with `message`. The others write
  // nothing more.
  virtual void end_with_error(std::string_view message) { static_cast<void>(message); }
};

// Two constant tables of columns, one after the other.
template <std::size_t N, std::size_t M>
constexpr std::array<ViewColumn, N + M> joined_columns(std::span<const ViewColumn, N> first,
                                                       std::span<const ViewColumn, M> second) {
  std::array<ViewColumn, N + M> columns{};
  for (std::size_t index = 0; index < N; ++index) columns[index] = first[index];
  for (std::size_t index = 0; index < M; ++index) columns[N + index] = second[index];
  return columns;
}

// The CSV header of `columns`: their keys joined by commas, without a line end.
std::string csv_header(std::span<const ViewColumn> columns);
