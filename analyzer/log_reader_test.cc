// Tests of the record reader: every layout, the name's final component, bad and cut logs.
#include "analyzer/log_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "dos/output_sink.h"
#include "log_writer/log_writer.h"
#include "run/message_stream.h"
#include "run/program_run.h"
#include "tests/support/memory_streams.h"

namespace {
using namespace record_code;

// Decodes a whole log, read through a buffer of `buffer_size` bytes.
struct Decoded {
  std::vector<LogRecord> records;
  bool ended_inside_record = false;
};

Decoded decode(const std::string& bytes, std::size_t buffer_size = BufferedInput::DEFAULT_BUFFER_SIZE) {
  MemorySource source(bytes);
  LogReader reader(source, buffer_size);
  Decoded decoded;
  LogRecord record;
  while (reader.read_record(record) != 0) decoded.records.push_back(record);
  decoded.ended_inside_record = reader.ended_inside_record();
  EXPECT_EQ(reader.read_record(record), 0);  // and it stays at the end
  return decoded;
}

std::string stop_message(const std::string& bytes) {
  StringSink output;
  StringSink errors;
  MessageStream messages(errors, "vek");
  const int status = run_program(output, messages, [&] {
    decode(bytes);
    return 0;
  });
  EXPECT_EQ(status, 1);
  return errors.text();
}

// A log with a record of every layout, in which every field has its own value.
LogWriter every_layout() {
  LogWriter log;
  log.fcb(FCB_RANDOM_READ, "B:DATA.DBF", {.r_sec = 2, .p_sec = 3, .io = 4, .pio = 5, .count = 6});
  log.open(HANDLE_OPEN, 0x1234, 0xFF, "\\X\\A.B");
  log.transfer(HANDLE_READ, 0x1234, 7, {.r_sec = 8, .p_sec = 9, .io = 10, .pio = 11, .count = 0});
  log.exec(0xABCD, "C:\\DOS\\EDIT.COM", {.r_sec = 30, .p_sec = 12, .io = 1, .pio = 2}, 0x77);
  log.dup(FORCE_DUPLICATE_HANDLE, 0x4321, 0xBEEF, 0x0102);
  return log;
}
}  // namespace

TEST(LogReader, AReadErrorIsNoEndOfTheLog) {
  // Wherever the error falls, between records or inside one, through any buffer size: the
  // run stops with the error, never with a log that seems to end early.
  const std::string log = every_layout().bytes();
  for (std::size_t good = 0; good <= log.size(); ++good) {
    for (std::size_t buffer_size : {std::size_t{7}, BufferedInput::DEFAULT_BUFFER_SIZE}) {
      StringSink output;
      StringSink errors;
      MessageStream messages(errors, "vek");
      const int status = run_program(output, messages, [&] {
        FailingSource source(log, good, "DAY.LOG");
        LogReader reader(source, buffer_size);
        LogRecord record;
        while (reader.read_record(record) != 0) {
        }
        return 0;
      });
      EXPECT_EQ(status, 1) << good;
      EXPECT_EQ(errors.text(), "vek: error reading DAY.LOG\n") << good;
    }
  }
}

TEST(LogReader, AnEmptyLogHasNoRecord) {
  Decoded decoded = decode("");
  EXPECT_TRUE(decoded.records.empty());
  EXPECT_FALSE(decoded.ended_inside_record);
}

TEST(LogReader, DecodesEveryLayout) {
  Decoded decoded = decode(every_layout().bytes());
  ASSERT_EQ(decoded.records.size(), 5u);
  const LogRecord& fcb = decoded.records[0];
  EXPECT_EQ(fcb.code, FCB_RANDOM_READ);
  EXPECT_EQ(fcb.handle + fcb.psp, 0);
  EXPECT_EQ(fcb.r_sec, 2);
  EXPECT_EQ(fcb.p_sec, 3);
  EXPECT_EQ(fcb.io, 4);
  EXPECT_EQ(fcb.pio, 5);
  EXPECT_EQ(fcb.count, 6);
  EXPECT_EQ(fcb.name.view(), "DATA.DBF");

  const LogRecord& open = decoded.records[1];
  EXPECT_EQ(open.psp, 0x1234);
  EXPECT_EQ(open.pair, pair_key(0x1234, 0xFF));
  EXPECT_EQ(open.handle, 255);  // the handle byte is widened without sign
  EXPECT_EQ(open.count, 1);
  EXPECT_EQ(open.r_sec + open.p_sec + open.io + open.pio, 0);
  EXPECT_EQ(open.name.view(), "A.B");

  const LogRecord& transfer = decoded.records[2];
  EXPECT_EQ(transfer.psp, 0x1234);
  EXPECT_EQ(transfer.pair, pair_key(0x1234, 7));
  EXPECT_EQ(transfer.handle, 7);
  EXPECT_EQ(transfer.r_sec, 8);
  EXPECT_EQ(transfer.p_sec, 9);
  EXPECT_EQ(transfer.io, 10);
  EXPECT_EQ(transfer.pio, 11);
  EXPECT_EQ(transfer.count, 1);  // a stored 0 reads as 1
  EXPECT_EQ(transfer.name.view(), "");

  const LogRecord& exec = decoded.records[3];
  EXPECT_EQ(exec.psp, 0xABCD);
  EXPECT_EQ(exec.handle, 0);
  EXPECT_EQ(exec.r_sec, 30);
  EXPECT_EQ(exec.p_sec, 12);
  EXPECT_EQ(exec.io, 1);
  EXPECT_EQ(exec.pio, 2);
  EXPECT_EQ(exec.count, 1);
  EXPECT_EQ(exec.name.view(), "EDIT.COM");

  const LogRecord& dup = decoded.records[4];
  EXPECT_EQ(dup.psp, 0x4321);
  EXPECT_EQ(dup.handle, 0xBEEF);
  EXPECT_EQ(dup.second_handle, 0x0102);
  EXPECT_EQ(dup.count, 1);
  EXPECT_EQ(dup.name.view(), "");
}

TEST(LogReader, DecodesTheSameThroughAnyBufferSize) {
  const std::string bytes = every_layout().bytes();
  Decoded whole = decode(bytes);
  for (std::size_t buffer_size = 1; buffer_size <= bytes.size(); ++buffer_size) {
    Decoded split = decode(bytes, buffer_size);
    ASSERT_EQ(split.records.size(), whole.records.size()) << buffer_size;
    for (std::size_t i = 0; i < whole.records.size(); ++i) {
      EXPECT_TRUE(split.records[i] == whole.records[i]) << buffer_size;
    }
  }
}

TEST(LogReader, KeepsTheFinalComponentOfTheName) {
  struct Case {
    std::string recorded;
    const char* decoded;
  };
  const Case cases[] = {
      {"\\X\\A.B", "A.B"},
      {"B:DATA.DBF", "DATA.DBF"},
      {"DATA.DBF", "DATA.DBF"},
      {"A:B\\C:D", "C:D"},  // the last backslash wins; the colon after it stays
      {"C:\\", ""},
      {"C:/X.Y", "/X.Y"},  // the forward slash is no separator
      {"c:\\dos\\lower.exe", "lower.exe"},
      {"C:\\A_VERY_LONG_FILE_NAME.TXT", "A_VERY_LONG_"},  // cut to 12
      {"C:\\" + std::string(500, 'D') + "\\SHORT.TXT", "SHORT.TXT"},
      {std::string(300, 'N'), "NNNNNNNNNNNN"},
      {"X:" + std::string(300, 'N'), "NNNNNNNNNNNN"},
  };
  for (const Case& c : cases) {
    LogWriter log;
    log.handle_open(1, 5, c.recorded).handle_read(1, 5, 1, 1);
    for (std::size_t buffer_size : {std::size_t{7}, BufferedInput::DEFAULT_BUFFER_SIZE}) {
      Decoded decoded = decode(log.bytes(), buffer_size);
      ASSERT_EQ(decoded.records.size(), 2u) << c.recorded;
      EXPECT_EQ(decoded.records[0].name.view(), c.decoded) << c.recorded << " buffer " << buffer_size;
      EXPECT_EQ(decoded.records[1].r_sec, 1) << "the record after a long name";
    }
  }
}

TEST(LogReader, StopsAtAnUndefinedRecordCode) {
  EXPECT_EQ(stop_message(std::string(1, '\0')), "vek: unknown record type 00, cancelling\n");
  EXPECT_EQ(stop_message("\xAB"), "vek: unknown record type AB, cancelling\n");
  EXPECT_EQ(stop_message(LogWriter().handle_close(1, 2).bytes() + "\xFF"), "vek: unknown record type FF, cancelling\n");
}

TEST(LogReader, DropsARecordCutShortAtEveryOffset) {
  const std::string bytes = every_layout().bytes();
  std::vector<std::size_t> record_ends;
  for (std::size_t end = 0, records = 0; end <= bytes.size(); ++end) {
    if (decode(bytes.substr(0, end)).records.size() > records) {
      ++records;
      record_ends.push_back(end);
    }
  }
  ASSERT_EQ(record_ends, (std::vector<std::size_t>{22, 33, 47, 75, 82}));
  for (std::size_t cut = 0; cut <= bytes.size(); ++cut) {
    Decoded decoded = decode(bytes.substr(0, cut), 5);
    std::size_t complete = 0;
    while (complete < record_ends.size() && record_ends[complete] <= cut) ++complete;
    bool at_boundary = cut == 0 || (complete > 0 && record_ends[complete - 1] == cut);
    EXPECT_EQ(decoded.records.size(), complete) << cut;
    EXPECT_EQ(decoded.ended_inside_record, !at_boundary) << cut;
  }
}

namespace {
// Decodes a whole log block by block, as the analysis reads it: with the scout ahead of
// the records taken when `fetched` is given, which collects the keys it hands over.
Decoded decode_by_blocks(const std::string& bytes, std::size_t buffer_size, std::vector<PairKey>* fetched = nullptr) {
  MemorySource source(bytes);
  LogReader reader(source, buffer_size);
  Decoded decoded;
  const auto take = [&](const LogRecord& record) { decoded.records.push_back(record); };
  const auto fetch = [&](PairKey pair) { fetched->push_back(pair); };
  do {
    if (fetched != nullptr) {
      reader.take_buffered_records_fetching_ahead(take, fetch);
    } else {
      reader.take_buffered_records(take);
    }
  } while (reader.take_record(take));
  decoded.ended_inside_record = reader.ended_inside_record();
  return decoded;
}
}  // namespace

// Block by block, most records are decoded without a test of the bytes left: at every
// cut of a log, through buffers of every kind of size, the records and the end are the
// same as one by one.
TEST(LogReader, ReadsTheSameBlockByBlock) {
  std::string bytes;
  for (int i = 0; i < 6; ++i) bytes += every_layout().bytes();
  bytes += LogWriter().open(HANDLE_CREATE, 0x1234, 3, std::string(100, 'N')).bytes();
  bytes += LogWriter().fcb(FCB_RANDOM_READ, "C:\\" + std::string(40, 'F'), {.count = 2}).bytes();
  bytes += every_layout().bytes();
  for (std::size_t buffer_size : {std::size_t{16}, std::size_t{90}, std::size_t{200}, LogReader::DEFAULT_BUFFER_SIZE}) {
    for (std::size_t cut = 0; cut <= bytes.size(); ++cut) {
      const Decoded one_by_one = decode(bytes.substr(0, cut), buffer_size);
      std::vector<PairKey> fetched;
      for (const Decoded& by_blocks : {decode_by_blocks(bytes.substr(0, cut), buffer_size),
                                       decode_by_blocks(bytes.substr(0, cut), buffer_size, &fetched)}) {
        ASSERT_TRUE(by_blocks.records == one_by_one.records) << buffer_size << " " << cut;
        ASSERT_EQ(by_blocks.ended_inside_record, one_by_one.ended_inside_record) << buffer_size << " " << cut;
      }
    }
  }
}

// The scout walks the records as the reader does: it hands over the key of each open and
// transfer record in turn, of no other record, up to near the buffer's end.
TEST(LogReader, TheScoutHandsOverTheKeyOfEveryOpenAndTransferRecordAhead) {
  LogWriter log;
  std::vector<PairKey> keys;
  for (std::uint16_t i = 0; i < 300; ++i) {
    const auto psp = static_cast<std::uint16_t>(0x1000 + i);
    const auto handle = static_cast<std::uint8_t>(i % 250);
    if (i % 3 == 0) {
      log.open(HANDLE_OPEN, psp, handle, "C:\\DIR\\" + std::string(i % 40, 'N'));
    } else {
      log.transfer(HANDLE_WRITE, psp, handle, {.r_sec = 1});
    }
    keys.push_back(pair_key(psp, handle));
    if (i % 7 == 0) log.fcb(FCB_RANDOM_READ, "B:DATA.DBF", {});
    if (i % 11 == 0) log.exec(0xABCD, "C:\\DOS\\EDIT.COM", {}, 0x77);
    if (i % 13 == 0) log.dup(DUPLICATE_HANDLE, psp, handle, 9);
  }
  std::vector<PairKey> fetched;
  const Decoded decoded = decode_by_blocks(log.bytes(), LogReader::DEFAULT_BUFFER_SIZE, &fetched);
  ASSERT_GE(decoded.records.size(), keys.size());
  // The first record comes with the first block, read by the careful path, and so do the
  // last few, within the bytes that the loop leaves to it.
  ASSERT_GE(fetched.size(), keys.size() - 5);
  ASSERT_LT(fetched.size(), keys.size());
  EXPECT_TRUE(std::equal(fetched.begin(), fetched.end(), keys.begin() + 1));
}
