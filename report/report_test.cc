// Tests of the printed report: the name column, the percentages, the rows and their order.
#include "report/report.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/memory_streams.h"

namespace {
// Gives format_name's result as a string, so that a failed check prints both texts instead of
// comparing pointers.
std::string name_column(const char* name) {
  // The buffer must hold more than an 8.3 name: ".ABCDEFGHIJK" below becomes 9 blanks and 11
  // characters, which with the closing NUL take 21 bytes.
  char column[NAME_COLUMN_SIZE];
  format_name(column, name);
  return column;
}

class ReportTest : public ::testing::Test {
 protected:
  // find_file enters a name that is not there yet and gives its slot, so a test only sets the
  // figures it needs and the others print as 0.
  FileStats& add(const char* name) { return table.entry(table.find_file(name)); }
  std::string report() {
    StringSink output;
    print_report(table, excludes, output);
    return output.text();
  }

  // GoogleTest builds a new fixture for each test, so every test starts with an empty table and no
  // patterns.
  FileTable table;
  ExcludeList excludes;
};
}  // namespace

TEST(FormatName, PadsTheNamePartToNineColumnsInLowerCase) {
  EXPECT_EQ(name_column("PAYROLL.DAT"), "payroll  dat");
  EXPECT_EQ(name_column("INVOICES.TXT"), "invoices txt");
  EXPECT_EQ(name_column("MAKEFILE"), "makefile ");
  EXPECT_EQ(name_column("A.B"), "a        b");
  EXPECT_EQ(name_column("A1_$.~X"), "a1_$     ~x");
  EXPECT_EQ(name_column(""), "         ");
  EXPECT_EQ(name_column("A.B.C"), "a        b.c");  // only the first '.' separates
  // Names that are not 8.3 are shown whole.
  EXPECT_EQ(name_column("LONGFILENAME"), "longfilename");
  EXPECT_EQ(name_column(".ABCDEFGHIJK"), "         abcdefghijk");
}

TEST(Percentage, TruncatesAndNeverWraps) {
  // 200 / 3 is 66.67, cut to 66 and not rounded to 67.
  EXPECT_EQ(percentage(2, 3), 66u);
  EXPECT_EQ(percentage(5, 3), 166u);
  // A zero divisor gives 0 instead of a division by zero.
  EXPECT_EQ(percentage(7, 0), 0u);
  // 50000000 * 100 is 5000000000, more than 32 bits hold, so the product has to be formed in 64.
  EXPECT_EQ(percentage(50000000, 50000000), 100u);
  EXPECT_EQ(percentage(4294967295u, 1), 429496729500u);
}

TEST(CapacityLine, GivesThePercentageOfTwoThousandFiles) {
  EXPECT_EQ(capacity_line(0), "0.0% of intended max number of files used\n\n");
  EXPECT_EQ(capacity_line(20), "1.0% of intended max number of files used\n\n");
  EXPECT_EQ(capacity_line(150), "7.5% of intended max number of files used\n\n");
  EXPECT_EQ(capacity_line(2000), "100.0% of intended max number of files used\n\n");
  // 4002 of 2000 is 200.1%: the figure is not capped at 100.
  EXPECT_EQ(capacity_line(4002), "200.1% of intended max number of files used\n\n");
}

TEST_F(ReportTest, AnEmptyTablePrintsTheHeaderAlone) {
  EXPECT_EQ(report(), "Name     Ext    Exec   SR-Rqst SR-Pfrm  SR-Pct   SW-Rqst SW-Pfrm  SW-Pct\n");
}

TEST_F(ReportTest, PrintsRowsInSlotOrderLeavingOutTemporaryAndExcludedEntries) {
  // The names go in against their slot order (2708, 1366, 130), so rows printed in order of
  // insertion would fail.
  FileStats& command = add("COMMAND.COM");  // slot 2708
  command.exec_count = 2;
  command.sr_requested = 3;
  command.sr_performed = 2;
  FileStats& abc = add("abc");  // slot 1366
  abc.sw_requested = 3;
  abc.sw_performed = 5;
  add("A");                    // slot 130
  add("T.TMP").temporary = 1;  // in the table, not in the report
  add("OLD.BAK");
  // The pattern comes after the entry is stored, so exclusion has to act when the report is
  // printed.
  excludes.add_pattern("*.BAK");
  EXPECT_EQ(report(),
            "Name     Ext    Exec   SR-Rqst SR-Pfrm  SR-Pct   SW-Rqst SW-Pfrm  SW-Pct\n"
            "a                  0         0       0       0         0       0       0\n"
            "abc                0         0       0       0         3       5     166\n"
            "command  com       2         3       2      66         0       0       0\n");
  // All five names still count, though only three are printed.
  EXPECT_EQ(table.file_count(), 5);
}

TEST_F(ReportTest, PrintsTheLastSlotLast) {
  FileTable& t = table;
  std::string at_home;
  std::string probed;
  for (int i = 0; probed.empty(); ++i) {  // two names with home slot 4000: the second goes to 4001
    std::string name = "N" + std::to_string(i);
    if (hash_name(name) % HASH_MODULUS != 4000) continue;
    (at_home.empty() ? at_home : probed) = name;
  }
  // The order of these two calls matters: the first name takes slot 4000 and so forces the second
  // on to 4001. ASSERT stops the test here if the slots differ, as the rest depends on them.
  ASSERT_EQ(t.find_file(at_home), 4000);
  ASSERT_EQ(t.find_file(probed), 4001);
  // Entered last but at a low slot, so it must not become the last row.
  add("A");
  std::string last_row = name_column(probed.c_str());
  // Padded to the 9 columns of the name part and 3 of the extension, which these names lack.
  last_row.resize(12, ' ');
  last_row += "       0         0       0       0         0       0       0\n";
  std::string text = report();
  EXPECT_EQ(text.substr(text.size() - last_row.size()), last_row);
}

TEST_F(ReportTest, WideValuesArePrintedWholeAndPushTheRowRight) {
  FileStats& wide = add("WIDE.DAT");
  wide.exec_count = 65535;
  wide.sr_requested = 4294967295u;
  wide.sr_performed = 123456789;
  wide.sw_requested = 1;
  wide.sw_performed = 4294967295u;
  // The header line is 73 characters with its line end. Widths are minimums: the ten digits of
  // 4294967295 fill their 10 columns without a blank, and the nine of 123456789 overrun 8 and
  // shift the rest by one.
  EXPECT_EQ(report().substr(73), "wide     dat   655354294967295123456789       2         14294967295429496729500\n");
}

TEST(ReportRows, ANameThatIsNotEightThreeIsPrintedWholeInALongerRow) {
  struct Case {
    const char* name;
    const char* row;
  };
  // The name field is padded to 12 as a whole: 11 characters get one blank, while 20 get none and
  // move the figures 8 columns right.
  const Case cases[] = {
      {"ABCDEFGHIJ.K", "abcdefghijk        0         0       0       0         0       0       0\n"},
      {".ABCDEFGHIJK", "         abcdefghijk       0         0       0       0         0       0       0\n"},
      {"A.BCDEFGHIJK", "a        bcdefghijk       0         0       0       0         0       0       0\n"},
  };
  for (const Case& c : cases) {
    // A table for each case keeps its row the only one after the header.
    FileTable table;
    table.find_file(c.name);
    StringSink output;
    print_report(table, ExcludeList(), output);
    EXPECT_EQ(output.text().substr(73), c.row) << c.name;
  }
}
