// The report drawn.
#include "report/report_chart.h"

#include <string>
#include <utility>

#include "dos/text_export.h"

namespace {
// "reads 96 / 24 (25%)": requested, then performed and its percentage; "no reads" for none.
std::string figures(const char* what, const char* where, std::uint64_t requested, std::uint64_t performed) {
  std::string text;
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
    case SortKey::performed:
      break;
  }
  return "sectors performed";
}

}  // namespace

Chart report_chart(const ReportRows& rows, std::size_t drawn, const ReportOptions& options,
                   const ReportSource& source) {
  Chart chart;
  chart.heading = source.program;
  chart.heading += " report of ";
  chart.heading += joined_names(source.read_names);
  const ReportTotal& total = rows.total;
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
  // A chart that leaves rows out says so where it is seen.
  if (drawn < rows.listed) {
    chart.summary += "; ";
    append_grouped(chart.summary, drawn);
    chart.summary += " of ";
    append_grouped(chart.summary, rows.listed);
    chart.summary += " files, by ";
    chart.summary += sort_key_words(chart_sort_key(options));
  }
  chart.description.clear();
  chart.description += "Bar chart of ";
  append_decimal(chart.description, drawn);
  chart.description += " files sorted by ";
  chart.description += sort_key_word(chart_sort_key(options));
  chart.description +=
      ". For each file a pair of bars for its reads and a pair for its writes, on one scale: the "
      "sectors requested and, of those, the sectors performed, with the figures beside them as "
      "a sentence: performed of requested sectors from or to disk, and the percentage.";
  chart.legend = {{COLOUR_READS_REQUESTED, "reads requested"},
                  {COLOUR_READS_PERFORMED, "reads performed"},
                  {COLOUR_WRITES_REQUESTED, "writes requested"},
                  {COLOUR_WRITES_PERFORMED, "writes performed"}};
  for (std::size_t index = 0; index < drawn; ++index) {
    const FileStats& stats = *rows.rows[index].stats;
    ChartBand band;
    const PrintedName name = printed_name(stats.name);
    band.label = shown_name(name.name_part, name.extension);
    band.groups.push_back({{{stats.sr_requested, COLOUR_READS_REQUESTED}, {stats.sr_performed, COLOUR_READS_PERFORMED}},
                           figures("reads", "from", stats.sr_requested, stats.sr_performed)});
    band.groups.push_back(
        {{{stats.sw_requested, COLOUR_WRITES_REQUESTED}, {stats.sw_performed, COLOUR_WRITES_PERFORMED}},
         figures("writes", "to", stats.sw_requested, stats.sw_performed)});
    chart.bands.push_back(std::move(band));
  }
  return chart;
}
