// Tests of the record layouts: the monitor that writes the log and this header agree.
#include "analyzer/log_format.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "log_writer/log_writer.h"

namespace {
using namespace record_code;
using namespace record_offset;

// The numbers that records.inc defines by "NAME equ NUMBER" (decimal, or hexadecimal with
// a trailing h); lines that define a name by an expression are left out.
std::map<std::string, long> monitor_numbers() {
  const std::filesystem::path file =
      std::filesystem::path(__FILE__).parent_path().parent_path() / "monitor/records.inc";
  std::ifstream input(file);
  EXPECT_TRUE(input) << file;
  std::map<std::string, long> numbers;
  std::string line;
  while (std::getline(input, line)) {
    std::istringstream words(line.substr(0, line.find(';')));
    std::string name;
    std::string equ;
    std::string value;
    std::string more;
    if (!(words >> name >> equ >> value) || equ != "equ" || (words >> more)) continue;
    const bool hex = value.back() == 'h' || value.back() == 'H';
    if (hex) value.pop_back();
    long number = 0;
    const char* end = value.data() + value.size();
    const auto [stop, error] = std::from_chars(value.data(), end, number, hex ? 16 : 10);
    if (error == std::errc() && stop == end) numbers[name] = number;
  }
  return numbers;
}
}  // namespace

// The monitor's names for the codes, offsets and sizes, each beside this header's value:
// a layout changed on one side only fails here.
TEST(LogFormat, AgreesWithTheMonitorsRecordLayouts) {
  const std::map<std::string, long> monitor = monitor_numbers();
  const std::pair<const char*, std::size_t> expected[] = {
      {"REC_FCB_OPEN", FCB_OPEN},
      {"REC_FCB_CLOSE", FCB_CLOSE},
      {"REC_FCB_SEQUENTIAL_READ", FCB_SEQUENTIAL_READ},
      {"REC_FCB_SEQUENTIAL_WRITE", FCB_SEQUENTIAL_WRITE},
      {"REC_FCB_RANDOM_READ", FCB_RANDOM_READ},
      {"REC_FCB_RANDOM_WRITE", FCB_RANDOM_WRITE},
      {"REC_FCB_BLOCK_READ", FCB_BLOCK_READ},
      {"REC_FCB_BLOCK_WRITE", FCB_BLOCK_WRITE},
      {"REC_HANDLE_CREATE", HANDLE_CREATE},
      {"REC_HANDLE_OPEN", HANDLE_OPEN},
      {"REC_HANDLE_CLOSE", HANDLE_CLOSE},
      {"REC_HANDLE_READ", HANDLE_READ},
      {"REC_HANDLE_WRITE", HANDLE_WRITE},
      {"REC_DUPLICATE_HANDLE", DUPLICATE_HANDLE},
      {"REC_FORCE_DUPLICATE", FORCE_DUPLICATE_HANDLE},
      {"REC_EXECUTE_PROGRAM", EXECUTE_PROGRAM},
      {"REC_CREATE_TEMPORARY", CREATE_TEMPORARY},
      {"REC_CREATE_NEW", CREATE_NEW},
      {"REC_CODE", 0},
      {"COUNTER_IO", IO},
      {"COUNTER_R_SEC", R_SEC},
      {"COUNTER_PIO", PIO},
      {"COUNTER_P_SEC", P_SEC},
      {"COUNTER_COUNT", COUNT},
      {"COUNTERS_SIZE", COUNTERS_SIZE},
      {"FCB_REC_NAME", FCB_NAME},
      {"FCB_FIELDS_SIZE", FCB_FIELDS_SIZE},
      {"OPEN_PSP", OPEN_PSP},
      {"OPEN_HANDLE", OPEN_HANDLE},
      {"OPEN_NAME", OPEN_NAME},
      {"TRANSFER_PSP", TRANSFER_PSP},
      {"TRANSFER_HANDLE", TRANSFER_HANDLE},
      {"TRANSFER_COUNTERS", TRANSFER_COUNTERS},
      {"TRANSFER_RECORD_SIZE", TRANSFER_RECORD_SIZE},
      {"EXEC_PSP", EXEC_PSP},
      {"EXEC_UNUSED", EXEC_UNUSED},
      {"EXEC_COUNTERS", EXEC_COUNTERS},
      {"EXEC_NAME", EXEC_NAME},
      {"DUP_PSP", DUP_PSP},
      {"DUP_HANDLE", DUP_HANDLE},
      {"DUP_NEW_HANDLE", DUP_SECOND_HANDLE},
      {"DUP_RECORD_SIZE", DUP_RECORD_SIZE},
  };
  for (const auto& [name, value] : expected) {
    const auto found = monitor.find(name);
    ASSERT_NE(found, monitor.end()) << name << " is not in records.inc";
    EXPECT_EQ(found->second, static_cast<long>(value)) << name;
  }
  // Every record code that the monitor names is one of ours.
  std::size_t monitor_codes = 0;
  for (const auto& [name, value] : monitor) monitor_codes += name.rfind("REC_", 0) == 0 && name != "REC_CODE";
  EXPECT_EQ(monitor_codes, std::size(RECORD_CODES));
}

// Each layout's sizes, beside a record of it as the log writer lays it out (a name of two
// characters).
TEST(LogFormat, GivesEachLayoutsSize) {
  const std::pair<Layout, std::string> records[] = {
      {Layout::fcb, LogWriter().fcb(FCB_OPEN, "AB").bytes()},
      {Layout::open, LogWriter().handle_open(1, 2, "AB").bytes()},
      {Layout::transfer, LogWriter().handle_read(1, 2, 3, 4).bytes()},
      {Layout::exec, LogWriter().exec(1, "AB").bytes()},
      {Layout::dup, LogWriter().dup(DUPLICATE_HANDLE, 1, 2, 3).bytes()},
  };
  for (const auto& [layout, bytes] : records) {
    const LayoutSize size = layout_size(layout);
    EXPECT_EQ(LAYOUTS[static_cast<std::uint8_t>(bytes[0])], layout);
    EXPECT_EQ(size.before_name + (size.named ? 3 : 0) + size.after_name, bytes.size()) << bytes.size();
  }
}

// The pair key is the process and the handle of the open and transfer layouts, read at
// once from the record's bytes.
TEST(LogFormat, ReadsThePairKeyFromTheRecordsBytes) {
  for (const std::string& bytes :
       {LogWriter().handle_open(0xABCD, 0xEF, "A").bytes(), LogWriter().handle_close(0xABCD, 0xEF).bytes()}) {
    EXPECT_EQ(pair_key_at(reinterpret_cast<const std::uint8_t*>(bytes.data())), pair_key(0xABCD, 0xEF));
  }
  EXPECT_EQ(pair_key(0xABCD, 0xEF), 0xEFABCDu);
}
