// Tests of the rows a report prints: their order by each sort key, the top and the total.
#include "report/report_rows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "report/report.h"
#include "tests/support/memory_streams.h"

namespace {
class ReportRowsTest : public ::testing::Test {
 protected:
  FileStats& add(const std::string& name) { return table.entry(table.find_file(name)); }
  std::vector<std::string> names(const ReportOptions& options) {
    std::vector<std::string> result;
    for (const TableRow& row : report_rows(table, excludes, options).rows) result.push_back(row.stats->name);
    return result;
  }

  FileTable table;
  ExcludeList excludes;
};

}  // namespace

TEST_F(ReportRowsTest, EverySortKeyOrdersItsNumbersLargestFirstThenTheNamesAsPrinted) {
  // Ties at every step: A.X and a.X print alike and have the same figures (their order is
  // the table's), a name part of a byte above the letters sorts after them, A's writes
  // need 64 bits in pfrm.
  const struct {
    const char* name;
    std::uint16_t exec;
    std::uint32_t sr_requested, sr_performed, sw_requested, sw_performed;
  } files[] = {
      {"B.X", 2, 4, 1, 0, 0},  {"a.X", 1, 4, 3, 2, 2},
      {"A.X", 1, 4, 3, 2, 2},  {"A", 0, 2, 2, 4294967295u, 4294967295u},
      {"\x82", 2, 0, 0, 1, 0}, {"ZZ.Y", 0, 3, 2, 3, 5},
  };
  for (const auto& file : files) {
    FileStats& stats = add(file.name);
    stats.exec_count = file.exec;
    stats.sr_requested = file.sr_requested;
    stats.sr_performed = file.sr_performed;
    stats.sw_requested = file.sw_requested;
    stats.sw_performed = file.sw_performed;
  }
  // "AX" stands for the two that print alike, in the table's order.
  const bool upper_first = table.find_file("A.X") < table.find_file("a.X");
  const auto order = [&](const std::vector<std::string>& names) {
    std::vector<std::string> result;
    for (const std::string& name : names) {
      if (name != "AX") {
        result.push_back(name);
      } else {
        result.push_back(upper_first ? "A.X" : "a.X");
        result.push_back(upper_first ? "a.X" : "A.X");
      }
    }
    return result;
  };
  const struct {
    SortKey key;
    std::vector<std::string> names;
  } cases[] = {
      {SortKey::name, {"A", "AX", "B.X", "ZZ.Y", "\x82"}},
      {SortKey::exec, {"B.X", "\x82", "AX", "A", "ZZ.Y"}},
      {SortKey::sr_requested, {"AX", "B.X", "ZZ.Y", "A", "\x82"}},
      {SortKey::sr_performed, {"AX", "A", "ZZ.Y", "B.X", "\x82"}},
      {SortKey::sr_percentage, {"A", "AX", "ZZ.Y", "B.X", "\x82"}},
      {SortKey::sw_requested, {"A", "ZZ.Y", "AX", "\x82", "B.X"}},
      {SortKey::sw_performed, {"A", "ZZ.Y", "AX", "B.X", "\x82"}},
      {SortKey::sw_percentage, {"ZZ.Y", "A", "AX", "B.X", "\x82"}},
      {SortKey::performed, {"A", "ZZ.Y", "AX", "B.X", "\x82"}},
  };
  for (const auto& c : cases) {
    ReportOptions options;
    options.sort = c.key;
    EXPECT_EQ(names(options), order(c.names)) << sort_key_word(c.key);
  }
}

TEST_F(ReportRowsTest, TheTopCutsAfterSortingAndTheTotalCountsEveryRowIn64Bits) {
  for (const char* name : {"A.DAT", "B.DAT", "C.DAT", "TEMP.$$$", "SKIP.BAK"}) {
    FileStats& stats = add(name);
    stats.exec_count = 65535;
    stats.sr_requested = 4294967295u;
    stats.sr_performed = name[0] == 'B' ? 4294967295u : 1;
    stats.sw_requested = 0;
    stats.sw_performed = 7;
  }
  add("TEMP.$$$").temporary = 1;
  excludes.add_pattern("*.BAK");
  ReportOptions options;
  options.sort = SortKey::sr_performed;
  options.top = 2;
  ReportRows rows = report_rows(table, excludes, options);
  ASSERT_EQ(rows.rows.size(), 2u);
  EXPECT_STREQ(rows.rows[0].stats->name, "B.DAT");
  EXPECT_STREQ(rows.rows[1].stats->name, "A.DAT");
  // Three rows before the cut; temporary and excluded files are left out of the sums too.
  EXPECT_EQ(rows.total.exec_count, 3u * 65535);
  EXPECT_EQ(rows.total.sr_requested, 3u * 4294967295ull);
  EXPECT_EQ(rows.total.sr_performed, 4294967295ull + 2);
  EXPECT_EQ(rows.total.sw_performed, 21u);
  options.top = 1000;
  EXPECT_EQ(report_rows(table, excludes, options).rows.size(), 3u);

  // The total row of the table: its figures whole, its percentages of the 64-bit sums.
  options.top = 1;
  options.total = true;
  StringSink output;
  write_report(report_rows(table, excludes, options), options, ReportSource{}, output);
  EXPECT_EQ(output.text(), std::string(REPORT_HEADER) +
                               "b        dat   6553542949672954294967295     100         0       7       0\n"
                               "*total        196605 12884901885 4294967297      33         0      21       0\n");
}

TEST_F(ReportRowsTest, AChartIsSortedByPfrmAndCutTo25RowsUnlessTheOptionsSayOtherwise) {
  for (int index = 0; index < 30; ++index)
    add("F" + std::to_string(index) + ".DAT").sw_performed = static_cast<std::uint32_t>(index);
  ReportOptions options;
  options.format = ReportFormat::svg;
  ReportRows rows = report_rows(table, excludes, options);
  ASSERT_EQ(rows.rows.size(), 25u);
  EXPECT_STREQ(rows.rows[0].stats->name, "F29.DAT");
  EXPECT_EQ(rows.total.sw_performed, 435u);  // every row, before the cut
  options.sort = SortKey::name;
  options.top = 3;
  options.top_given = true;
  rows = report_rows(table, excludes, options);
  ASSERT_EQ(rows.rows.size(), 3u);
  EXPECT_STREQ(rows.rows[0].stats->name, "F0.DAT");
  options.top.reset();  // --top=all
  EXPECT_EQ(report_rows(table, excludes, options).rows.size(), 30u);
  // The page's table keeps every row, sorted by pfrm too; its chart draws the first 25.
  ReportOptions page;
  page.format = ReportFormat::html;
  rows = report_rows(table, excludes, page);
  ASSERT_EQ(rows.rows.size(), 30u);
  EXPECT_STREQ(rows.rows[0].stats->name, "F29.DAT");
}

TEST_F(ReportRowsTest, ReverseTurnsTheNumbersAroundAndKeepsTiesByName) {
  for (const char* name : {"B.X", "A.X", "C.X", "D.X"}) add(name).sr_performed = name[0] == 'D' ? 9 : 1;
  ReportOptions options;
  options.sort = SortKey::sr_performed;
  options.reverse = true;
  EXPECT_EQ(names(options), (std::vector<std::string>{"A.X", "B.X", "C.X", "D.X"}));
  options.top = 2;
  EXPECT_EQ(names(options), (std::vector<std::string>{"A.X", "B.X"}));
  // A sort by name is the names' order, turned around.
  ReportOptions by_name;
  by_name.sort = SortKey::name;
  by_name.reverse = true;
  EXPECT_EQ(names(by_name), (std::vector<std::string>{"D.X", "C.X", "B.X", "A.X"}));
  // Without a sort the table's order turned around; a chart's order is pfrm's, reversed.
  ReportOptions unsorted;
  std::vector<std::string> slot_order = names(unsorted);
  unsorted.reverse = true;
  EXPECT_EQ(names(unsorted), std::vector<std::string>(slot_order.rbegin(), slot_order.rend()));
  ReportOptions chart;
  chart.format = ReportFormat::svg;
  chart.reverse = true;
  EXPECT_EQ(names(chart), (std::vector<std::string>{"A.X", "B.X", "C.X", "D.X"}));
}
