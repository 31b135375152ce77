// The writers of a table view.
#include "report/view_writer.h"

#include <unordered_map>
#include <vector>

#include "dos/line_builder.h"
#include "dos/printable_name.h"
#include "dos/text_export.h"
#include "report/html_page.h"
#include "report/report_columns.h"

std::string report_name_field(std::string_view name_part, std::string_view extension, bool own_text) {
  std::string field(name_part);
  // A name part of 9 or more characters is followed by the extension's first character
  // at once, without the '.'.
  const char after = field.size() >= NAME_PART_WIDTH && !extension.empty() ? extension[0] : '\0';
  if (!own_text) make_printable_name(field.data(), field.size(), after);
  if (field.size() < NAME_PART_WIDTH) field.append(NAME_PART_WIDTH - field.size(), ' ');
  const std::size_t extension_start = field.size();
  field += extension;
  if (!own_text) make_printable_name(field.data() + extension_start, extension.size());
  return field;
}

namespace {
bool is_figure(CellKind kind) { return kind == CellKind::number || kind == CellKind::change; }

// The text form: fixed fields, the header first, the total row last where it is shown.
class TextWriter : public ViewWriter {
 public:
  TextWriter(const TableView& view, OutputSink& output) : view_(view), output_(output) {}
  void begin() override { output_.write(view_.text_header); }
  void row(const Row& row) override { write_line(row, false); }
  void end() override {
    if (view_.total && view_.total_in_lines) write_line(*view_.total, true);
  }

 private:
  // The total row's name goes into its first name field; the others stay blank.
  void field_text(const TextField& field, const Row& row, bool total, bool first_name) {
    if (field.name != NameField::none) {
      const bool own_text = row[field.cell].own_text;
      if (total) {
        if (first_name) piece_ = view_.text_total_name;
      } else if (field.name == NameField::report) {
        piece_ = report_name_field(row[field.cell].text, row[field.cell + 1].text, own_text);
      } else {
        piece_ = row[field.cell].text;
        if (!row[field.cell + 1].text.empty()) {
          piece_ += '.';
          piece_ += row[field.cell + 1].text;
        }
        if (!own_text) make_printable_name(piece_);
      }
      return;
    }
    const Cell& cell = row[field.cell];
    switch (view_.columns[field.cell].kind) {
      case CellKind::text:
        piece_ = cell.text;
        return;
      case CellKind::name:
        piece_ = cell.text;
        make_printable_name(piece_);
        return;
      case CellKind::number:
        append_decimal(piece_, cell.number);
        return;
      case CellKind::change:
        append_change(piece_, cell.change);
        return;
    }
  }

  // A line is built in a fixed buffer, as the programs' fixed-column lines always were:
  // a number is formatted into it without a text of its own.
  //
  // An indented name, which may be longer than the buffer holds, goes after the buffer's
  // text into a line of its own: the text form of a tree of any depth loses nothing.
  void write_line(const Row& row, bool total) {
    LineBuilder line;
    bool first_name = true;
    long_line_.clear();
    for (const TextField& field : view_.text_fields) {
      const bool figure = field.name == NameField::none && is_figure(view_.columns[field.cell].kind);
      const bool apart = field.apart || (total && view_.total_apart && figure);
      if (total && field.blank_in_total) {
        line.text(field.before);
        line.text_left("", field.width);
        continue;
      }
      if (figure && view_.columns[field.cell].kind == CellKind::number && !field.omit_empty && field.after.empty()) {
        line.text(field.before);
        if (apart) {
          line.decimal_apart(row[field.cell].number, field.width);
        } else {
          line.decimal(row[field.cell].number, field.width);
        }
        continue;
      }
      piece_.clear();
      field_text(field, row, total, first_name);
      if (field.name != NameField::none) first_name = false;
      piece_ += field.after;
      if (field.omit_empty && piece_.empty()) continue;
      if (field.indent_cell != NO_CELL) {
        long_line_ += line.view();
        line.clear();
        long_line_ += field.before;
        if (!total) long_line_.append(2 * row[field.indent_cell].number, ' ');
        long_line_ += piece_;
        continue;
      }
      line.text(field.before);
      if (field.right) {
        line.text_right(piece_, field.width, apart);
      } else {
        line.text_left(piece_, field.width);
      }
    }
    line.character('\n');
    if (long_line_.empty()) {
      output_.write(line.view());
    } else {
      long_line_ += line.view();
      output_.write(long_line_);
    }
  }

  const TableView& view_;
  OutputSink& output_;
  std::string piece_;
  std::string long_line_;
};

// RFC 4180 CSV: the header of the columns' keys, a line per row, the total where shown.
class CsvWriter : public ViewWriter {
 public:
  CsvWriter(const TableView& view, OutputSink& output) : view_(view), output_(output) {}
  void begin() override {
    line_ = csv_header(view_.columns);
    line_ += '\n';
    output_.write(line_);
  }
  void row(const Row& row) override {
    line_.clear();
    for (std::size_t index = 0; index < view_.columns.size(); ++index) {
      if (index > 0) line_ += ',';
      const Cell& cell = row[index];
      switch (view_.columns[index].kind) {
        case CellKind::text:
        case CellKind::name:
          append_csv_field(line_, cell.text);
          break;
        case CellKind::number:
          append_decimal(line_, cell.number);
          break;
        case CellKind::change:
          append_plain_signed(line_, cell.change);
          break;
      }
    }
    line_ += '\n';
    output_.write(line_);
  }
  void end() override {
    if (view_.total && view_.total_in_lines) row(*view_.total);
  }

 private:
  const TableView& view_;
  OutputSink& output_;
  std::string line_;
};

// One JSON object on one line: the head's members, the rows' array, the total.
class JsonWriter : public ViewWriter {
 public:
  JsonWriter(const TableView& view, OutputSink& output) : view_(view), output_(output) {}
  void begin() override {
    text_.clear();
    text_ += "{";
    for (const auto& [key, value] : view_.json_head) {
      if (text_.size() > 1) text_ += ',';
      append_key(key);
      text_ += value;
    }
    if (!view_.json_head.empty()) text_ += ',';
    append_key(view_.json_rows_key);
    text_ += '[';
    output_.write(text_);
  }
  void row(const Row& row) override {
    text_.clear();
    if (view_.json_tree) {
      // A tree is written at the end, when every row's children are known.
      append_members(row, false);
      tree_.push_back({row[view_.json_tree->first].number, row[view_.json_tree->second].number, text_});
      return;
    }
    text_ += first_row_ ? "{" : ",{";
    first_row_ = false;
    append_members(row, false);
    text_ += '}';
    output_.write(text_);
  }
  void end() override {
    text_.clear();
    if (view_.json_tree) append_tree();
    text_ += "]";
    if (view_.total) {
      text_ += ",\"total\":{";
      append_members(*view_.total, true);
      text_ += '}';
    }
    text_ += "}\n";
    output_.write(text_);
  }
  void end_with_error(std::string_view message) override {
    text_.clear();
    text_ += "],\"error\":";
    append_json_string(text_, message);
    text_ += "}\n";
    output_.write(text_);
  }

 private:
  void append_key(std::string_view key) {
    text_ += '"';
    text_ += key;
    text_ += "\":";
  }
  // The rows of the tree, each with its children in the rows' member: walked with a stack
  // of its own, so that no depth of the tree can exhaust the program's.
  void append_tree() {
    std::unordered_map<std::uint64_t, std::size_t> index_of;
    for (std::size_t index = 0; index < tree_.size(); ++index) index_of.emplace(tree_[index].number, index);
    std::vector<std::vector<std::size_t>> children(tree_.size());
    std::vector<std::size_t> roots;
    for (std::size_t index = 0; index < tree_.size(); ++index) {
      const auto parent = index_of.find(tree_[index].parent);
      if (tree_[index].parent != 0 && parent != index_of.end() && parent->second != index) {
        children[parent->second].push_back(index);
      } else {
        roots.push_back(index);
      }
    }
    struct Level {
      const std::vector<std::size_t>* rows;
      std::size_t next;
    };
    std::vector<Level> stack{{&roots, 0}};
    while (!stack.empty()) {
      Level& level = stack.back();
      if (level.next == level.rows->size()) {
        stack.pop_back();
        if (!stack.empty()) text_ += "]}";
        continue;
      }
      if (level.next > 0) text_ += ',';
      const std::size_t index = (*level.rows)[level.next++];
      text_ += '{';
      text_ += tree_[index].members;
      text_ += ',';
      append_key(view_.json_rows_key);
      text_ += '[';
      stack.push_back({&children[index], 0});
    }
  }

  void append_members(const Row& row, bool total) {
    bool first = true;
    for (std::size_t index = 0; index < view_.columns.size(); ++index) {
      const ViewColumn& column = view_.columns[index];
      if (total && !column.in_json_total) continue;
      if (!first) text_ += ',';
      first = false;
      append_key(column.key);
      switch (column.kind) {
        case CellKind::text:
        case CellKind::name:
          append_json_string(text_, row[index].text);
          break;
        case CellKind::number:
          append_decimal(text_, row[index].number);
          break;
        case CellKind::change:
          append_plain_signed(text_, row[index].change);
          break;
      }
    }
  }

  struct TreeRow {
    std::uint64_t number;
    std::uint64_t parent;
    std::string members;
  };
  const TableView& view_;
  OutputSink& output_;
  std::string text_;
  bool first_row_ = true;
  std::vector<TreeRow> tree_;
};

// The SVG chart alone: the rows are drawn as the chart's bands, made by the view's owner.
class SvgWriter : public ViewWriter {
 public:
  SvgWriter(const Chart& chart, OutputSink& output) : chart_(chart), output_(output) {}
  void begin() override {
    std::string picture;
    append_svg_chart(picture, chart_, true);
    output_.write(picture);
  }
  void row(const Row&) override {}
  void end() override {}

 private:
  const Chart& chart_;
  OutputSink& output_;
};
}  // namespace

std::unique_ptr<ViewWriter> view_writer(ReportFormat format, const TableView& view, const Chart* chart,
                                        OutputSink& output) {
  switch (format) {
    case ReportFormat::csv:
      return std::make_unique<CsvWriter>(view, output);
    case ReportFormat::json:
      return std::make_unique<JsonWriter>(view, output);
    case ReportFormat::svg:
      return std::make_unique<SvgWriter>(*chart, output);
    case ReportFormat::html:
      return html_page_writer(view, *chart, output);
    case ReportFormat::table:
      break;
  }
  return std::make_unique<TextWriter>(view, output);
}
