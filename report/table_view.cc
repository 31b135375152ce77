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
