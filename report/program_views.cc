// The views of a log by program.
#include "report/program_views.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "dos/text_export.h"
#include "report/program_view_columns.h"
#include "report/report_chart.h"
#include "report/svg_chart.h"
#include "report/table_view.h"
#include "report/view_writer.h"

namespace {
// Offsets of the performed sectors from a view's first figure. They have to match the order in
// which fill_figures lays out its values.
constexpr std::size_t SR_PERFORMED = 1;
constexpr std::size_t SW_PERFORMED = 4;

// The nine figures of `figures` into the cells from `first` on.
void fill_figures(const ActivityFigures& figures, Row& row, std::size_t first) {
  // Other code counts on this order: sort_rows turns a sort key into an offset in it, and
  // total_row passes over offsets 2 and 5 as the percentages. The row must already reach cell
  // first + 8, since nothing here resizes it.
  const std::uint64_t values[FIGURES] = {
      figures.sr_requested, figures.sr_performed,  percentage(figures.sr_performed, figures.sr_requested),
      figures.sw_requested, figures.sw_performed,  percentage(figures.sw_performed, figures.sw_requested),
      figures.calls,        figures.disk_requests, figures.failed_requests};
  for (std::size_t index = 0; index < FIGURES; ++index) row[first + index].number = values[index];
}

// A name into two name cells, as the report prints it.
void fill_name(const char* name, bool own_text, Row& row, std::size_t cell) {
  // One flag marks both cells. It is true for a program named after its PSP and false for a file's
  // name; total_row sets it itself on its name cells.
  const PrintedName printed = printed_name(name);
  row[cell].text = printed.name_part;
  row[cell].own_text = own_text;
  row[cell + 1].text = printed.extension;
  row[cell + 1].own_text = own_text;
}

// One row of a view, ready to be written, and what the chart draws of it.
struct ViewRow {
  // Swapped away when the view is written, so whatever else needs the cells has to read them
  // before that.
  Row cells;
  ChartedFigures chart;
  std::string label;  // the chart's
};

// The names of a row, printed, from the lowest: the order of rows of equal figures.
bool names_before(const Row& a, const Row& b, std::size_t names) {
  // The first differing cell decides. Rows whose compared names are equal give false both ways
  // round, as std::sort requires of an ordering.
  for (std::size_t cell = 0; cell < names; ++cell) {
    if (a[cell].text != b[cell].text) return bytes_before(a[cell].text, b[cell].text);
  }
  return false;
}

// Sorts as the report's rows sort: numbers from the largest down, ties by the names as
// printed; --reverse turns the numbers around and, sorted by name, the names.
void sort_rows(std::vector<ViewRow>& rows, ViewBy by, SortKey key, bool reverse) {
  const std::size_t figures = view_first_figure(by);
  const std::size_t names = by == ViewBy::program_file ? 4 : 2;
  const auto value = [&](const Row& row) -> std::uint64_t {
    switch (key) {
      case SortKey::name:
        // The same value for every row, which leaves the order to the names.
        return 0;
      case SortKey::performed:
        return row[figures + SR_PERFORMED].number + row[figures + SW_PERFORMED].number;
      case SortKey::runs:
        return row[2].number;
      case SortKey::files:
        return row[3].number;
      case SortKey::exec:
        // A program's executions are its runs; a program and file's, its Exec.
        return row[by == ViewBy::program ? 2 : 4].number;
      case SortKey::sr_requested:
      case SortKey::sr_performed:
      case SortKey::sr_percentage:
      case SortKey::sw_requested:
      case SortKey::sw_performed:
      case SortKey::sw_percentage:
        break;
    }
    // Relies on the enumerators from sr_requested to sw_percentage being consecutive and in the
    // order of fill_figures. In the program view, whose figures follow four cells, sw_requested is
    // three past sr_requested and so reads cell 4 + 3 = 7.
    return row[figures + static_cast<std::size_t>(key) - static_cast<std::size_t>(SortKey::sr_requested)].number;
  };
  // Sorting pairs of value and old index works out each value once and leaves the rows in place
  // until their order is known.
  std::vector<std::pair<std::uint64_t, std::size_t>> keyed;
  keyed.reserve(rows.size());
  for (std::size_t index = 0; index < rows.size(); ++index) keyed.emplace_back(value(rows[index].cells), index);
  const bool by_name = key == SortKey::name;
  // Values 5, 9, 5 with the names b, a, a come out as 9 a, 5 a, 5 b, and with reverse as 5 a, 5 b,
  // 9 a: the names of a tie still ascend. Sorted by name, the two sides are exchanged instead. The
  // old index comes last because std::sort is not stable, so rows equal in value and names keep
  // the order they came in.
  std::sort(keyed.begin(), keyed.end(), [&](const auto& a, const auto& b) {
    if (a.first != b.first) return reverse ? a.first < b.first : a.first > b.first;
    const Row& first = rows[(reverse && by_name ? b : a).second].cells;
    const Row& second = rows[(reverse && by_name ? a : b).second].cells;
    if (names_before(first, second, names)) return true;
    if (names_before(second, first, names)) return false;
    return a.second < b.second;
  });
  std::vector<ViewRow> sorted;
  sorted.reserve(rows.size());
  // Each index occurs once in `keyed`, so no row is moved from twice.
  for (const auto& [unused, index] : keyed) sorted.push_back(std::move(rows[index]));
  rows = std::move(sorted);
}

// What the view is called in the chart and the page.
struct ViewWords {
  // `what` goes into the chart's heading, `noun` is the plural for its summary and the page's
  // caption, `one` the singular for its description, and `by` the value of "by" in the JSON.
  std::string_view what;
  std::string_view noun;
  std::string_view one;
  std::string_view by;
};
ViewWords words_of(ViewBy by) {
  switch (by) {
    case ViewBy::run:
      return {"runs", "runs", "run", "run"};
    case ViewBy::program_file:
      return {"programs and files", "programs and files", "program and file", "program,file"};
    case ViewBy::file:
    case ViewBy::program:
      break;
  }
  return {"programs", "programs", "program", "program"};
}

// Expects the extension in the cell right after the name part, as fill_name leaves them.
std::string shown(const Row& row, std::size_t cell) { return shown_name(row[cell].text, row[cell + 1].text); }

// The shown rows of the view, in the activity's order, with their chart labels.
std::vector<ViewRow> view_rows(ViewBy by, const ProgramActivity& activity, const FileTable& table,
                               const ExcludeList& excludes, bool labelled) {
  std::vector<ViewRow> rows;
  // The run view's rows are one cell longer than its columns, to make room for the depth in
  // RUN_DEPTH_CELL.
  const std::size_t cells = view_columns(by).size() + (by == ViewBy::run ? 1 : 0);
  // The reference points into `rows` and holds until the next call, which may reallocate the
  // vector. The loops below finish one row before they add another.
  const auto add = [&](const ActivityFigures& figures) -> ViewRow& {
    ViewRow& row = rows.emplace_back();
    row.cells.resize(cells);
    row.chart = {figures.sr_requested, figures.sr_performed, figures.sw_requested, figures.sw_performed};
    fill_figures(figures, row.cells, view_first_figure(by));
    return row;
  };
  switch (by) {
    case ViewBy::program:
      for (const ProgramRow& program : activity.programs) {
        // Tested on the name as recorded, not as printed, and before add, so that an excluded
        // program leaves no row behind. total_row repeats the test and has to agree with this one.
        if (excludes.is_excluded(program.program.name.c_str())) continue;
        ViewRow& row = add(program.figures);
        fill_name(program.program.name.c_str(), program.program.named_after_psp, row.cells, 0);
        row.cells[2].number = program.runs;
        row.cells[3].number = program.files.size();
        if (labelled) row.label = shown(row.cells, 0);
      }
      break;
    case ViewBy::run:
      for (const RunRow& run : activity.runs) {
        if (excludes.is_excluded(run.program.name.c_str())) continue;
        ViewRow& row = add(run.figures);
        // The run's number and its parent's must stay in cells 0 and 1: write_program_view names
        // these two as the JSON tree.
        row.cells[0].number = run.number;
        row.cells[1].number = run.parent;
        fill_name(run.program.name.c_str(), run.program.named_after_psp, row.cells, 2);
        row.cells[4].number = run.files.size();
        row.cells[RUN_DEPTH_CELL].number = run.depth;
        if (labelled) {
          row.label = shown(row.cells, 2);
          // The run number tells apart the bars of a program that ran more than once.
          row.label += " (run ";
          append_decimal(row.label, run.number);
          row.label += ')';
        }
      }
      break;
    case ViewBy::program_file:
      for (const ProgramFileRow& entry : activity.program_files) {
        // entry.file is a slot number, so `table` must be the table that the activity was gathered
        // with.
        const char* file = table.slot(entry.file)->name;
        if (excludes.is_excluded(entry.program.name.c_str()) || excludes.is_excluded(file)) continue;
        ViewRow& row = add(entry.figures);
        fill_name(entry.program.name.c_str(), entry.program.named_after_psp, row.cells, 0);
        fill_name(file, false, row.cells, 2);
        row.cells[4].number = entry.exec;
        if (labelled) row.label = shown(row.cells, 0) + ": " + shown(row.cells, 2);
      }
      break;
    case ViewBy::file:
      break;
  }
  return rows;
}

// The total row of `rows`: the sums of their figures, the percentages of the sums, and for
// the files the distinct files of the rows.
Row total_row(ViewBy by, const std::vector<ViewRow>& rows, const ProgramActivity& activity, const ExcludeList& excludes,
              ChartedFigures& chart) {
  // Sized like the rows of view_rows, with the run view's extra cell for the depth.
  Row total(view_columns(by).size() + (by == ViewBy::run ? 1 : 0));
  const std::size_t first = view_first_figure(by);
  ActivityFigures sums;
  std::uint64_t counted = 0;  // runs, or executions
  // One bit per table slot counts a file once, however many programs or runs used it. If one
  // program used slots 3 and 7 and another 7 and 9, their rows show 2 files each and the total
  // shows 3.
  std::bitset<TABLE_SLOTS> files;
  const auto count_files = [&](const FileSlots& slots) {
    for (std::uint16_t slot : slots) files.set(slot);
  };
  switch (by) {
    case ViewBy::program:
      for (const ProgramRow& program : activity.programs) {
        if (excludes.is_excluded(program.program.name.c_str())) continue;
        sums += program.figures;
        counted += program.runs;
        count_files(program.files);
      }
      total[2].number = counted;
      total[3].number = files.count();
      break;
    case ViewBy::run:
      for (const RunRow& run : activity.runs) {
        if (excludes.is_excluded(run.program.name.c_str())) continue;
        sums += run.figures;
        count_files(run.files);
      }
      total[4].number = files.count();
      break;
    case ViewBy::program_file:
      // This view sums the cells of the rows themselves, so it must run while `rows` is still
      // uncut and holds its cells. The other two views sum from the activity.
      for (const ViewRow& row : rows) {
        for (std::size_t index = 0; index < FIGURES; ++index) {
          // Percentages do not add up. Rows of 24 performed of 96 and 4 of 4 have 25% and 100%,
          // but their total is 28 of 100, 28%, which fill_figures works out below from the sums.
          if (index != 2 && index != 5) total[first + index].number += row.cells[first + index].number;
        }
        counted += row.cells[4].number;
      }
      // Filled by position, in the order in which ActivityFigures declares its members; offsets 2
      // and 5, the percentages, are left out.
      sums = {total[first].number,     total[first + 1].number, total[first + 3].number, total[first + 4].number,
              total[first + 6].number, total[first + 7].number, total[first + 8].number};
      total[4].number = counted;
      break;
    case ViewBy::file:
      break;
  }
  fill_figures(sums, total, first);
  for (std::size_t cell = 0; cell < first; ++cell) {
    if (view_columns(by)[cell].kind == CellKind::name) total[cell].own_text = true;
  }
  // The run view has its name in cell 2, after the two run numbers.
  total[by == ViewBy::run ? 2 : 0].text = PROGRAM_TOTAL_NAME;
  chart = {sums.sr_requested, sums.sr_performed, sums.sw_requested, sums.sw_performed};
  return total;
}

}  // namespace

void write_program_view(ViewBy by, const ProgramActivity& activity, const FileTable& table, const ExcludeList& excludes,
                        const ReportOptions& options, const ReportSource& source, OutputSink& output) {
  const bool drawn = is_drawing(options.format);
  // Chart labels are built just for the formats that draw.
  std::vector<ViewRow> rows = view_rows(by, activity, table, excludes, drawn);
  ChartedRows charted;
  const ViewWords words = words_of(by);
  charted.what = words.what;
  charted.noun = words.noun;
  charted.one = words.one;
  // Counted before the cut below, so the chart can say how many rows it leaves out.
  charted.listed = rows.size();

  TableView view;
  view.columns = view_columns(by);
  view.text_header = view_text_header(by);
  view.text_fields = view_text_fields(by);
  view.text_total_name = PROGRAM_TOTAL_NAME;
  std::string program;
  append_json_string(program, source.program);
  std::string by_word;
  append_json_string(by_word, words.by);
  view.json_head = {{"program", std::move(program)}, {"version", "\"1.00\""}, {"by", std::move(by_word)}};
  if (source.records) {
    std::string records;
    append_decimal(records, *source.records);
    view.json_head.emplace_back("records", std::move(records));
  }
  std::string files;
  append_decimal(files, source.file_count);
  view.json_head.emplace_back("files", std::move(files));
  if (by == ViewBy::run) {
    view.json_rows_key = "runs";
    view.json_tree = std::pair<std::size_t, std::size_t>{0, 1};
  }
  // Has to come before the rows are sorted and cut, because the total covers the rows from before
  // the cut.
  view.total = total_row(by, rows, activity, excludes, charted.total);
  view.total_in_lines = options.total;

  if (by == ViewBy::run) {
    // The runs stay in start order; the chart draws those that moved the most.
    if (drawn) {
      // Sorts a copy, since `rows` itself is written in start order further down.
      std::vector<ViewRow> sorted = rows;
      sort_rows(sorted, by, chart_sort_key(options), false);
      sorted.resize(rows_drawn(options, sorted.size()));
      for (const ViewRow& row : sorted) charted.rows.push_back({row.label, row.chart});
    }
  } else {
    sort_rows(rows, by, options.sort.value_or(SortKey::performed), options.reverse);
    // No value means that no row is cut.
    const std::optional<std::uint32_t> top = rows_kept(options);
    if (top && rows.size() > *top) rows.resize(*top);
    if (drawn) {
      // The limit for drawing applies to what is left after the cut, so the chart may show fewer
      // rows than the page's table, but not more.
      for (std::size_t index = 0; index < rows_drawn(options, rows.size()); ++index) {
        charted.rows.push_back({rows[index].label, rows[index].chart});
      }
    }
  }
  view.html_caption = "Every figure of the view: ";
  // The number of rows after the cut, which can be lower than charted.listed.
  append_decimal(view.html_caption, rows.size());
  view.html_caption += ' ';
  view.html_caption += words.noun;
  view.html_caption += " and the total";

  std::optional<Chart> chart;
  if (drawn) chart = figures_chart(charted, options, source);
  // The swap hands a row's cells to the writer without copying them and leaves the writer's
  // previous cells in `rows`, so an index gives its row just once. The chart is not affected, as
  // its labels and figures were copied into `charted` before.
  write_whole_view(
      options.format, view, chart ? &*chart : nullptr, rows.size(),
      [&](std::size_t index, Row& cells) { cells.swap(rows[index].cells); }, output);
}
