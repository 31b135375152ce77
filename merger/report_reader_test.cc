// Tests of the report reader: which lines are rows, how rows are read, what is summed.
#include "merger/report_reader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include "report/report.h"
#include "run/program_run.h"
#include "tests/support/memory_streams.h"

namespace {
constexpr char HEADER[] = "Name     Ext    Exec   SR-Rqst SR-Pfrm  SR-Pct   SW-Rqst SW-Pfrm  SW-Pct\n";

std::string describe(std::string_view line) {
  ReportRow row;
  switch (read_report_line(line, row)) {
    case LineKind::not_a_row:
      return "not a row";
    case LineKind::header:
      return "header";
    case LineKind::malformed_row:
      return "malformed";
    case LineKind::total_row:
      return "total";
    case LineKind::row:
      break;
  }
  return std::string(row.key()) + " " + std::to_string(row.exec_count) + " " + std::to_string(row.sr_requested) + " " +
         std::to_string(row.sr_performed) + " " + std::to_string(row.sw_requested) + " " +
         std::to_string(row.sw_performed);
}

// The rules for a row of 72 characters read by its columns, a character at a time as they
// are stated, giving what `describe` gives.
std::string describe_by_the_column_rules(const std::string& row) {
  auto text_then_blanks = [](const std::string& field, std::size_t& length) {
    length = field.find(' ');
    if (length == std::string::npos) length = field.size();
    return field.find_first_not_of(' ', length) == std::string::npos;
  };
  std::string key;
  std::size_t length = 0;
  if (row[8] == ' ') {
    std::size_t extension_length = 0;
    if (!text_then_blanks(row.substr(0, 9), length) || length == 0 ||
        !text_then_blanks(row.substr(9, 3), extension_length)) {
      return "malformed";
    }
    key = row.substr(0, length) + (extension_length > 0 ? "." + row.substr(9, extension_length) : "");
  } else {
    if (!text_then_blanks(row.substr(0, 12), length) || length < 9) return "malformed";
    key = row.substr(0, length);
  }
  for (char& c : key) c = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
  const std::size_t widths[] = {8, 10, 8, 8, 10, 8, 8};
  const std::uint64_t limits[] = {65535, 4294967295, 4294967295, UINT64_MAX, 4294967295, 4294967295, UINT64_MAX};
  std::string figures;
  std::size_t start = 12;
  for (std::size_t field = 0; field < 7; ++field) {
    std::string columns = row.substr(start, widths[field]);
    start += widths[field];
    std::size_t digits = columns.find_first_not_of(' ');
    if (digits == std::string::npos) return "malformed";
    std::uint64_t value = 0;
    for (char c : columns.substr(digits)) {
      if (c < '0' || c > '9') return "malformed";
      value = value * 10 + static_cast<std::uint64_t>(c - '0');
    }
    if (value > limits[field]) return "malformed";
    if (field != 3 && field != 6) figures += " " + std::to_string(value);
  }
  return key + figures;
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
  MessageStream messages{errors, "vep"};
};
}  // namespace

TEST(ReadReportLine, TellsRowsFromOtherLines) {
  struct Case {
    std::string line;
    const char* read_as;
  };
  const Case cases[] = {
      {HEADER, "header"},
      {"", "not a row"},
      {"\n", "not a row"},
      {"vek 1.00\n", "not a row"},
      {"records read: 0     \b\b\b\b\b\b12\n", "not a row"},
      {"0.5% of intended max number of files used\n", "not a row"},
      {"config   sys       0        12       3      25         4       4     100\n", "CONFIG.SYS 0 12 3 4 4"},
      {"command            2        10       5      50         0       0       0\n", "COMMAND 2 10 5 0 0"},
      {"config   sys       1         2       3     150         4       5     125\n", "CONFIG.SYS 1 2 3 4 5"},
      // The last line of a file may lack its newline.
      {"config   sys       0        12       3      25         4       4     100", "CONFIG.SYS 0 12 3 4 4"},
      // The row's percentages are not taken over, whatever they hold.
      {"a        b         0         1 4294967     999         1       0 1234567\n", "A.B 0 1 4294967 1 0"},
      // Rows of 72 characters are read by their columns: a number that fills its field
      // stands apart from the one before it.
      {"big      dat       01048560000   16000       0         0       0       0\n", "BIG.DAT 0 1048560000 16000 0 0"},
      {"wide     dat       14294967295       0       0         0       0       0\n", "WIDE.DAT 1 4294967295 0 0 0"},
      {"max      dat   655354294967295999999999999999942949672959999999999999999\n",
       "MAX.DAT 65535 4294967295 99999999 4294967295 99999999"},
      // Names that are not 8.3, printed whole: 9 to 12 characters from column 1.
      {"longfilename       0         1       1     100         0       0       0\n", "LONGFILENAME 0 1 1 0 0"},
      {"abcdefghi          0         1       1     100         0       0       0\n", "ABCDEFGHI 0 1 1 0 0"},
      // Any byte but the space belongs to the name.
      {"\tx\x01      d\x7F\xE9       0         1       1     100         0       0       0\n",
       "\tX\x01.D\x7F\xE9 0 1 1 0 0"},
      // Fields that break their columns, in rows of 72 characters.
      {"tc       ovl       1         7       0       04294967295   4   7       0\n", "malformed"},
      {"big      dat   65536         1       1     100         0       0       0\n", "malformed"},
      {"big      dat       14294967296       1       0         0       0       0\n", "malformed"},
      {"sign     dat      -1         1       1     100         0       0       0\n", "malformed"},
      {"tab      dat      \t1         1       1     100         0       0       0\n", "malformed"},
      {"none     dat" + std::string(8, ' ') + "         1       1     100         0       0       0\n", "malformed"},
      {"pct      dat       0         1       1     1x0         0       0       0\n", "malformed"},
      {"a b      dat       0         1       1     100         0       0       0\n", "malformed"},
      {" ab      dat       0         1       1     100         0       0       0\n", "malformed"},
      {"         dat       0         1       1     100         0       0       0\n", "malformed"},
      {"ab       c d       0         1       1     100         0       0       0\n", "malformed"},
      {"ab        cd       0         1       1     100         0       0       0\n", "malformed"},
      {"abcdefghi jk       0         1       1     100         0       0       0\n", "malformed"},
      // Rows of other widths are read by words: a number that fills its column is joined
      // to the one before, and the figures cannot be placed.
      {"ab       cdef       0        12      34     283        56      78     139\n", "AB.CDEF 0 12 34 56 78"},
      {"wide     dat       1         1123456789       0        12       0       0\n", "malformed"},
      {"gone     dat       1         1       1     100         0       0\n", "malformed"},
      // Rows pushed out of their columns: by a name that is not 8.3, by a wide value.
      {"a        bcdef       0         1       1     100         0       0       0\n", "malformed"},
      {"         abcdefghijk       0         0       0       0         0       0       0\n", "malformed"},
      {"wide     dat       1         1123456789       0         0       0       0\n", "malformed"},
      {"rstuvwxy pq        0         1999999999999999900         34294967295143165576500\n", "malformed"},
      {"12345678 901       0         1999999999999999900         34294967295143165576500\n", "malformed"},
      // A row of 72 characters with a digit a column to the left fails the column tests,
      // and is still plainly a row; one of 71 characters that ends so is not looked at.
      {"abc      dat       0         4       1      25        0        0       0\n", "malformed"},
      {"abc      dat       0         4       1      25        0        0      0\n", "not a row"},
      // The total row of --total, also when its sums are wider than their columns: it
      // adds nothing. A file named *total with an extension is no total row.
      {"*total             3        18       9      50         4       4     100\n", "total"},
      {"*total       1234567 99999999999 88888888888      88 4294967296       0       0\n", "total"},
      {"*total   dat       3        18       9      50         4       4     100\n", "*TOTAL.DAT 3 18 9 4 4"},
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
  EXPECT_EQ(merge(text),
            std::string(HEADER) + "a        dat       3         8       4      50         4       4     100\n");
  EXPECT_EQ(table.file_count(), 1);
  EXPECT_EQ(errors.text(), "");
}

TEST_F(ReadReportTest, ReadsDosTextWithItsBannerAndCapacityLines) {
  std::string text = std::string("vek 1.00\r\nrecords read: 0     \b\b\b\b\b\b7\r\n") +
                     "0.1% of intended max number of files used\r\n\r\n" + HEADER +
                     "a        dat       1         4       1      25         2       3     150\r\n"
                     "\x1A"
                     "b        dat       1         4       1      25         2       3     150\r\n";
  EXPECT_EQ(merge(text),
            std::string(HEADER) + "a        dat       1         4       1      25         2       3     150\n");
}

TEST_F(ReadReportTest, SumsWrapAtTheColumnWidths) {
  std::string row = "max      dat   65535 4294967295 4294967295     100 4294967295 4294967295     100\n";
  // The sums fill their columns, so the printed row runs them together.
  EXPECT_EQ(merge(row + row),
            std::string(HEADER) + "max      dat   6553442949672944294967294     10042949672944294967294     100\n");
}

TEST_F(ReadReportTest, AReadErrorIsNoEndOfTheReport) {
  const std::string text =
      std::string(HEADER) + "a        dat       1         4       1      25         2       3     150\n";
  for (std::size_t good = 0; good <= text.size(); ++good) {
    StringSink output;
    StringSink error_text;
    MessageStream failing_messages(error_text, "vep");
    FileTable fresh;
    const int status = run_program(output, failing_messages, [&] {
      FailingSource source(text, good, "DAY.RPT");
      read_report(source, "DAY.RPT", fresh, failing_messages);
      return 0;
    });
    EXPECT_EQ(status, 1) << good;
    EXPECT_EQ(error_text.text(), "vep: error reading DAY.RPT\n") << good;
  }
}

TEST_F(ReadReportTest, TellsWhetherEveryRowWasMerged) {
  MemorySource whole(std::string(HEADER) +
                     "a        dat       1         4       1      25         2       3     150\n");
  EXPECT_TRUE(read_report(whole, "REPORT", table, messages));
  MemorySource skipped(std::string(HEADER) +
                       "tc       ovl       1         7       0       04294967295   4   7       0\n");
  EXPECT_FALSE(read_report(skipped, "REPORT", table, messages));
  MemorySource nothing("records read: 0\n");
  EXPECT_FALSE(read_report(nothing, "REPORT", table, messages));
  MemorySource header_alone(HEADER);
  EXPECT_TRUE(read_report(header_alone, "REPORT", table, messages));
}

TEST_F(ReadReportTest, SkipsAMalformedRowWithAWarning) {
  std::string text = std::string(HEADER) +
                     "a        dat       1         4       1      25         2       3     150\n"
                     "tc       ovl       1         7       0       04294967295   4   7       0\n";
  EXPECT_EQ(merge(text),
            std::string(HEADER) + "a        dat       1         4       1      25         2       3     150\n");
  EXPECT_EQ(errors.text(), "vep: REPORT line 3: not a well-formed report row, skipped\n");
}

TEST_F(ReadReportTest, SaysSoWhenATextHoldsNoReport) {
  constexpr char NO_REPORT[] = "vep: REPORT holds no report, nothing merged from it\n";
  constexpr char SKIPPED[] = "vep: REPORT line 1: not a well-formed report row, skipped\n";
  struct Case {
    std::string text;
    std::string errors;
  };
  const Case cases[] = {
      {"", NO_REPORT},
      {std::string("\x3D\x00\x12\x05"
                   "A.DAT\0\x3F\x00\x12\x05\x04\x00\x01\x00",
                   18),
       NO_REPORT},
      {"vek 1.00\r\n\r\n", NO_REPORT},
      {"\x1A" + std::string(HEADER), NO_REPORT},
      // Only rows that cannot be read: each is named, and the file as well.
      {"tc       ovl       1         7       0       04294967295   4   7       0\n", std::string(SKIPPED) + NO_REPORT},
      // The report of an empty log, and a row without its header, are reports.
      {HEADER, ""},
      {"a        dat       1         4       1      25         2       3     150\n", ""},
  };
  for (const Case& c : cases) {
    FileTable fresh;
    StringSink fresh_errors;
    MessageStream fresh_messages(fresh_errors, "vep");
    MemorySource source(c.text);
    read_report(source, "REPORT", fresh, fresh_messages);
    EXPECT_EQ(fresh_errors.text(), c.errors) << c.text;
  }
}

TEST(ReadReportLine, ReadsRowsOf72CharactersByTheColumnRules) {
  // Rows of printed fields, some with a byte changed to one that the rules look at.
  std::mt19937 random(2024);
  const char bytes[] = {' ', ' ', '0', '9', '5', 'a', 'Z', '\t', '-', '.', '\xE9', '/', ':'};
  const std::size_t widths[] = {8, 10, 8, 8, 10, 8, 8};
  for (int round = 0; round < 20000; ++round) {
    std::string row;
    std::size_t name_length = 1 + random() % 12;
    for (std::size_t i = 0; i < name_length; ++i) row += static_cast<char>('a' + random() % 26);
    if (name_length <= 8) row += std::string(9 - name_length, ' ') + std::string(random() % 4, 'x');
    row.resize(12, ' ');
    for (std::size_t width : widths) {
      std::string number = std::to_string(random() >> (random() % 32));
      if (random() % 8 == 0) number = std::string(width, '9');
      row += std::string(width - std::min(width, number.size()), ' ') + number.substr(0, width);
    }
    for (std::size_t changes = random() % 3; changes > 0; --changes)
      row[random() % 72] = bytes[random() % sizeof bytes];
    // The column tests come first: columns 38 and 56 hold digits in a row.
    if (row[37] < '0' || row[37] > '9' || row[55] < '0' || row[55] > '9') continue;
    ASSERT_EQ(describe(row + "\n"), describe_by_the_column_rules(row)) << row;
  }
}

// The number columns' test, eight columns at a time and sixteen at a time: the same
// answer and the same blanks for rows of any bytes, a few changed in rows of blanks and
// digits.
TEST(ReadReportLine, TheNumberColumnsTestIsTheSameEightAndSixteenColumnsAtATime) {
#ifdef VEK_SSE2
  std::mt19937 random(1987);
  for (int round = 0; round < 20000; ++round) {
    std::string row(72, ' ');
    for (char& c : row) c = random() % 4 == 0 ? ' ' : static_cast<char>('0' + random() % 10);
    for (std::size_t changes = random() % 3; changes > 0; --changes) {
      row[random() % 72] = static_cast<char>(random() % 256);
    }
    std::uint64_t by_words = 0;
    std::uint64_t by_vectors = 0;
    const bool words_well_formed = report_reader_detail::number_columns_by_words(row.data(), by_words);
    const bool vectors_well_formed = report_reader_detail::number_columns_by_vectors(row.data(), by_vectors);
    ASSERT_EQ(words_well_formed, vectors_well_formed) << row;
    ASSERT_EQ(by_words, by_vectors) << row;
  }
#else
  GTEST_SKIP() << "no SSE2: the columns are tested eight at a time only";
#endif
}
