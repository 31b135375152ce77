// The compare drawn.
#include "merger/compare_chart.h"

#include <string>
#include <utility>

#include "dos/text_export.h"

// Builds the chart of a finished compare as plain data for others to write: heading, summary,
// description, legend and one band per drawn row, in the order the rows already have. Nothing is
// sorted or filtered here. The summary takes its figures from `compare.total`, so they also count
// files the chart leaves out. `drawn` must not exceed the number of rows, which are indexed
// without a check.
Chart compare_chart(const Compare& compare, std::size_t drawn, const CompareSource& source) {
  Chart chart;
  chart.heading.clear();
  chart.heading += "vep compare of ";
  chart.heading += source.old_name;
  chart.heading += " (old) and ";
  chart.heading += source.new_name;
  chart.heading += " (new)";
  const CompareRow& total = compare.total;
  chart.summary.clear();
  chart.summary += "sectors performed: old ";
  append_grouped(chart.summary, total.old_sr + total.old_sw);
  chart.summary += ", new ";
  append_grouped(chart.summary, total.new_sr + total.new_sw);
  chart.summary += ", change ";
  append_grouped_change(chart.summary, total.sr_change() + total.sw_change());
  chart.summary += " (reads ";
  append_grouped_change(chart.summary, total.sr_change());
  chart.summary += ", writes ";
  append_grouped_change(chart.summary, total.sw_change());
  chart.summary += ")";
  // A chart that leaves rows out says so where it is seen.
  if (drawn < compare.listed) {
    // `listed` was counted before the top cut the rows, so a top of 2 among 6 files gives "2 of 6
    // files".
    chart.summary += "; ";
    append_grouped(chart.summary, drawn);
    chart.summary += " of ";
    append_grouped(chart.summary, compare.listed);
    chart.summary += " files, by change";
  }
  chart.description.clear();
  chart.description += "Bar chart of ";
  append_decimal(chart.description, drawn);
  chart.description +=
      " files sorted by how much their performed sectors changed, largest change first. For each "
      "file a bar of its sectors performed (reads and writes) in the old report and one in the new "
      "report, on one scale, with the figures as old -> new and the change.";
  chart.legend = {{COLOUR_OLD, "old: sectors performed"}, {COLOUR_NEW, "new: sectors performed"}};
  for (std::size_t index = 0; index < drawn; ++index) {
    const CompareRow& row = compare.rows[index];
    // Reads and writes are netted here, while the rows are ranked by the larger of the two
    // changes. A file with reads -100 and writes +100 thus ranks high and still shows a change of
    // 0, in the plain text colour.
    const std::int64_t change = row.sr_change() + row.sw_change();
    ChartGroup group;
    group.bars = {{row.old_sr + row.old_sw, COLOUR_OLD}, {row.new_sr + row.new_sw, COLOUR_NEW}};
    append_grouped(group.figures, row.old_sr + row.old_sw);
    group.figures += " -> ";
    append_grouped(group.figures, row.new_sr + row.new_sw);
    group.figures += " (";
    append_grouped_change(group.figures, change);
    group.figures += ")";
    if (row.found_in != FoundIn::both) {
      group.figures += " only in ";
      group.figures += found_in_text(row.found_in);
    }
    group.figures_colour = change > 0 ? COLOUR_MORE : change < 0 ? COLOUR_LESS : COLOUR_TEXT;
    chart.bands.push_back({shown_name(row.name_part, row.extension), {std::move(group)}});
  }
  return chart;
}
