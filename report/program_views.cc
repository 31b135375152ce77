// The views of a log by program.
#include "report/program_views.h"

#include <algorithm>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "dos/text_export.h"
#include "report/report_chart.h"
#include "report/svg_chart.h"
#include "report/table_view.h"
#include "report/view_writer.h"

namespace {
// The figures of every view, after its names and counts, in this order.
constexpr std::size_t FIGURES = 9;
constexpr std::size_t SR_REQUESTED = 0;
constexpr std::size_t SR_PERFORMED = 1;
constexpr std::size_t SW_PERFORMED = 4;

#define VEK_FIGURE_COLUMNS                                                                           \
  {.key = "sr_requested", .label = "SR-Rqst"}, {.key = "sr_performed", .label = "SR-Pfrm"},          \
      {.key = "sr_percent", .label = "SR-Pct"}, {.key = "sw_requested", .label = "SW-Rqst"},         \
      {.key = "sw_performed", .label = "SW-Pfrm"}, {.key = "sw_percent", .label = "SW-Pct"},         \
      {.key = "calls", .label = "Calls"}, {.key = "disk_requests", .label = "Requests"}, {           \
    .key = "failed_requests", .label = "Failed"                                                      \
  }

constexpr ViewColumn PROGRAM_COLUMNS[] = {
    {.key = "name", .label = "Program", .kind = CellKind::name, .in_json_total = false},
    {.key = "extension", .label = "Ext", .kind = CellKind::name, .in_json_total = false},
    {.key = "runs", .label = "Runs"},
    {.key = "files", .label = "Files"},
    VEK_FIGURE_COLUMNS,
};
constexpr ViewColumn RUN_COLUMNS[] = {
    {.key = "run", .label = "Run", .in_json_total = false},
    {.key = "parent", .label = "Parent", .in_json_total = false},
    {.key = "name", .label = "Program", .kind = CellKind::name, .in_json_total = false},
    {.key = "extension", .label = "Ext", .kind = CellKind::name, .in_json_total = false},
    {.key = "files", .label = "Files"},
    VEK_FIGURE_COLUMNS,
};
constexpr ViewColumn PROGRAM_FILE_COLUMNS[] = {
    {.key = "program", .label = "Program", .kind = CellKind::name, .in_json_total = false},
    {.key = "program_extension", .label = "Ext", .kind = CellKind::name, .in_json_total = false},
    {.key = "name", .label = "File", .kind = CellKind::name, .in_json_total = false},
    {.key = "extension", .label = "Ext", .kind = CellKind::name, .in_json_total = false},
    {.key = "exec", .label = "Exec"},
    VEK_FIGURE_COLUMNS,
};
#undef VEK_FIGURE_COLUMNS

// The first figure's cell in each view's rows, and the cell past the columns that holds a
// run's depth.
constexpr std::size_t PROGRAM_FIGURES = 4;
constexpr std::size_t RUN_FIGURES = 5;
constexpr std::size_t PROGRAM_FILE_FIGURES = 5;
constexpr std::size_t RUN_DEPTH_CELL = std::size(RUN_COLUMNS);
static_assert(std::size(PROGRAM_COLUMNS) == PROGRAM_FIGURES + FIGURES);
static_assert(std::size(RUN_COLUMNS) == RUN_FIGURES + FIGURES);
static_assert(std::size(PROGRAM_FILE_COLUMNS) == PROGRAM_FILE_FIGURES + FIGURES);

// The six sector figures of the text form, from the view's first figure: blank, then the
// figure right-aligned, the percentages with a '%'.
constexpr TextField figure_field(std::size_t first, std::size_t figure) {
  const bool percent = figure == 2 || figure == 5;
  return {.cell = first + figure, .width = percent ? 6u : 10u, .before = " ", .right = true,
          .after = percent ? "%" : ""};
}

constexpr TextField PROGRAM_TEXT_FIELDS[] = {
    {.cell = 0, .width = NAME_FIELD_WIDTH, .name = NameField::report},
    {.cell = 2, .width = 6, .before = " ", .right = true},
    {.cell = 3, .width = 6, .before = " ", .right = true},
    figure_field(PROGRAM_FIGURES, 0),
    figure_field(PROGRAM_FIGURES, 1),
    figure_field(PROGRAM_FIGURES, 2),
    figure_field(PROGRAM_FIGURES, 3),
    figure_field(PROGRAM_FIGURES, 4),
    figure_field(PROGRAM_FIGURES, 5),
};
constexpr TextField RUN_TEXT_FIELDS[] = {
    {.cell = 0, .width = 6, .right = true, .blank_in_total = true},
    {.cell = 4, .width = 8, .before = " ", .right = true},
    figure_field(RUN_FIGURES, 0),
    figure_field(RUN_FIGURES, 1),
    figure_field(RUN_FIGURES, 2),
    figure_field(RUN_FIGURES, 3),
    figure_field(RUN_FIGURES, 4),
    figure_field(RUN_FIGURES, 5),
    {.cell = 2, .before = "  ", .name = NameField::dotted, .indent_cell = RUN_DEPTH_CELL},
};
constexpr TextField PROGRAM_FILE_TEXT_FIELDS[] = {
    {.cell = 0, .width = NAME_FIELD_WIDTH, .name = NameField::report},
    {.cell = 2, .width = NAME_FIELD_WIDTH, .before = " ", .name = NameField::report},
    {.cell = 4, .width = 7, .before = " ", .right = true},
    figure_field(PROGRAM_FILE_FIGURES, 0),
    figure_field(PROGRAM_FILE_FIGURES, 1),
    figure_field(PROGRAM_FILE_FIGURES, 2),
    figure_field(PROGRAM_FILE_FIGURES, 3),
    figure_field(PROGRAM_FILE_FIGURES, 4),
    figure_field(PROGRAM_FILE_FIGURES, 5),
};

// The width of a line of fields whose contents fit, and the offset where field `upto`
// starts (before its `before`).
constexpr std::size_t line_width(std::span<const TextField> fields, std::size_t upto = NO_CELL) {
  std::size_t width = 0;
  for (std::size_t index = 0; index < fields.size() && index != upto; ++index) {
    width += fields[index].before.size() + fields[index].width;
  }
  return width;
}
// Where the report's columns 38 and 56 fall: on a field's blank.
static_assert(line_width(PROGRAM_TEXT_FIELDS, 4) == 37 && line_width(PROGRAM_TEXT_FIELDS, 6) == 55);
static_assert(line_width(RUN_TEXT_FIELDS, 4) == 37 && line_width(RUN_TEXT_FIELDS, 6) == 55);
static_assert(line_width(PROGRAM_FILE_TEXT_FIELDS, 5) == 55);
static_assert(std::size(PROGRAM_VIEW_HEADER) - 2 == line_width(PROGRAM_TEXT_FIELDS));
static_assert(std::size(RUN_VIEW_HEADER) - 2 == line_width(RUN_TEXT_FIELDS) + std::string_view("Program").size());
static_assert(std::size(PROGRAM_FILE_VIEW_HEADER) - 2 == line_width(PROGRAM_FILE_TEXT_FIELDS));

std::span<const ViewColumn> columns_of(ViewBy by) {
  switch (by) {
    case ViewBy::run:
      return RUN_COLUMNS;
    case ViewBy::program_file:
      return PROGRAM_FILE_COLUMNS;
    case ViewBy::file:
    case ViewBy::program:
      break;
  }
  return PROGRAM_COLUMNS;
}

std::size_t first_figure(ViewBy by) {
  return by == ViewBy::program ? PROGRAM_FIGURES : by == ViewBy::run ? RUN_FIGURES : PROGRAM_FILE_FIGURES;
}

// The nine figures of `figures` into the cells from `first` on.
void fill_figures(const ActivityFigures& figures, Row& row, std::size_t first) {
  const std::uint64_t values[FIGURES] = {figures.sr_requested,
                                         figures.sr_performed,
                                         percentage(figures.sr_performed, figures.sr_requested),
                                         figures.sw_requested,
                                         figures.sw_performed,
                                         percentage(figures.sw_performed, figures.sw_requested),
                                         figures.calls,
                                         figures.disk_requests,
                                         figures.failed_requests};
  for (std::size_t index = 0; index < FIGURES; ++index) row[first + index].number = values[index];
}

// A name into two name cells, as the report prints it.
void fill_name(const char* name, bool own_text, Row& row, std::size_t cell) {
  const PrintedName printed = printed_name(name);
  row[cell].text = printed.name_part;
  row[cell].own_text = own_text;
  row[cell + 1].text = printed.extension;
  row[cell + 1].own_text = own_text;
}

// One row of a view, ready to be written, and where it stood among the rows.
struct ViewRow {
  Row cells;
  std::size_t order = 0;
  ChartedFigures chart;
  std::string label;  // the chart's
};

// The names of a row, printed, from the lowest: the order of rows of equal figures.
bool names_before(const Row& a, const Row& b, std::size_t names) {
  for (std::size_t cell = 0; cell < names; ++cell) {
    if (a[cell].text != b[cell].text) return bytes_before(a[cell].text, b[cell].text);
  }
  return false;
}

// Sorts as the report's rows sort: numbers from the largest down, ties by the names as
// printed; --reverse turns the numbers around and, sorted by name, the names.
void sort_rows(std::vector<ViewRow>& rows, ViewBy by, SortKey key, bool reverse) {
  const std::size_t figures = first_figure(by);
  const std::size_t names = by == ViewBy::program_file ? 4 : 2;
  const auto value = [&](const Row& row) -> std::uint64_t {
    switch (key) {
      case SortKey::name:
        return 0;
      case SortKey::performed:
        return row[figures + SR_PERFORMED].number + row[figures + SW_PERFORMED].number;
      case SortKey::runs:
        return row[2].number;
      case SortKey::files:
        return row[3].number;
      case SortKey::exec:
        return row[4].number;
      case SortKey::sr_requested:
      case SortKey::sr_performed:
      case SortKey::sr_percentage:
      case SortKey::sw_requested:
      case SortKey::sw_performed:
      case SortKey::sw_percentage:
        break;
    }
    return row[figures + static_cast<std::size_t>(key) - static_cast<std::size_t>(SortKey::sr_requested)].number;
  };
  std::vector<std::pair<std::uint64_t, std::size_t>> keyed;
  keyed.reserve(rows.size());
  for (std::size_t index = 0; index < rows.size(); ++index) keyed.emplace_back(value(rows[index].cells), index);
  const bool by_name = key == SortKey::name;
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
  for (const auto& [unused, index] : keyed) sorted.push_back(std::move(rows[index]));
  rows = std::move(sorted);
}

// What the view is called in the chart and the page.
struct ViewWords {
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

std::string shown(const Row& row, std::size_t cell) { return shown_name(row[cell].text, row[cell + 1].text); }

// The shown rows of the view, in the activity's order, with their chart labels.
std::vector<ViewRow> view_rows(ViewBy by, const ProgramActivity& activity, const FileTable& table,
                               const ExcludeList& excludes) {
  std::vector<ViewRow> rows;
  const std::size_t cells = columns_of(by).size() + (by == ViewBy::run ? 1 : 0);
  const auto add = [&](const ActivityFigures& figures) -> ViewRow& {
    ViewRow& row = rows.emplace_back();
    row.cells.resize(cells);
    row.order = rows.size() - 1;
    row.chart = {figures.sr_requested, figures.sr_performed, figures.sw_requested, figures.sw_performed};
    fill_figures(figures, row.cells, first_figure(by));
    return row;
  };
  switch (by) {
    case ViewBy::program:
      for (const ProgramRow& program : activity.programs) {
        if (excludes.is_excluded(program.program.name.c_str())) continue;
        ViewRow& row = add(program.figures);
        fill_name(program.program.name.c_str(), program.program.named_after_psp, row.cells, 0);
        row.cells[2].number = program.runs;
        row.cells[3].number = program.files.size();
        row.label = shown(row.cells, 0);
      }
      break;
    case ViewBy::run:
      for (const RunRow& run : activity.runs) {
        if (excludes.is_excluded(run.program.name.c_str())) continue;
        ViewRow& row = add(run.figures);
        row.cells[0].number = run.number;
        row.cells[1].number = run.parent;
        fill_name(run.program.name.c_str(), run.program.named_after_psp, row.cells, 2);
        row.cells[4].number = run.files.size();
        row.cells[RUN_DEPTH_CELL].number = run.depth;
        row.label = shown(row.cells, 2);
        row.label += " (run ";
        append_decimal(row.label, run.number);
        row.label += ')';
      }
      break;
    case ViewBy::program_file:
      for (const ProgramFileRow& entry : activity.program_files) {
        const char* file = table.slot(entry.file)->name;
        if (excludes.is_excluded(entry.program.name.c_str()) || excludes.is_excluded(file)) continue;
        ViewRow& row = add(entry.figures);
        fill_name(entry.program.name.c_str(), entry.program.named_after_psp, row.cells, 0);
        fill_name(file, false, row.cells, 2);
        row.cells[4].number = entry.exec;
        row.label = shown(row.cells, 0) + ": " + shown(row.cells, 2);
      }
      break;
    case ViewBy::file:
      break;
  }
  return rows;
}

// The total row of `rows`: the sums of their figures, the percentages of the sums, and for
// the files the distinct files of the rows.
Row total_row(ViewBy by, const std::vector<ViewRow>& rows, const ProgramActivity& activity,
              const ExcludeList& excludes, ChartedFigures& chart) {
  Row total(columns_of(by).size() + (by == ViewBy::run ? 1 : 0));
  const std::size_t first = first_figure(by);
  ActivityFigures sums;
  std::uint64_t counted = 0;  // runs, or executions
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
      for (const ViewRow& row : rows) {
        for (std::size_t index = 0; index < FIGURES; ++index) {
          if (index != 2 && index != 5) total[first + index].number += row.cells[first + index].number;
        }
        counted += row.cells[4].number;
      }
      sums = {total[first].number,     total[first + 1].number, total[first + 3].number, total[first + 4].number,
              total[first + 6].number, total[first + 7].number, total[first + 8].number};
      total[4].number = counted;
      break;
    case ViewBy::file:
      break;
  }
  fill_figures(sums, total, first);
  for (std::size_t cell = 0; cell < first; ++cell) {
    if (columns_of(by)[cell].kind == CellKind::name) total[cell].own_text = true;
  }
  total[by == ViewBy::run ? 2 : 0].text = PROGRAM_TOTAL_NAME;
  chart = {sums.sr_requested, sums.sr_performed, sums.sw_requested, sums.sw_performed};
  return total;
}

std::span<const TextField> text_fields_of(ViewBy by) {
  switch (by) {
    case ViewBy::run:
      return RUN_TEXT_FIELDS;
    case ViewBy::program_file:
      return PROGRAM_FILE_TEXT_FIELDS;
    case ViewBy::file:
    case ViewBy::program:
      break;
  }
  return PROGRAM_TEXT_FIELDS;
}

std::string_view text_header_of(ViewBy by) {
  switch (by) {
    case ViewBy::run:
      return RUN_VIEW_HEADER;
    case ViewBy::program_file:
      return PROGRAM_FILE_VIEW_HEADER;
    case ViewBy::file:
    case ViewBy::program:
      break;
  }
  return PROGRAM_VIEW_HEADER;
}
}  // namespace

std::string program_view_csv_header(ViewBy by) { return csv_header(columns_of(by)); }

bool starts_program_view(std::string_view line) {
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
  for (ViewBy by : {ViewBy::program, ViewBy::run, ViewBy::program_file}) {
    std::string_view header = text_header_of(by);
    header.remove_suffix(1);
    if (line == header || line == program_view_csv_header(by)) return true;
  }
  return false;
}

void write_program_view(ViewBy by, const ProgramActivity& activity, const FileTable& table,
                        const ExcludeList& excludes, const ReportOptions& options, const ReportSource& source,
                        OutputSink& output) {
  std::vector<ViewRow> rows = view_rows(by, activity, table, excludes);
  ChartedRows charted;
  const ViewWords words = words_of(by);
  charted.what = words.what;
  charted.noun = words.noun;
  charted.one = words.one;
  charted.listed = rows.size();

  TableView view;
  view.columns = columns_of(by);
  view.text_header = text_header_of(by);
  view.text_fields = text_fields_of(by);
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
  view.total = total_row(by, rows, activity, excludes, charted.total);
  view.total_in_lines = options.total;

  const bool drawn = is_drawing(options.format);
  if (by == ViewBy::run) {
    // The runs stay in start order; the chart draws those that moved the most.
    if (drawn) {
      std::vector<ViewRow> sorted = rows;
      sort_rows(sorted, by, chart_sort_key(options), false);
      sorted.resize(rows_drawn(options, sorted.size()));
      for (const ViewRow& row : sorted) charted.rows.push_back({row.label, row.chart});
    }
  } else {
    sort_rows(rows, by, options.sort.value_or(SortKey::performed), options.reverse);
    const std::optional<std::uint32_t> top = rows_kept(options);
    if (top && rows.size() > *top) rows.resize(*top);
    if (drawn) {
      for (std::size_t index = 0; index < rows_drawn(options, rows.size()); ++index) {
        charted.rows.push_back({rows[index].label, rows[index].chart});
      }
    }
  }
  view.html_caption = "Every figure of the view: ";
  append_decimal(view.html_caption, rows.size());
  view.html_caption += ' ';
  view.html_caption += words.noun;
  view.html_caption += " and the total";

  std::optional<Chart> chart;
  if (drawn) chart = figures_chart(charted, options, source);
  write_whole_view(
      options.format, view, chart ? &*chart : nullptr, rows.size(),
      [&](std::size_t index, Row& cells) { cells = rows[index].cells; }, output);
}
