// The report as an HTML page.
#include "stats/html_page.h"

#include "dos/text_export.h"

namespace {
// Builds the page as text and hands it to the sink in order: the head, chart and table header in
// one write, then each table row in its own, then the foot. Headings, summary, caption and cell
// texts go through append_xml_host_text, while tags and this style sheet are appended as they
// stand.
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

// Appends to `out` without clearing it. `tag` goes out unescaped, so it must be a plain element
// name.
void append_cells(std::string& out, const std::vector<HtmlCell>& cells, const char* tag) {
  out += "<tr>";
  for (const HtmlCell& cell : cells) {
    out += '<';
    out += tag;
    // The class name has to match the th.figure and td.figure rules in STYLE, which set the cell
    // right.
    if (cell.figure) out += " class=\"figure\"";
    out += '>';
    append_xml_host_text(out, cell.text);
    out += "</";
    out += tag;
    out += '>';
  }
  out += "</tr>\n";
}
}  // namespace

void write_html_page(const Chart& chart, const HtmlTable& table, OutputSink& output) {
  std::string page = "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\"/>\n<title>";
  append_xml_host_text(page, chart.heading);
  page += "</title>\n<style>\n";
  page += STYLE;
  page += "</style>\n</head>\n<body>\n<h1>";
  append_xml_host_text(page, chart.heading);
  page += "</h1>\n<p>";
  append_xml_host_text(page, chart.summary);
  page += "</p>\n<figure>\n";
  append_svg_chart(page, chart, false);
  page += "\n</figure>\n<table>\n<caption>";
  append_xml_host_text(page, table.caption);
  page += "</caption>\n<thead>\n";
  append_cells(page, table.header, "th");
  page += "</thead>\n<tbody>\n";
  output.write(page);
  std::string row;
  for (const std::vector<HtmlCell>& cells : table.rows) {
    // append_cells only adds, so without this each write would repeat the earlier rows.
    row.clear();
    append_cells(row, cells, "td");
    output.write(row);
  }
  // Assigned, not appended: what `page` held has already been written.
  page = "</tbody>\n<tfoot>\n";
  append_cells(page, table.total, "td");
  page += "</tfoot>\n</table>\n</body>\n</html>\n";
  output.write(page);
}
