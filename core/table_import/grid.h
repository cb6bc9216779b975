// A spreadsheet as read from a file: its sheets, in order, each a grid of cells. The readers
// (import/) make it natively; it crosses to the page as JSON (grid_json.h), where the header row
// and the columns' fields are guessed (column_guess.h).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace calvara {

struct Cell {
  enum class Kind { kEmpty, kText, kNumber, kBool, kDate };
  Kind kind = Kind::kEmpty;
  // What the cell holds, as text: numbers in their shortest decimal form ("12", "2.5"),
  // booleans "VERDADEIRO" or "FALSO", dates "2024-03-01", times "08:30", both
  // "2024-03-01 08:30".
  std::string text;
  bool operator==(const Cell&) const = default;
};

struct Sheet {
  std::string name;
  // Rows from the sheet's first; no row ends with an empty cell and the last row is not empty,
  // so rows have different lengths. A merged range holds its value in each of its cells.
  std::vector<std::vector<Cell>> rows;
  bool operator==(const Sheet&) const = default;
};

struct Workbook {
  std::vector<Sheet> sheets;  // in the file's order; a CSV file gives one
  bool operator==(const Workbook&) const = default;
};

// The bounds within which a sheet is read; a larger one is refused, never cut.
inline constexpr size_t kMaxSheetRows = 50000;
inline constexpr size_t kMaxSheetColumns = 256;
inline constexpr size_t kMaxCellChars = 10000;

// The text of the cell at (row, column), empty beyond the row's end.
const std::string& cellText(const Sheet& sheet, size_t row, size_t column);

}  // namespace calvara
