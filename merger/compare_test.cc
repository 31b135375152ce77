// Tests of the compare of two reports: its rows, its order, its forms, and that vep never
// takes a line of it for a line of a report.
#include "merger/compare.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "merger/compare_writer.h"
#include "merger/report_reader.h"
#include "tests/support/memory_streams.h"

namespace {
// Checks the compare from its rows to its written forms. The fixture fills an old and a new table
// from short lists of files, compares them and looks at the rows, the totals or the whole written
// text. The last two tests turn round and feed the written compare to the report reader, which
// must find no report in it. Expected texts are compared whole, so a change of a column, a key or
// a width shows up here first.
struct Performed {
  const char* name;
  std::uint32_t sr;
  std::uint32_t sw;
};

// GoogleTest makes a new fixture for each test, so both tables and the excludes start out empty
// every time. Within one test the calls add up: a second old_report puts its files into the same
// table beside the earlier ones.
class CompareTest : public ::testing::Test {
 protected:
  // Requested and performed sectors get the same value, and the executions are left alone. The
  // figures are assigned, not added, so a file listed again takes the later ones.
  void add(FileTable& table, const std::vector<Performed>& files) {
    for (const Performed& file : files) {
      FileStats& stats = table.entry(table.find_file(std::string_view(file.name)));
      stats.sr_requested = file.sr;
      stats.sr_performed = file.sr;
      stats.sw_requested = file.sw;
      stats.sw_performed = file.sw;
    }
  }
  void old_report(const std::vector<Performed>& files) { add(old_table_, files); }
  void new_report(const std::vector<Performed>& files) { add(new_table_, files); }

  // Runs with the default CompareOptions, so files without a change stay in; the test of --changed
  // calls compare_tables itself.
  Compare compare(ReportOptions options = {}) { return compare_tables(old_table_, new_table_, excludes_, options); }

  // The format is set before the compare runs, because compare_tables looks at it too: the SVG
  // chart has a cut of its own.
  std::string written(ReportFormat format, ReportOptions options = {}) {
    options.format = format;
    StringSink sink;
    write_compare(compare(options), options, CompareSource{"mon.rpt", "tue.rpt"}, sink);
    return sink.text();
  }

  // The names of the rows in their order, "name.ext".
  std::vector<std::string> order(ReportOptions options = {}) {
    std::vector<std::string> names;
    // The dot is put in even where the extension is empty, so a file README would appear here as
    // "readme.".
    for (const CompareRow& row : compare(options).rows) names.push_back(row.name_part + "." + row.extension);
    return names;
  }

  FileTable old_table_;
  FileTable new_table_;
  ExcludeList excludes_;
};

// Sets `top_given` along with the number, as a --top on the command line would count: the flag,
// not the number, tells the chart's own cut to stand back.
ReportOptions top(std::uint32_t rows) {
  ReportOptions options;
  options.top = rows;
  options.top_given = true;
  return options;
}
}  // namespace

// MOVED.DAT is the telling case: its changes cancel out to 0, so a ranking by the net change would
// put it beside SAME.TXT, not first. B.DAT counts as 10, the larger of reads -10 and writes +5,
// and UP.EXE as 6, just ahead of the two files at 5.
TEST_F(CompareTest, SortsByTheLargerChangeOfReadsOrOfWritesThenByName) {
  old_report({{"B.DAT", 10, 0},
              {"A.DAT", 10, 0},
              {"UP.EXE", 1, 1},
              {"SAME.TXT", 5, 5},
              {"MOVED.DAT", 100, 0},
              {"C.DAT", 0, 0}});
  new_report({{"B.DAT", 0, 5},
              {"A.DAT", 15, 0},
              {"UP.EXE", 3, 7},
              {"SAME.TXT", 5, 5},
              {"MOVED.DAT", 0, 100},
              {"C.DAT", 5, 0}});
  // MOVED: reads -100, writes +100; B: reads -10; UP: writes +6; A and C: reads +5, tied
  // by name; SAME: nothing.
  EXPECT_EQ(order(), (std::vector<std::string>{"moved.dat", "b.dat", "up.exe", "a.dat", "c.dat", "same.txt"}));
  EXPECT_EQ(order(top(2)), (std::vector<std::string>{"moved.dat", "b.dat"}));
  ReportOptions reversed;
  reversed.reverse = true;
  // Only the sizes turn round. The tied A.DAT and C.DAT keep their order by name, so this is not
  // the first list read backwards.
  EXPECT_EQ(order(reversed), (std::vector<std::string>{"same.txt", "a.dat", "c.dat", "up.exe", "b.dat", "moved.dat"}));
}

TEST_F(CompareTest, ChangedLeavesOutTheFilesOfBothWhoseFiguresAreAllTheSame) {
  // GONE.BAK and NEW.OBJ have nothing but zeros, the same as the zeros that stand for the report
  // they are missing from. They must stay all the same, since being in one report only is itself a
  // change.
  old_report({{"SAME.TXT", 5, 5}, {"A.DAT", 1, 0}, {"GONE.BAK", 0, 0}});
  new_report({{"SAME.TXT", 5, 5}, {"A.DAT", 2, 0}, {"NEW.OBJ", 0, 0}});
  // A requested sector that changed counts too, though the performed ones stay.
  new_table_.entry(new_table_.find_file(std::string_view("SAME.TXT"))).sr_requested = 6;
  // KEPT.C is the one file that is equal in every figure and present in both reports, so it alone
  // drops out.
  old_report({{"KEPT.C", 3, 3}});
  new_report({{"KEPT.C", 3, 3}});
  const Compare result = compare_tables(old_table_, new_table_, excludes_, {}, {.changed_only = true});
  std::vector<std::string> names;
  for (const CompareRow& row : result.rows) names.push_back(row.name_part + "." + row.extension);
  // Sorted by name because this test is about which rows remain, not about their order.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"a.dat", "gone.bak", "new.obj", "same.txt"}));
  // 5 of SAME.TXT, 1 of A.DAT, 0 of GONE.BAK and 3 of KEPT.C make 9; without the row left out it
  // would be 6.
  EXPECT_EQ(result.total.old_sr, 9u);  // every row, KEPT.C's included
}

// The indexes below rest on the order by change: GONE.BAK with 7, NEW.OBJ with 4, then KEPT.C with
// 0. The change of -7 also shows that the unsigned figures are subtracted as signed ones.
TEST_F(CompareTest, FilesOfOneReportHaveZeroInTheOtherAndAreMarked) {
  old_report({{"GONE.BAK", 7, 3}, {"KEPT.C", 2, 2}});
  new_report({{"KEPT.C", 2, 2}, {"NEW.OBJ", 0, 4}});
  Compare result = compare();
  ASSERT_EQ(result.rows.size(), 3u);
  EXPECT_EQ(result.rows[0].name_part, "gone");
  EXPECT_EQ(result.rows[0].found_in, FoundIn::old_only);
  EXPECT_EQ(result.rows[0].new_sr + result.rows[0].new_sw, 0u);
  EXPECT_EQ(result.rows[0].sr_change(), -7);
  EXPECT_EQ(result.rows[1].name_part, "new");
  EXPECT_EQ(result.rows[1].found_in, FoundIn::new_only);
  EXPECT_EQ(result.rows[2].found_in, FoundIn::both);
}

// B.DAT is the one row left, with a change of 18 against 9 for A.DAT, yet the old reads are 10 +
// 20 = 30. The 100 of C.BAK would make them 130 if an excluded file were counted.
TEST_F(CompareTest, TheTotalCountsEveryRowBeforeTheTopAndNoExcludedOne) {
  old_report({{"A.DAT", 10, 1}, {"B.DAT", 20, 2}, {"C.BAK", 100, 100}});
  new_report({{"A.DAT", 1, 10}, {"B.DAT", 2, 20}, {"C.BAK", 0, 0}});
  excludes_.add_pattern("*.BAK");
  Compare result = compare(top(1));
  ASSERT_EQ(result.rows.size(), 1u);
  EXPECT_EQ(result.total.old_sr, 30u);
  EXPECT_EQ(result.total.new_sr, 3u);
  EXPECT_EQ(result.total.old_sw, 3u);
  EXPECT_EQ(result.total.new_sw, 30u);
}

TEST_F(CompareTest, TheChartIsCutTo25RowsUnlessATopIsGiven) {
  // Performed holds a bare pointer; the temporary string behind it lives until the end of this
  // statement, which covers the call.
  for (int index = 0; index < 30; ++index) new_report({{("F" + std::to_string(index) + ".DAT").c_str(), 1, 0}});
  ReportOptions chart;
  chart.format = ReportFormat::svg;
  EXPECT_EQ(compare(chart).rows.size(), 25u);
  // `top` keeps its default, and all 30 rows come through: giving the option is enough to lift the
  // chart's cut, whatever its value.
  chart.top_given = true;  // --top=all
  EXPECT_EQ(compare(chart).rows.size(), 30u);
  // The page is not cut here even without a top, because its table needs every row; only the chart
  // drawn in it is shorter.
  chart.format = ReportFormat::html;
  chart.top_given = false;
  EXPECT_EQ(compare(chart).rows.size(), 30u);
}

// The rows cover a name without an extension, a file of each report alone, and the largest 32-bit
// figure, whose signed change of 11 characters still fits a column of 12. The totals go past 32
// bits, as in 48 + 6 + 4294967295 = 4294967349, so they must be summed in 64.
TEST_F(CompareTest, TextLayout) {
  old_report({{"LEDGER.EXE", 180, 0}, {"MAIN.EXE", 6, 39}, {"GONE.BAK", 0, 7}});
  new_report({{"LEDGER.EXE", 48, 0}, {"MAIN.EXE", 6, 78}, {"README", 4294967295u, 4294967295u}});
  EXPECT_EQ(written(ReportFormat::table),
            "Name               SR-Old      SR-New      SR-Chg      SW-Old      SW-New      SW-Chg Only\n"
            "readme                  0  4294967295 +4294967295           0  4294967295 +4294967295  new\n"
            "ledger.exe            180          48        -132           0           0          +0\n"
            "main.exe                6           6          +0          39          78         +39\n"
            "gone.bak                0           0          +0           7           0          -7  old\n"
            "*totals               186  4294967349 +4294967163          46  4294967373 +4294967327\n");
}

TEST_F(CompareTest, FiguresOfTheTotalsStandApartAtAnyWidth) {
  // 30 files of 4,294,967,295 sectors each side: the totals are 12 digits wide, their
  // changes 13 characters, wider than the columns of 12; a blank still stands before each.
  std::vector<Performed> files;
  // All names are made before the first pointer is taken: a vector that grows moves its strings,
  // and a pointer into a short one would be left dangling.
  std::vector<std::string> names;
  for (int index = 0; index < 30; ++index) names.push_back("F" + std::to_string(index) + ".DAT");
  for (const std::string& name : names) files.push_back({name.c_str(), 4294967295u, 1});
  old_report(files);
  // Swapping reads and writes gives one total change of each sign, both at full width.
  for (Performed& file : files) std::swap(file.sr, file.sw);
  new_report(files);
  const std::string text = written(ReportFormat::table);
  // Starting at size - 2 steps over the newline that ends the text, so the search finds the one
  // before the last line.
  const std::string totals = text.substr(text.rfind('\n', text.size() - 2) + 1);
  EXPECT_EQ(totals, "*totals       128849018850          30 -128849018820          30 128849018850 +128849018820\n");
}

// The comma in "A,B" needs quotes in CSV and none beyond the usual in JSON, and the byte 0x82 of a
// DOS name comes out as é in both. The two files with a change of 3 are tied, and "a" sorts before
// that byte.
TEST_F(CompareTest, CsvAndJson) {
  old_report({{"A,B.C", 5, 1}, {"GONE.BAK", 0, 7}});
  new_report({{"A,B.C", 2, 1}, {"\x82T.TXT", 3, 0}});
  // After the performed sectors and where a file was found: the executions and the
  // requested sectors, old, new and the change (requested here as performed).
  EXPECT_EQ(written(ReportFormat::csv),
            "name,extension,old_sr_performed,new_sr_performed,sr_change,old_sw_performed,new_sw_performed,sw_change,"
            "only_in,old_exec,new_exec,exec_change,old_sr_requested,new_sr_requested,sr_requested_change,"
            "old_sw_requested,new_sw_requested,sw_requested_change\n"
            "gone,bak,0,0,0,7,0,-7,old,0,0,0,0,0,0,7,0,-7\n"
            "\"a,b\",c,5,2,-3,1,1,0,,0,0,0,5,2,-3,1,1,0\n"
            "ét,txt,0,3,3,0,0,0,new,0,0,0,0,3,3,0,0,0\n"
            "*totals,,5,5,0,8,1,-7,,0,0,0,5,5,0,8,1,-7\n");
  // The JSON names the two reports.
  EXPECT_EQ(written(ReportFormat::json),
            "{\"program\":\"vep\",\"version\":\"1.00\",\"old\":\"mon.rpt\",\"new\":\"tue.rpt\",\"rows\":["
            "{\"name\":\"gone\",\"extension\":\"bak\",\"old_sr_performed\":0,\"new_sr_performed\":0,\"sr_change\":0,"
            "\"old_sw_performed\":7,\"new_sw_performed\":0,\"sw_change\":-7,\"only_in\":\"old\",\"old_exec\":0,"
            "\"new_exec\":0,\"exec_change\":0,\"old_sr_requested\":0,\"new_sr_requested\":0,\"sr_requested_change\":0,"
            "\"old_sw_requested\":7,\"new_sw_requested\":0,\"sw_requested_change\":-7},"
            "{\"name\":\"a,b\",\"extension\":\"c\",\"old_sr_performed\":5,\"new_sr_performed\":2,\"sr_change\":-3,"
            "\"old_sw_performed\":1,\"new_sw_performed\":1,\"sw_change\":0,\"only_in\":\"\",\"old_exec\":0,"
            "\"new_exec\":0,\"exec_change\":0,\"old_sr_requested\":5,\"new_sr_requested\":2,\"sr_requested_change\":-3,"
            "\"old_sw_requested\":1,\"new_sw_requested\":1,\"sw_requested_change\":0},"
            "{\"name\":\"ét\",\"extension\":\"txt\",\"old_sr_performed\":0,\"new_sr_performed\":3,\"sr_change\":3,"
            "\"old_sw_performed\":0,\"new_sw_performed\":0,\"sw_change\":0,\"only_in\":\"new\",\"old_exec\":0,"
            "\"new_exec\":0,\"exec_change\":0,\"old_sr_requested\":0,\"new_sr_requested\":3,\"sr_requested_change\":3,"
            "\"old_sw_requested\":0,\"new_sw_requested\":0,\"sw_requested_change\":0}],"
            "\"total\":{\"old_sr_performed\":5,\"new_sr_performed\":5,\"sr_change\":0,\"old_sw_performed\":8,"
            "\"new_sw_performed\":1,\"sw_change\":-7,\"old_exec\":0,\"new_exec\":0,\"exec_change\":0,"
            "\"old_sr_requested\":5,\"new_sr_requested\":5,\"sr_requested_change\":0,\"old_sw_requested\":8,"
            "\"new_sw_requested\":1,\"sw_requested_change\":-7}}\n");
}

// Every line of a compare, whatever its names and figures within a file's limits, fails
// the report reader's header and row tests and is no row pushed out of its columns: a
// compare given to vep as a report holds no report.
TEST_F(CompareTest, NoLineOfTheTextPassesForALineOfAReport) {
  // The largest 32-bit value fills the columns with digits, and the names made of digits do the
  // same for the name field. Together they come as close to a report row as a compare can within
  // these limits.
  const std::uint32_t big = 4294967295u;
  old_report({{"12345678.123", big, big},
              {"EXEC", 1, 1},
              {"123456789012", 0, big},
              {"ZERO.DAT", 0, 0},
              {"SAME", 99999999, 99999999},
              {"FALL.DAT", big, big}});
  new_report({{"12345678.123", big, big},
              {"EXEC", 1, 1},
              {"123456789012", big, 0},
              {"ZERO.DAT", 0, 0},
              {"SAME", 99999999, 99999999},
              {"RISE.DAT", big, big},
              {"99999999.999", 1234567, 7654321}});
  const std::string text = written(ReportFormat::table);
  std::size_t start = 0;
  int lines = 0;
  while (start < text.size()) {
    // The newline stays part of the line, as in the pieces the reader hands on. The loop relies on
    // the text ending in one: npos + 1 would wrap to 0 and start it over.
    std::size_t end = text.find('\n', start) + 1;
    std::string_view line = std::string_view(text).substr(start, end - start);
    ReportRow row;
    EXPECT_EQ(read_report_line(line, row), LineKind::not_a_row) << line;
    start = end;
    ++lines;
  }
  // The header, eight different files and the "*totals" row; the count proves that the loop saw
  // them all.
  EXPECT_EQ(lines, 10);
  FileTable merged;
  MemorySource source(text);
  StringSink errors;
  MessageStream messages{errors, "vep"};
  read_report(source, "cmp.txt", merged, messages);
  // A header, a row or a total row would have made the reader take this for a report, and a
  // malformed row would have added a message of its own. The exact text rules out all four.
  EXPECT_EQ(errors.text(), "vep: cmp.txt holds no report, nothing merged from it\n");
  EXPECT_EQ(merged.file_count(), 0u);
}

// A compare written as CSV is refused by its header, before a line of ten-digit figures
// could pass the row test and be reported as a malformed row.
TEST_F(CompareTest, ACompareAsCsvHoldsNoReport) {
  // Ten-digit figures make the data line long and full of digits, the kind that must not reach the
  // row test. The reader stops at the first line, so the message below is the only one.
  old_report({{"12345678.123", 4294967295u, 4294967295u}});
  new_report({{"12345678.123", 4294967295u, 4294967295u}});
  FileTable merged;
  MemorySource source(written(ReportFormat::csv));
  StringSink errors;
  MessageStream messages{errors, "vep"};
  read_report(source, "cmp.csv", merged, messages);
  EXPECT_EQ(errors.text(), "vep: cmp.csv holds no report, nothing merged from it\n");
}
