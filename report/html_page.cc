// The report as an HTML page.
#include "report/html_page.h"

#include "dos/text_export.h"

namespace {
// Builds the page in `text_` and hands it to the output in pieces, so a long table is not held in
// memory as a whole. begin() writes everything from the doctype to the opened <tbody>, each row()
// one table row, and end() the total and the closing tags. They have to be called in that order,
// begin() and end() once each, or the tags do not nest. Header and body cells go through the same
// helpers, and rows and total share append_row.
constexpr char STYLE[] =
    "body{font-family:sans-serif;margin:1em 2em;color:#000;background:#fff}\n"
    "h1{font-size:1.3em}\n"
    "figure{margin:1em 0;page-break-inside:avoid;break-inside:avoid}\n"
    "svg{max-width:100%;height:auto}\n"
    "table{border-collapse:collapse;font-family:monospace}\n"
    "caption{text-align:left;font-family:sans-serif;padding:0.3em 0}\n"
    "th,td{border:1px solid #999;padding:0.15em 0.6em;text-align:left;white-space:pre}\n"
    "th.figure,td.figure{text-align:right;font-variant-numeric:tabular-nums}\n"
    "thead th{background:#e8e8e8}\n"
    "tfoot th,tfoot td{font-weight:bold;border-top:2px solid #000}\n"
    "thead{display:table-header-group}\n"
    "tr{page-break-inside:avoid;break-inside:avoid}\n";

// Decides the alignment class for a column's header cell and its body cells alike, so the two line
// up.
bool is_figure(CellKind kind) { return kind == CellKind::number || kind == CellKind::change; }

void open_cell(std::string& out, const char* tag, bool figure) {
  out += '<';
  out += tag;
  if (figure) out += " class=\"figure\"";
  out += '>';
}

void close_cell(std::string& out, const char* tag) {
  out += "</";
  out += tag;
  out += '>';
}

class HtmlPageWriter : public ViewWriter {
 public:
  HtmlPageWriter(const TableView& view, const Chart& chart, OutputSink& output)
      : view_(view), chart_(chart), output_(output) {}

  void begin() override {
    text_.clear();
    text_ += "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\"/>\n<title>";
    append_xml_host_text(text_, chart_.heading);
    text_ += "</title>\n<style>\n";
    // The style goes in unescaped, unlike the texts around it. It holds no '<' or '&', which keeps
    // the page well-formed as XML; a rule added to it has to keep that.
    text_ += STYLE;
    text_ += "</style>\n</head>\n<body>\n<h1>";
    append_xml_host_text(text_, chart_.heading);
    text_ += "</h1>\n<p>";
    append_xml_host_text(text_, chart_.summary);
    text_ += "</p>\n<figure>\n";
    append_svg_chart(text_, chart_, false);
    text_ += "\n</figure>\n<table>\n<caption>";
    append_xml_host_text(text_, view_.html_caption);
    text_ += "</caption>\n<thead>\n<tr>";
    for (const ViewColumn& column : view_.columns) {
      open_cell(text_, "th", is_figure(column.kind));
      append_xml_host_text(text_, column.label);
      close_cell(text_, "th");
    }
    text_ += "</tr>\n</thead>\n<tbody>\n";
    output_.write(text_);
  }

  void row(const Row& row) override {
    text_.clear();
    append_row(row);
    output_.write(text_);
  }

  void end() override {
    text_.clear();
    text_ += "</tbody>\n<tfoot>\n";
    // Without a total the <tfoot> is still written, but empty.
    if (view_.total) append_row(*view_.total);
    text_ += "</tfoot>\n</table>\n</body>\n</html>\n";
    output_.write(text_);
  }

 private:
  // Goes by the view's columns, so a row needs at least as many cells as there are columns.
  // Further cells are left out, such as the depth that a run's row keeps after its last column.
  void append_row(const Row& row) {
    text_ += "<tr>";
    for (std::size_t index = 0; index < view_.columns.size(); ++index) {
      const CellKind kind = view_.columns[index].kind;
      open_cell(text_, "td", is_figure(kind));
      // The number, name and change cases append, so what the cell before left has to go first.
      cell_.clear();
      switch (kind) {
        case CellKind::text:
          cell_ = row[index].text;
          break;
        case CellKind::name:
          // The DOS bytes become UTF-8 here and are escaped only below, with the other kinds.
          append_cp437_utf8(cell_, row[index].text, Glyphs::high_and_control);
          break;
        case CellKind::number:
          append_decimal(cell_, row[index].number);
          break;
        case CellKind::change:
          append_change(cell_, row[index].change);
          break;
      }
      append_xml_host_text(text_, cell_);
      close_cell(text_, "td");
    }
    text_ += "</tr>\n";
  }

  // The view, chart and output are held by reference and must outlive the writer.
  const TableView& view_;
  const Chart& chart_;
  OutputSink& output_;
  std::string text_;
  std::string cell_;
};
}  // namespace

std::unique_ptr<ViewWriter> html_page_writer(const TableView& view, const Chart& chart, OutputSink& output) {
  return std::make_unique<HtmlPageWriter>(view, chart, output);
}
