// The layouts of the views by program.
#include "report/program_view_columns.h"

#include <array>
#include <iterator>
#include <span>

#include "report/report_columns.h"

namespace {
// The figures of every view after its names and counts: the report's sector columns, then
// the calls and the disk requests.
constexpr ViewColumn ACTIVITY_COLUMNS[] = {
    {.key = "calls", .label = "Calls"},
    {.key = "disk_requests", .label = "Requests"},
    {.key = "failed_requests", .label = "Failed"},
};
// The six sector figures come first, at 0 to 5, which figure_field counts on; the calls and
// requests follow at 6 to 8.
constexpr auto FIGURE_COLUMNS = joined_columns(std::span{SECTOR_COLUMNS}, std::span{ACTIVITY_COLUMNS});
static_assert(std::size(FIGURE_COLUMNS) == FIGURES);

// The order here is the order of the cells in a row, and the text fields below name those cells by
// number. A column put in or moved shifts them, and PROGRAM_FIGURES with them. Names have no sum,
// so they stay out of the JSON total.
constexpr ViewColumn PROGRAM_HEAD[] = {
    {.key = "name", .label = "Program", .kind = CellKind::name, .in_json_total = false},
    {.key = "extension", .label = "Ext", .kind = CellKind::name, .in_json_total = false},
    {.key = "runs", .label = "Runs"},
    {.key = "files", .label = "Files"},
};
// Run and parent are numbers that identify a run, so they are kept out of the JSON total like the
// names.
constexpr ViewColumn RUN_HEAD[] = {
    {.key = "run", .label = "Run", .in_json_total = false},
    {.key = "parent", .label = "Parent", .in_json_total = false},
    {.key = "name", .label = "Program", .kind = CellKind::name, .in_json_total = false},
    {.key = "extension", .label = "Ext", .kind = CellKind::name, .in_json_total = false},
    {.key = "files", .label = "Files"},
};
// The two name pairs need keys of their own, while the label "Ext" may stand twice.
constexpr ViewColumn PROGRAM_FILE_HEAD[] = {
    {.key = "program", .label = "Program", .kind = CellKind::name, .in_json_total = false},
    {.key = "program_extension", .label = "Ext", .kind = CellKind::name, .in_json_total = false},
    {.key = "name", .label = "File", .kind = CellKind::name, .in_json_total = false},
    {.key = "extension", .label = "Ext", .kind = CellKind::name, .in_json_total = false},
    {.key = "exec", .label = "Exec"},
};
constexpr auto PROGRAM_COLUMNS = joined_columns(std::span{PROGRAM_HEAD}, std::span{FIGURE_COLUMNS});
constexpr auto RUN_COLUMNS = joined_columns(std::span{RUN_HEAD}, std::span{FIGURE_COLUMNS});
constexpr auto PROGRAM_FILE_COLUMNS = joined_columns(std::span{PROGRAM_FILE_HEAD}, std::span{FIGURE_COLUMNS});

// The first figure's cell in each view's rows.
constexpr std::size_t PROGRAM_FIGURES = 4;
constexpr std::size_t RUN_FIGURES = 5;
constexpr std::size_t PROGRAM_FILE_FIGURES = 5;
// The depth sits in the cell just after the last column. Output that goes by the columns passes
// over it, and the text form can still indent by it.
static_assert(RUN_DEPTH_CELL == std::size(RUN_COLUMNS));
// A head column added without moving the view's first figure stops the build here, before the text
// form could show the wrong cells.
static_assert(std::size(PROGRAM_COLUMNS) == PROGRAM_FIGURES + FIGURES);
static_assert(std::size(RUN_COLUMNS) == RUN_FIGURES + FIGURES);
static_assert(std::size(PROGRAM_FILE_COLUMNS) == PROGRAM_FILE_FIGURES + FIGURES);

// The six sector figures of the text form, from the view's first figure: blank, then the
// figure right-aligned, the percentages with a '%'.
constexpr TextField figure_field(std::size_t first, std::size_t figure) {
  // Figures 2 and 5 are the read and the write percentage. Their width of 6 has to cover the '%'
  // too, since line_width does not count `after`.
  const bool percent = figure == 2 || figure == 5;
  return {
      .cell = first + figure, .width = percent ? 6u : 10u, .before = " ", .after = percent ? "%" : "", .right = true};
}

// Cell 1, the extension, has no field of its own, and neither have the calls and requests, so the
// text form shows fewer figures than the columns list.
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
// The name stands last because its indent grows with the run's depth; anywhere else it would push
// the figures out of line. The parent's number has no field here, the indent shows the descent
// instead. The total belongs to no single run, so its number is left blank.
constexpr TextField RUN_TEXT_FIELDS[] = {
    {.cell = 0, .width = 6, .right = true, .blank_in_total = true},
    {.cell = 4, .width = 8, .before = " ", .right = true},
    figure_field(RUN_FIGURES, 0),
    figure_field(RUN_FIGURES, 1),
    figure_field(RUN_FIGURES, 2),
    figure_field(RUN_FIGURES, 3),
    figure_field(RUN_FIGURES, 4),
    figure_field(RUN_FIGURES, 5),
    {.cell = 2, .before = "  ", .indent_cell = RUN_DEPTH_CELL, .name = NameField::dotted},
};
// Cells 0 and 2 are the program and the file; their extensions, cells 1 and 3, have no fields of
// their own.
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
  // Adds the blanks before each field and its width, and stops ahead of field `upto`.
  std::size_t width = 0;
  for (std::size_t index = 0; index < fields.size() && index != upto; ++index) {
    width += fields[index].before.size() + fields[index].width;
  }
  return width;
}
// Where the report's columns 38 and 56 fall: on a field's blank.
static_assert(line_width(PROGRAM_TEXT_FIELDS, 4) == 37 && line_width(PROGRAM_TEXT_FIELDS, 6) == 55);
// For the runs: 6 + 9 + 11 + 11 = 37 up to the second percentage-free pair's end, then 7 + 11 more
// make 55.
static_assert(line_width(RUN_TEXT_FIELDS, 4) == 37 && line_width(RUN_TEXT_FIELDS, 6) == 55);
// Only the second place is checked here: the two names and the count take 33, so offset 37 falls
// inside the first figure.
static_assert(line_width(PROGRAM_FILE_TEXT_FIELDS, 5) == 55);
// The 2 taken off are the header's line end and the closing zero of the array. A header that is
// edited without its fields, or the other way round, fails to build.
static_assert(std::size(PROGRAM_VIEW_HEADER) - 2 == line_width(PROGRAM_TEXT_FIELDS));
// The name field adds only its two blanks to the sum, 75 in all, so the 7 letters of its heading
// are added to reach the header's 82.
static_assert(std::size(RUN_VIEW_HEADER) - 2 == line_width(RUN_TEXT_FIELDS) + std::string_view("Program").size());
static_assert(std::size(PROGRAM_FILE_VIEW_HEADER) - 2 == line_width(PROGRAM_FILE_TEXT_FIELDS));

}  // namespace

// ViewBy::file has no layout of its own here and gets that of the programs. The spans returned
// here and by view_text_fields point at constant arrays that live as long as the program, so
// callers may keep them.
std::span<const ViewColumn> view_columns(ViewBy by) {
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

// The cells before this index are names and counts, and the FIGURES cells from it on are the
// figures.
std::size_t view_first_figure(ViewBy by) {
  return by == ViewBy::program ? PROGRAM_FIGURES : by == ViewBy::run ? RUN_FIGURES : PROGRAM_FILE_FIGURES;
}

std::span<const TextField> view_text_fields(ViewBy by) {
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

std::string_view view_text_header(ViewBy by) {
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

std::string program_view_csv_header(ViewBy by) { return csv_header(view_columns(by)); }

// Tells whether a line is the header of one of the three views, in its text or its CSV form. The
// whole line has to match, apart from line ends, so a header with anything added is not taken for
// one.
bool starts_program_view(std::string_view line) {
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
  // ViewBy::file is left out, since it would only yield the program view's header again.
  for (ViewBy by : {ViewBy::program, ViewBy::run, ViewBy::program_file}) {
    std::string_view header = view_text_header(by);
    // The text header ends with a line end, which `line` has lost by now. The CSV header is
    // compared as it comes, so it must carry none.
    header.remove_suffix(1);
    if (line == header || line == program_view_csv_header(by)) return true;
  }
  return false;
}
