// The compare of two reports written.
#include "merger/compare_writer.h"

#include <iterator>
#include <memory>
#include <optional>

#include "dos/text_export.h"
#include "merger/compare_chart.h"
#include "report/report_columns.h"
#include "report/view_writer.h"

// Describes the compare as a table view and leaves the writing of every format to
// write_whole_view. The list of columns holds it together: the cells of a row are filled by their
// index in it, the text fields pick cells by the same index, and the CSV header that the report
// reader refuses is made from it. A column added or moved must therefore be followed in
// fill_compare_row and in the text fields. The total row is filled once with the view, the others
// one at a time as they are asked for.
const char COMPARE_HEADER[] =
    "Name               SR-Old      SR-New      SR-Chg      SW-Old      SW-New      SW-Chg Only\n";
// The two extra bytes are the newline and the closing NUL, which sizeof counts as well.
static_assert(sizeof COMPARE_HEADER == COMPARE_WIDTH + 2);

namespace {
// A column's kind must match the member fill_compare_row sets for it: `text` for names and texts,
// `change` for signed changes, `number` where no kind is named. The names and "only_in" stay out
// of the JSON total, which holds figures alone. The text layout uses cells 0 to 8; the executions
// and requested sectors after them do not appear there.
constexpr ViewColumn COMPARE_COLUMNS[] = {
    {.key = "name", .label = "Name", .kind = CellKind::name, .in_json_total = false},
    {.key = "extension", .label = "Ext", .kind = CellKind::name, .in_json_total = false},
    {.key = "old_sr_performed", .label = "SR-Old"},
    {.key = "new_sr_performed", .label = "SR-New"},
    {.key = "sr_change", .label = "SR-Chg", .kind = CellKind::change},
    {.key = "old_sw_performed", .label = "SW-Old"},
    {.key = "new_sw_performed", .label = "SW-New"},
    {.key = "sw_change", .label = "SW-Chg", .kind = CellKind::change},
    {.key = "only_in", .label = "Only in", .kind = CellKind::text, .in_json_total = false},
    {.key = "old_exec", .label = "Exec-Old"},
    {.key = "new_exec", .label = "Exec-New"},
    {.key = "exec_change", .label = "Exec-Chg", .kind = CellKind::change},
    {.key = "old_sr_requested", .label = "SR-Rqst-Old"},
    {.key = "new_sr_requested", .label = "SR-Rqst-New"},
    {.key = "sr_requested_change", .label = "SR-Rqst-Chg", .kind = CellKind::change},
    {.key = "old_sw_requested", .label = "SW-Rqst-Old"},
    {.key = "new_sw_requested", .label = "SW-Rqst-New"},
    {.key = "sw_requested_change", .label = "SW-Rqst-Chg", .kind = CellKind::change},
};

// The text: the name as "name.ext", then six figures right-aligned in 12 columns, each
// with a blank before it however wide, then "old" or "new" for a file of one report only.
constexpr TextField COMPARE_TEXT_FIELDS[] = {
    {.cell = 0, .width = COMPARE_NAME_WIDTH, .name = NameField::dotted},
    {.cell = 2, .width = COMPARE_NUMBER_WIDTH, .right = true, .apart = true},
    {.cell = 3, .width = COMPARE_NUMBER_WIDTH, .right = true, .apart = true},
    {.cell = 4, .width = COMPARE_NUMBER_WIDTH, .right = true, .apart = true},
    {.cell = 5, .width = COMPARE_NUMBER_WIDTH, .right = true, .apart = true},
    {.cell = 6, .width = COMPARE_NUMBER_WIDTH, .right = true, .apart = true},
    {.cell = 7, .width = COMPARE_NUMBER_WIDTH, .right = true, .apart = true},
    {.cell = 8, .width = COMPARE_ONLY_WIDTH, .right = true, .omit_empty = true},
};
// The 2 are the name, which takes in the extension, and the "old" or "new" at the end.
static_assert(std::size(COMPARE_TEXT_FIELDS) == 2 + COMPARE_NUMBERS);

// The cells of a row, into `row`, which is used again for each row.
void fill_compare_row(const CompareRow& compared, std::string_view name_part, Row& row) {
  // Every column is set below, so nothing of the row before stays behind in the reused cells.
  row.resize(std::size(COMPARE_COLUMNS));
  row[0].text = name_part;
  row[1].text = compared.extension;
  row[2].number = compared.old_sr;
  row[3].number = compared.new_sr;
  row[4].change = compared.sr_change();
  row[5].number = compared.old_sw;
  row[6].number = compared.new_sw;
  row[7].change = compared.sw_change();
  row[8].text = found_in_text(compared.found_in);
  row[9].number = compared.old_exec;
  row[10].number = compared.new_exec;
  row[11].change = CompareRow::change(compared.old_exec, compared.new_exec);
  row[12].number = compared.old_sr_requested;
  row[13].number = compared.new_sr_requested;
  row[14].change = CompareRow::change(compared.old_sr_requested, compared.new_sr_requested);
  row[15].number = compared.old_sw_requested;
  row[16].number = compared.new_sw_requested;
  row[17].change = CompareRow::change(compared.old_sw_requested, compared.new_sw_requested);
}

// The caption counts the rows left after the top, while the total still covers those cut away.
// Values in `json_head` are finished JSON, which is why "vep" and the version carry their own
// quotes and the report names go through append_json_host_string first.
TableView compare_view(const Compare& compare, const CompareSource& source) {
  TableView view;
  view.columns = COMPARE_COLUMNS;
  view.text_header = COMPARE_HEADER;
  view.text_fields = COMPARE_TEXT_FIELDS;
  view.text_total_name = COMPARE_TOTAL_NAME;
  std::string old_name;
  append_json_host_string(old_name, source.old_name);
  std::string new_name;
  append_json_host_string(new_name, source.new_name);
  view.json_head = {{"program", "\"vep\""}, {"version", "\"1.00\""}, {"old", old_name}, {"new", new_name}};
  view.html_caption.clear();
  view.html_caption += "Sectors performed per file: ";
  append_decimal(view.html_caption, compare.rows.size());
  view.html_caption += " files and the total";
  view.total.emplace();
  // The total goes through the same filling as a file. Its name is passed in from outside, its
  // extension is empty, and found in both reports it gets no "old" or "new".
  fill_compare_row(compare.total, COMPARE_TOTAL_NAME, *view.total);
  view.total_in_lines = true;
  return view;
}
}  // namespace

std::string compare_csv_header() { return csv_header(COMPARE_COLUMNS); }

void write_compare(const Compare& compare, const ReportOptions& options, const CompareSource& source,
                   OutputSink& output) {
  const TableView view = compare_view(compare, source);
  std::optional<Chart> chart;
  // Built for the drawing formats alone; the others pass a null pointer below. The optional
  // outlives the call that uses its address.
  if (is_drawing(options.format)) chart = compare_chart(compare, rows_drawn(options, compare.rows.size()), source);
  write_whole_view(
      options.format, view, chart ? &*chart : nullptr, compare.rows.size(),
      [&](std::size_t index, Row& cells) {
        const CompareRow& row = compare.rows[index];
        fill_compare_row(row, row.name_part, cells);
      },
      output);
}
