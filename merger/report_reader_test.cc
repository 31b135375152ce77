// Tests of the report reader: which lines are rows, how rows are read, what is summed.
#include "merger/report_reader.h"

#include <gtest/gtest.h>

#include <string>

#include "stats/report.h"

namespace {
constexpr char HEADER[] = "Name     Ext    Exec   SR-Rqst SR-Pfrm  SR-Pct   SW-Rqst SW-Pfrm  SW-Pct\n";

std::string describe(std::string_view line) {
  ReportRow row;
  switch (read_report_line(line, row)) {
    case LineKind::not_a_row:
      return "not a row";
    case LineKind::malformed_row:
      return "malformed";
    case LineKind::row:
      break;
  }
  return row.key + " " + std::to_string(row.exec_count) + " " + std::to_string(row.sr_requested) + " " +
         std::to_string(row.sr_performed) + " " + std::to_string(row.sw_requested) + " " +
         std::to_string(row.sw_performed);
}

class ReadReportTest : public ::testing::Test {
 protected:
  // Reads `text` as the report REPORT and returns the combined report.
  std::string merge(const std::string& text) {
    MemorySource source(text);
    read_report(source, "REPORT", table, messages);
    return report();
  }
  std::string report() {
    StringSink output;
    print_report(table, ExcludeList(), output);
    return output.text();
  }

  FileTable table;
  StringSink errors;
  MessageStream messages{errors};
};
}  // namespace

TEST(ReadReportLine, TellsRowsFromOtherLines) {
  struct Case {
    std::string line;
    const char* read_as;
  };
  const Case cases[] = {
      {HEADER, "not a row"},
      {"", "not a row"},
      {"\n", "not a row"},
      {"vek 1.00\n", "not a row"},
      {"records read: 0     \b\b\b\b\b\b12\n", "not a row"},
      {"0.5% of intended max number of files used\n", "not a row"},
      {"config   sys       0        12       3      25         4       4     100\n", "CONFIG.SYS 0 12 3 4 4"},
      {"command            2        10       5      50         0       0       0\n", "COMMAND 2 10 5 0 0"},
      {"config   sys       1         2       3     150         4       5     125\n", "CONFIG.SYS 1 2 3 4 5"},
      // The row's percentages are not taken over; a 64-bit percentage reads as well.
      {"a        b         0         1 4294967     999         1       0 1234567\n", "A.B 0 1 4294967 1 0"},
      // A name that is not 8.3, printed whole: its name part runs into column 10.
      {"longfilename       0         1       1     100         0       0       0\n", "LONGFILENAME 0 1 1 0 0"},
      // A number that fills its column runs into the one before: the figures cannot be placed.
      {"wide     dat       14294967295       0       0         0       0       0\n", "malformed"},
      {"wide     dat       1         1123456789       0        12       0       0\n", "malformed"},
      {"gone     dat       1         1       1     100         0       0\n", "malformed"},
      {"big      dat   65536         1       1     100         0       0       0\n", "malformed"},
      {"big      dat       14294967296       1       0         0       0       0\n", "malformed"},
      {"sign     dat      -1         1       1     100         0       0       0\n", "malformed"},
      // Rows pushed out of their columns: by a name that is not 8.3, by a wide value.
      {"a        bcdef       0         1       1     100         0       0       0\n", "malformed"},
      {"         abcdefghijk       0         0       0       0         0       0       0\n", "malformed"},
      {"wide     dat       1         1123456789       0         0       0       0\n", "malformed"},
      // Lines that hold numbers but are no rows.
      {"12 34 56 78 90 12\n", "not a row"},
      {"total of the week: 1 2 3 4 5 6 7\n", "not a row"},
  };
  for (const Case& c : cases) EXPECT_EQ(describe(c.line), c.read_as) << c.line;
}

TEST_F(ReadReportTest, SumsRowsOfTheSameFileAndRecomputesThePercentages) {
  std::string text = std::string(HEADER) +
                     "a        dat       1         4       1      25         2       3     150\n"
                     "\n"
                     "a        dat       2         4       3      75         2       1      50\n";
  EXPECT_EQ(merge(text), std::string(HEADER) + "a        dat       3         8       4      50         4       4     100\n");
  EXPECT_EQ(table.file_count(), 1);
  EXPECT_EQ(errors.text(), "");
}

TEST_F(ReadReportTest, ReadsDosTextWithItsBannerAndCapacityLines) {
  std::string text = std::string("vek 1.00\r\nrecords read: 0     \b\b\b\b\b\b7\r\n") +
                     "0.1% of intended max number of files used\r\n\r\n" + HEADER +
                     "a        dat       1         4       1      25         2       3     150\r\n"
                     "\x1A"
                     "b        dat       1         4       1      25         2       3     150\r\n";
  EXPECT_EQ(merge(text), std::string(HEADER) + "a        dat       1         4       1      25         2       3     150\n");
}

TEST_F(ReadReportTest, SumsWrapAtTheColumnWidths) {
  std::string row = "max      dat   65535 4294967295 4294967295     100 4294967295 4294967295     100\n";
  // The sums fill their columns, so the printed row runs them together.
  EXPECT_EQ(merge(row + row),
            std::string(HEADER) + "max      dat   6553442949672944294967294     10042949672944294967294     100\n");
}

TEST_F(ReadReportTest, SkipsAMalformedRowWithAWarning) {
  std::string text = std::string(HEADER) +
                     "a        dat       1         4       1      25         2       3     150\n"
                     "wide     dat       14294967295       0       0         0       0       0\n";
  EXPECT_EQ(merge(text), std::string(HEADER) + "a        dat       1         4       1      25         2       3     150\n");
  EXPECT_EQ(errors.text(), "vep: REPORT line 3: not a well-formed report row, skipped\n");
}

TEST_F(ReadReportTest, AnEmptyReportAddsNothing) {
  EXPECT_EQ(merge(""), HEADER);
  EXPECT_EQ(table.file_count(), 0);
}
