// Fuzzes the spreadsheet readers (XLSX, ODS, CSV). Beyond not crashing, every workbook read must
// keep to the limits and to the grid's form (no row ends with an empty cell, the last row is not
// empty), and its texts must come back unchanged through the grid's JSON.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/table_import/grid_json.h"
#include "import/spreadsheet.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace calvara;
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  ImportLimits limits;
  limits.unpackedBytes = 8u << 20;
  limits.rows = 2000;
  limits.cells = 100000;
  auto read = readSpreadsheet(bytes, "lista.csv", limits);
  if (!read) return 0;
  for (const Sheet& sheet : read->sheets) {
    if (sheet.rows.size() > limits.rows) __builtin_trap();
    if (!sheet.rows.empty() && sheet.rows.back().empty()) __builtin_trap();
    for (const auto& row : sheet.rows) {
      if (row.size() > limits.columns) __builtin_trap();
      if (!row.empty() && row.back().kind == Cell::Kind::kEmpty) __builtin_trap();
    }
  }
  auto back = workbookFromJson(workbookToJson(*read));
  if (!back || back->sheets.size() != read->sheets.size()) __builtin_trap();
  for (size_t s = 0; s < read->sheets.size(); ++s) {
    const auto& a = read->sheets[s].rows;
    const auto& b = back->sheets[s].rows;
    if (a.size() != b.size()) __builtin_trap();
    for (size_t r = 0; r < a.size(); ++r) {
      if (a[r].size() != b[r].size()) __builtin_trap();
      for (size_t c = 0; c < a[r].size(); ++c) {
        if (a[r][c].text != b[r][c].text) __builtin_trap();
      }
    }
  }
  return 0;
}
