// The compare as a chart and a page.
#include "merger/compare_views.h"

#include <algorithm>
#include <string>

#include "stats/html_page.h"
#include "stats/report.h"
#include "stats/svg_chart.h"

namespace {
// Turns a finished Compare into a Chart and, for the page, an HtmlTable, and gives them to the SVG
// and HTML writers. Both outputs share compare_chart, which draws the leading rows in the order
// compare_tables left them: the picture draws all of them, the page may draw fewer but lists every
// one in its table. File names pass through dos_display_text on their way into either.
std::string shown_name(const CompareRow& row) {
  std::string text = dos_display_text(row.name_part);
  if (!row.extension.empty()) text += '.' + dos_display_text(row.extension);
  return text;
}

// `drawn` must not exceed the number of rows, since the loop indexes them unchecked.
Chart compare_chart(const Compare& compare, std::size_t drawn, const CompareSource& source) {
  Chart chart;
  chart.heading = "vep compare of " + source.old_name + " (old) and " + source.new_name + " (new)";
  const CompareRow& total = compare.total;
  // These sums include rows a top has cut, so they can be larger than what the bars add up to.
  chart.summary = "sectors performed: old " + std::to_string(total.old_sr + total.old_sw) + ", new " +
                  std::to_string(total.new_sr + total.new_sw) + ", change " +
                  signed_change_text(total.sr_change() + total.sw_change()) + " (reads " +
                  signed_change_text(total.sr_change()) + ", writes " + signed_change_text(total.sw_change()) + ")";
  chart.description = "Bar chart of " + std::to_string(drawn) +
                      " files sorted by how much their performed sectors changed, largest change first. For each "
                      "file a bar of its sectors performed (reads and writes) in the old report and one in the new "
                      "report, on one scale, with the figures as old -> new and the change.";
  chart.legend = {{COLOUR_OLD, "old: sectors performed"}, {COLOUR_NEW, "new: sectors performed"}};
  for (std::size_t index = 0; index < drawn; ++index) {
    const CompareRow& row = compare.rows[index];
    // Reads and writes can cancel out: 10 reads before and 5 writes after show as "10 -> 5 (-5)".
    const std::int64_t change = row.sr_change() + row.sw_change();
    ChartGroup group;
    group.bars = {{row.old_sr + row.old_sw, COLOUR_OLD}, {row.new_sr + row.new_sw, COLOUR_NEW}};
    group.figures = std::to_string(row.old_sr + row.old_sw) + " -> " + std::to_string(row.new_sr + row.new_sw) + " (" +
                    signed_change_text(change) + ")";
    // The missing side has a bar of 0, just like a file that was present but moved no sectors; the
    // words tell the two apart.
    if (row.found_in == FoundIn::old_only) group.figures += " only in old";
    if (row.found_in == FoundIn::new_only) group.figures += " only in new";
    group.figures_colour = change > 0 ? COLOUR_MORE : change < 0 ? COLOUR_LESS : COLOUR_TEXT;
    chart.bands.push_back({shown_name(row), {std::move(group)}});
  }
  return chart;
}

// The second member is true for number cells, as in the header's six number columns; text cells
// leave it out.
HtmlCell figure(std::uint64_t value) { return {std::to_string(value), true}; }
HtmlCell change(std::int64_t value) { return {signed_change_text(value), true}; }

std::vector<HtmlCell> cells(const CompareRow& row, std::string name_part, std::string only_in) {
  // The nine cells must stay in the order of the header that write_compare_html sets up.
  return {{std::move(name_part)}, {dos_display_text(row.extension)}, figure(row.old_sr),
          figure(row.new_sr),     change(row.sr_change()),           figure(row.old_sw),
          figure(row.new_sw),     change(row.sw_change()),           {std::move(only_in)}};
}
}  // namespace

void write_compare_svg(const Compare& compare, const CompareSource& source, OutputSink& output) {
  std::string picture;
  append_svg_chart(picture, compare_chart(compare, compare.rows.size(), source), true);
  output.write(picture);
}

void write_compare_html(const Compare& compare, const ReportOptions& options, const CompareSource& source,
                        OutputSink& output) {
  // Without a given top, 30 rows draw CHART_ROWS bands and 3 rows draw 3; with one, the rows are
  // already cut as asked and all are drawn.
  const std::size_t drawn =
      options.top_given ? compare.rows.size() : std::min<std::size_t>(compare.rows.size(), CHART_ROWS);
  HtmlTable table;
  // Counts the rows listed, after any cut, while the total row still covers the files that were
  // cut.
  table.caption = "Sectors performed per file: " + std::to_string(compare.rows.size()) + " files and the total";
  table.header = {{"Name"},         {"Ext"},          {"SR-Old", true}, {"SR-New", true}, {"SR-Chg", true},
                  {"SW-Old", true}, {"SW-New", true}, {"SW-Chg", true}, {"Only in"}};
  for (const CompareRow& row : compare.rows) {
    const char* only_in = row.found_in == FoundIn::old_only ? "old" : row.found_in == FoundIn::new_only ? "new" : "";
    table.rows.push_back(cells(row, dos_display_text(row.name_part), only_in));
  }
  table.total = cells(compare.total, TOTAL_ROW_NAME, "");
  write_html_page(compare_chart(compare, drawn, source), table, output);
}
