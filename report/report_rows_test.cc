// Tests of the rows a report prints: their order by each sort key, the top and the total.
#include "report/report_rows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <tuple>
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

// The key of each sort as the test computes it on its own: the number (largest first),
// then the printed name part and extension (lowest first), then the slot.
std::uint64_t key_of(const FileStats& stats, SortKey key) {
  auto pct = [](std::uint64_t performed, std::uint64_t requested) { return requested == 0 ? 0 : performed * 100 / requested; };
  switch (key) {
    case SortKey::name: return 0;
    case SortKey::exec: return stats.exec_count;
    case SortKey::sr_requested: return stats.sr_requested;
    case SortKey::sr_performed: return stats.sr_performed;
    case SortKey::sr_percentage: return pct(stats.sr_performed, stats.sr_requested);
    case SortKey::sw_requested: return stats.sw_requested;
    case SortKey::sw_performed: return stats.sw_performed;
    case SortKey::sw_percentage: return pct(stats.sw_performed, stats.sw_requested);
    case SortKey::performed: return std::uint64_t{stats.sr_performed} + stats.sw_performed;
  }
  return 0;
}

std::string lower(std::string text) {
  for (char& c : text) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  return text;
}
}  // namespace

TEST_F(ReportRowsTest, EverySortKeyOrdersAsASortDoneHereTiesIncluded) {
  // Few distinct values and names that print alike (letter case, high bytes) make ties
  // at every step of the order.
  std::mt19937 random(20261224);
  const std::string parts[] = {"A", "a", "B", "\x82", "AB", "ZZ"};
  const std::string extensions[] = {"", ".X", ".x", ".Y"};
  for (const std::string& part : parts) {
    for (const std::string& extension : extensions) {
      FileStats& stats = add(part + extension);
      stats.exec_count = static_cast<std::uint16_t>(random() % 3);
      stats.sr_requested = static_cast<std::uint32_t>(random() % 4);
      stats.sr_performed = static_cast<std::uint32_t>(random() % 3);
      stats.sw_requested = random() % 5 == 0 ? 4294967295u : static_cast<std::uint32_t>(random() % 4);
      stats.sw_performed = random() % 5 == 0 ? 4294967295u : static_cast<std::uint32_t>(random() % 3);
    }
  }
  for (SortKey key : {SortKey::name, SortKey::exec, SortKey::sr_requested, SortKey::sr_performed, SortKey::sr_percentage,
                      SortKey::sw_requested, SortKey::sw_performed, SortKey::sw_percentage, SortKey::performed}) {
    std::vector<std::tuple<std::uint64_t, std::string, std::string, std::size_t, std::string>> expected;
    for (std::size_t index = 0; index < TABLE_SLOTS; ++index) {
      const FileStats* stats = table.slot(index);
      if (stats == nullptr) continue;
      std::string name = stats->name;
      std::size_t dot = name.find('.');
      std::string part = lower(name.substr(0, dot));
      std::string extension = dot == std::string::npos ? "" : lower(name.substr(dot + 1));
      // Largest number first: sort by its complement.
      expected.emplace_back(~key_of(*stats, key), part, extension, index, name);
    }
    std::sort(expected.begin(), expected.end(), [](const auto& a, const auto& b) {
      auto bytes = [](const std::string& text) { return std::vector<unsigned char>(text.begin(), text.end()); };
      return std::make_tuple(std::get<0>(a), bytes(std::get<1>(a)), bytes(std::get<2>(a)), std::get<3>(a)) <
             std::make_tuple(std::get<0>(b), bytes(std::get<1>(b)), bytes(std::get<2>(b)), std::get<3>(b));
    });
    std::vector<std::string> expected_names;
    for (const auto& entry : expected) expected_names.push_back(std::get<4>(entry));
    ReportOptions options;
    options.sort = key;
    EXPECT_EQ(names(options), expected_names) << static_cast<int>(key);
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
  for (int index = 0; index < 30; ++index) add("F" + std::to_string(index) + ".DAT").sw_performed = static_cast<std::uint32_t>(index);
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
