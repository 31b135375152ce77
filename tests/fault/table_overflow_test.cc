// The file table full: names enough that one name finds all 2000 of its probed slots taken.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "child_process.h"
#include "log_writer/log_writer.h"
#include "run_texts.h"
#include "stats/file_table.h"

namespace {
// 2001 distinct 8.3 names that share one home slot: the first 2000 take every slot of its
// probe sequence, so the last one overflows the table whatever else it holds.
std::vector<std::string> names_of_one_home() {
  std::map<unsigned, std::vector<std::string>> by_home;
  const char digits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  for (unsigned number = 0;; ++number) {
    std::string name;
    for (unsigned rest = number; name.empty() || rest != 0; rest /= 36) name.insert(name.begin(), digits[rest % 36]);
    name = "F" + name + ".DAT";
    std::vector<std::string>& names = by_home[static_cast<unsigned>(hash_name(name)) % HASH_MODULUS];
    names.push_back(name);
    if (names.size() == 2001) return names;
  }
}

// The report row of an 8.3 name with extension DAT, `figures` being the columns after the name.
std::string report_row(const std::string& name, const std::string& figures) {
  std::string lower;
  for (char c : name) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  std::string part = lower.substr(0, lower.find('.'));
  return part + std::string(9 - part.size(), ' ') + "dat" + figures + "\n";
}
}  // namespace

TEST(TableOverflow, AnalyzerStopsAtTheNameThatFindsNoSlotAndPrintsNoReport) {
  std::vector<std::string> names = names_of_one_home();
  LogWriter log;
  for (const std::string& name : names) log.fcb(record_code::FCB_OPEN, "C:\\DATA\\" + name);
  ScratchFolder folder;
  folder.write("FULL.LOG", log.bytes());

  ChildResult result = run_child(VEK, {"FULL.LOG"}, in_folder(folder));
  EXPECT_EQ(result.errors, "vek 1.00\n" + progress_so_far(2001) + TABLE_OVERFLOW);
  EXPECT_EQ(result.output, "");
  EXPECT_EQ(result.status, 255);
}

TEST(TableOverflow, MergerStopsAtTheRowThatFindsNoSlotAndPrintsNoReport) {
  std::vector<std::string> names = names_of_one_home();
  std::string first = REPORT_HEADER_LINE;
  std::string second = REPORT_HEADER_LINE;
  for (std::size_t index = 0; index < names.size(); ++index) {
    (index < 1500 ? first : second) +=
        report_row(names[index], "       1         2       1      50         3       3     100");
  }
  ScratchFolder folder;
  folder.write("A.RPT", first);
  folder.write("B.RPT", second);

  ChildResult result = run_child(VEP, {"A.RPT", "B.RPT"}, in_folder(folder));
  EXPECT_EQ(result.errors, "vep 1.00\nvep: reading A.RPT\nvep: reading B.RPT\n" + TABLE_OVERFLOW);
  EXPECT_EQ(result.output, "");
  EXPECT_EQ(result.status, 255);
}

TEST(TableOverflow, MoreThan2000NamesSpreadOverTheTableStillFit) {
  // 3000 names with their own homes: every one finds a slot, the capacity passes 100%.
  LogWriter log;
  std::vector<std::string> rows;
  for (int number = 0; number < 3000; ++number) {
    std::string name = "N" + std::to_string(number) + ".DAT";
    log.fcb(record_code::FCB_RANDOM_READ, name, {2, 1});
    rows.push_back(report_row(name, "       0         2       1      50         0       0       0"));
  }
  ScratchFolder folder;
  folder.write("MANY.LOG", log.bytes());

  ChildResult result = run_child(VEK, {"MANY.LOG"}, in_folder(folder));
  EXPECT_EQ(result.errors, analysis_errors(3000, 3000));
  EXPECT_EQ(result.status, 0);
  // Rows come out in slot order; which rows there are does not depend on it.
  ASSERT_EQ(result.output.substr(0, REPORT_HEADER_LINE.size()), REPORT_HEADER_LINE);
  std::vector<std::string> printed;
  std::string body = result.output.substr(REPORT_HEADER_LINE.size());
  for (std::size_t start = 0; start < body.size(); start = body.find('\n', start) + 1) {
    printed.push_back(body.substr(start, body.find('\n', start) + 1 - start));
  }
  std::sort(rows.begin(), rows.end());
  std::sort(printed.begin(), printed.end());
  EXPECT_EQ(printed, rows);
}
