// The report as a chart and a page.
#include "stats/report_views.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "stats/html_page.h"
#include "stats/report.h"
#include "stats/svg_chart.h"

namespace {
// "reads 96 / 24 (25%)": requested, then performed and its percentage; "no reads" for none.
std::string figures(const char* what, std::uint64_t requested, std::uint64_t performed) {
  // Both counts must be 0 for the short form. With 0 requested and 5 performed the text is "writes
  // 0 / 5 (0%)", so performed sectors are not hidden.
  if (requested == 0 && performed == 0) return std::string("no ") + what;
  return std::string(what) + ' ' + std::to_string(requested) + " / " + std::to_string(performed) + " (" +
         std::to_string(percentage(performed, requested)) + "%)";
}

// The name as the report prints it, with a '.' before an extension.
std::string shown_name(const char* name) {
  // The split comes before the conversion for display, so the dot is sought in the table's own
  // bytes. A name such as "A." has an empty extension and is shown as "a", without its dot.
  PrintedName printed = printed_name(name);
  std::string text = dos_display_text(printed.name_part);
  if (!printed.extension.empty()) text += '.' + dos_display_text(printed.extension);
  return text;
}

// Builds the chart for both the SVG picture and the page. `drawn` is used to index the rows, so it
// must not exceed their number. The summary is made from the total and so covers rows that were
// cut or are not drawn; it can be larger than the bars add up to.
Chart report_chart(const ReportRows& rows, std::size_t drawn, const ReportOptions& options,
                   const ReportSource& source) {
  Chart chart;
  chart.heading = std::string(source.program) + " report of " + joined_names(source.read_names);
  const ReportTotal& total = rows.total;
  chart.summary =
      "reads: " + std::to_string(total.sr_requested) + " sectors requested, " + std::to_string(total.sr_performed) +
      " performed (" + std::to_string(percentage(total.sr_performed, total.sr_requested)) +
      "%); writes: " + std::to_string(total.sw_requested) + " requested, " + std::to_string(total.sw_performed) +
      " performed (" + std::to_string(percentage(total.sw_performed, total.sw_requested)) + "%)";
  // Must name the same default as report_rows, which has already sorted the rows; otherwise the
  // description would state an order the bars do not have.
  const SortKey sort = options.sort.value_or(SortKey::performed);
  chart.description = "Bar chart of " + std::to_string(drawn) + " files sorted by " + std::string(sort_key_word(sort)) +
                      ". For each file a pair of bars for its reads and a pair for its writes, on one scale: the "
                      "sectors requested and, of those, the sectors performed, with the figures beside them as "
                      "requested / performed (percentage performed).";
  // The colours are the one link between the legend and the bars, so each must be the constant
  // that the bands below use.
  chart.legend = {{COLOUR_READS_REQUESTED, "reads requested"},
                  {COLOUR_READS_PERFORMED, "reads performed"},
                  {COLOUR_WRITES_REQUESTED, "writes requested"},
                  {COLOUR_WRITES_PERFORMED, "writes performed"}};
  for (std::size_t index = 0; index < drawn; ++index) {
    const FileStats& stats = *rows.rows[index].stats;
    ChartBand band;
    band.label = shown_name(stats.name);
    // The requested bar goes first because append_svg_chart draws the bars of a group from the top
    // down, which puts performed right below it.
    band.groups.push_back({{{stats.sr_requested, COLOUR_READS_REQUESTED}, {stats.sr_performed, COLOUR_READS_PERFORMED}},
                           figures("reads", stats.sr_requested, stats.sr_performed)});
    band.groups.push_back(
        {{{stats.sw_requested, COLOUR_WRITES_REQUESTED}, {stats.sw_performed, COLOUR_WRITES_PERFORMED}},
         figures("writes", stats.sw_requested, stats.sw_performed)});
    chart.bands.push_back(std::move(band));
  }
  return chart;
}

// A row of the page's table: the name and the extension, then the figures whole.
std::vector<HtmlCell> html_row(std::string name_part, std::string extension, const RowFigures& figures) {
  // The two texts leave the second member of the cell at its default, while the figures set it to
  // true, as the page's header does for the same columns. Two texts and seven figures make the
  // nine cells of that header.
  std::vector<HtmlCell> cells = {{std::move(name_part)}, {std::move(extension)}};
  for (std::uint64_t figure : figures) cells.push_back({std::to_string(figure), true});
  return cells;
}
}  // namespace

void write_report_svg(const ReportRows& rows, const ReportOptions& options, const ReportSource& source,
                      OutputSink& output) {
  std::string picture;
  // The rows were already cut by report_rows, so all of them are drawn. The final true asks for a
  // document of its own, with the XML declaration and a closing line break.
  append_svg_chart(picture, report_chart(rows, rows.rows.size(), options, source), true);
  output.write(picture);
}

void write_report_html(const ReportRows& rows, const ReportOptions& options, const ReportSource& source,
                       OutputSink& output) {
  // With 30 rows and no --top the table has 30 rows and the chart 25; with --top=all both have 30.
  // The smaller of the two numbers keeps the chart within the rows when there are fewer than
  // CHART_ROWS.
  const std::size_t drawn = options.top_given ? rows.rows.size() : std::min<std::size_t>(rows.rows.size(), CHART_ROWS);
  HtmlTable table;
  table.caption = "Every figure of the report: " + std::to_string(rows.rows.size()) + " files and the total";
  // This order must match html_row: name, extension, then the figures as figures_of lists them.
  table.header = {{"Name"},         {"Ext"},           {"Exec", true},    {"SR-Rqst", true}, {"SR-Pfrm", true},
                  {"SR-Pct", true}, {"SW-Rqst", true}, {"SW-Pfrm", true}, {"SW-Pct", true}};
  for (const TableRow& row : rows.rows) {
    PrintedName name = printed_name(row.stats->name);
    table.rows.push_back(
        html_row(dos_display_text(name.name_part), dos_display_text(name.extension), row_figures(*row.stats)));
  }
  // The percentages here are worked out from the summed sectors and are not an average of the
  // rows' percentages. The sums cover the rows before the cut, so with a --top they can exceed the
  // figures listed above them.
  table.total = html_row(TOTAL_ROW_NAME, "", row_figures(rows.total));
  write_html_page(report_chart(rows, drawn, options, source), table, output);
}
