// The report drawn.
#include "report/report_chart.h"

#include <string>
#include <utility>

#include "dos/text_export.h"

namespace {
// "reads 96 / 24 (25%)": requested, then performed and its percentage; "no reads" for none.
std::string figures(const char* what, const char* where, std::uint64_t requested, std::uint64_t performed) {
  // `requested` comes first among the parameters, but the sentence puts `performed` first: 96
  // requested and 24 performed give "reads 24 of 96 sectors from disk, 25%".
  std::string text;
  // Both have to be zero. Sectors performed with none requested still get the full sentence.
  if (requested == 0 && performed == 0) {
    text += "no ";
    text += what;
    return text;
  }
  text += what;
  text += ' ';
  append_grouped(text, performed);
  text += " of ";
  append_grouped(text, requested);
  text += " sectors ";
  text += where;
  text += " disk, ";
  append_decimal(text, percentage(performed, requested));
  text += '%';
  return text;
}

// What a sort key orders by, in words.
const char* sort_key_words(SortKey key) {
  // There is no default label, so a key without a case of its own gets the words for sectors
  // performed, as SortKey::performed does.
  switch (key) {
    case SortKey::name:
      return "name";
    case SortKey::exec:
      return "executions";
    case SortKey::sr_requested:
      return "sectors read, requested";
    case SortKey::sr_performed:
      return "sectors read from disk";
    case SortKey::sr_percentage:
      return "read percentage";
    case SortKey::sw_requested:
      return "sectors written, requested";
    case SortKey::sw_performed:
      return "sectors written to disk";
    case SortKey::sw_percentage:
      return "write percentage";
    case SortKey::runs:
      return "runs";
    case SortKey::files:
      return "files";
    case SortKey::performed:
      break;
  }
  return "sectors performed";
}

}  // namespace

// Shared by the report and the views by program: the callers put their rows into ChartedRows, and
// the wording and the bars are made here alone. Rows are drawn in the order given, so the caller
// must already have sorted them by chart_sort_key for the text to be true.
Chart figures_chart(const ChartedRows& rows, const ReportOptions& options, const ReportSource& source) {
  Chart chart;
  chart.heading = source.program;
  chart.heading += ' ';
  chart.heading += rows.what;
  chart.heading += " of ";
  chart.heading += joined_names(source.read_names);
  // Taken from the caller and not added up from the bars, so the summary can cover rows that are
  // not drawn.
  const ChartedFigures& total = rows.total;
  chart.summary.clear();
  chart.summary += "reads: ";
  append_grouped(chart.summary, total.sr_requested);
  chart.summary += " sectors requested, ";
  append_grouped(chart.summary, total.sr_performed);
  chart.summary += " performed (";
  append_decimal(chart.summary, percentage(total.sr_performed, total.sr_requested));
  chart.summary += "%); writes: ";
  append_grouped(chart.summary, total.sw_requested);
  chart.summary += " requested, ";
  append_grouped(chart.summary, total.sw_performed);
  chart.summary += " performed (";
  append_decimal(chart.summary, percentage(total.sw_performed, total.sw_requested));
  chart.summary += "%)";
  const std::size_t drawn = rows.rows.size();
  // A chart that leaves rows out says so where it is seen.
  if (drawn < rows.listed) {
    // With 20 bars for 35 files sorted by sectors performed, this adds "; 20 of 35 files, by
    // sectors performed". When nothing is left out, the summary ends with the write percentage.
    chart.summary += "; ";
    append_grouped(chart.summary, drawn);
    chart.summary += " of ";
    append_grouped(chart.summary, rows.listed);
    chart.summary += ' ';
    chart.summary += rows.noun;
    chart.summary += ", by ";
    chart.summary += sort_key_words(chart_sort_key(options));
  }
  chart.description.clear();
  chart.description += "Bar chart of ";
  // The number of bars drawn, not of rows listed.
  append_decimal(chart.description, drawn);
  chart.description += ' ';
  chart.description += rows.noun;
  chart.description += " sorted by ";
  chart.description += sort_key_word(chart_sort_key(options));
  chart.description += ". For each ";
  chart.description += rows.one;
  chart.description +=
      " a pair of bars for its reads and a pair for its writes, on one scale: the "
      "sectors requested and, of those, the sectors performed, with the figures beside them as "
      "a sentence: performed of requested sectors from or to disk, and the percentage.";
  // The colours tie the legend to the bars below; a colour changed in one place has to change in
  // the other.
  chart.legend = {{COLOUR_READS_REQUESTED, "reads requested"},
                  {COLOUR_READS_PERFORMED, "reads performed"},
                  {COLOUR_WRITES_REQUESTED, "writes requested"},
                  {COLOUR_WRITES_PERFORMED, "writes performed"}};
  for (const ChartedRow& row : rows.rows) {
    ChartBand band;
    band.label = row.label;
    const ChartedFigures& figures_of_row = row.figures;
    // Reads come before writes, and within a pair requested before performed, which is the order
    // the description promises. A row without any reads or writes still gets both groups, with "no
    // reads" and "no writes" as their text.
    band.groups.push_back(
        {{{figures_of_row.sr_requested, COLOUR_READS_REQUESTED}, {figures_of_row.sr_performed, COLOUR_READS_PERFORMED}},
         figures("reads", "from", figures_of_row.sr_requested, figures_of_row.sr_performed)});
    band.groups.push_back({{{figures_of_row.sw_requested, COLOUR_WRITES_REQUESTED},
                            {figures_of_row.sw_performed, COLOUR_WRITES_PERFORMED}},
                           figures("writes", "to", figures_of_row.sw_requested, figures_of_row.sw_performed)});
    chart.bands.push_back(std::move(band));
  }
  return chart;
}

// `drawn` must not exceed the number of rows, as the loop indexes up to it unchecked; write_report
// gets it from rows_drawn with that very number.
Chart report_chart(const ReportRows& rows, std::size_t drawn, const ReportOptions& options,
                   const ReportSource& source) {
  ChartedRows charted;
  charted.what = "report";
  charted.noun = "files";
  charted.one = "file";
  charted.total = {rows.total.sr_requested, rows.total.sr_performed, rows.total.sw_requested, rows.total.sw_performed};
  // Kept apart from the size of rows.rows, so that figures_chart can tell when rows are left out.
  charted.listed = rows.listed;
  for (std::size_t index = 0; index < drawn; ++index) {
    const FileStats& stats = *rows.rows[index].stats;
    const PrintedName name = printed_name(stats.name);
    // The figures follow the member order of ChartedFigures: read requested and performed, then
    // written requested and performed. Swapping two would still compile and mislabel the bars.
    charted.rows.push_back({shown_name(name.name_part, name.extension),
                            {stats.sr_requested, stats.sr_performed, stats.sw_requested, stats.sw_performed}});
  }
  return figures_chart(charted, options, source);
}
