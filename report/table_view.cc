// A table of figures as every view describes it.
#include "report/table_view.h"

std::string csv_header(std::span<const ViewColumn> columns) {
  std::string header;
  for (const ViewColumn& column : columns) {
    if (!header.empty()) header += ',';
    header += column.key;
  }
  return header;
}

void append_decimal(std::string& out, std::uint64_t value) {
  char digits[20];
  char* begin = digits + sizeof digits;
  do {
    *--begin = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  out.append(begin, digits + sizeof digits);
}

namespace {
std::uint64_t magnitude(std::int64_t value) {
  return value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
}
}  // namespace

void append_change(std::string& out, std::int64_t value) {
  out += value < 0 ? '-' : '+';
  append_decimal(out, magnitude(value));
}

void append_plain_signed(std::string& out, std::int64_t value) {
  if (value < 0) out += '-';
  append_decimal(out, magnitude(value));
}
