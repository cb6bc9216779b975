/*
 * Collects cells into a growing grid and turns it into a finished sheet. put() checks the limits
 * as cells arrive and merge() only notes ranges. finish() then trims the empty ends and fills the
 * ranges, counting the cells again because filling can enlarge rows.
 */
#include "import/sheet_builder.h"

#include <algorithm>

#include "core/util/text.h"

namespace calvara {

namespace {

std::string thousands(size_t n) {
  std::string digits = std::to_string(n);
  // Works from the right so earlier positions stay valid: 1048576 becomes "1 048 576".
  for (size_t p = digits.size(); p > 3; p -= 3) digits.insert(p - 3, " ");
  return digits;
}

}  // namespace

std::string cellAddress(size_t row, size_t column) {
  std::string letters;
  // Letters count from 1 with no zero digit, hence the c - 1. Column 27 starts as 28, gives B,
  // then 1 gives A: "AB".
  for (size_t c = column + 1; c > 0; c = (c - 1) / 26) {
    letters.insert(letters.begin(), static_cast<char>('A' + (c - 1) % 26));
  }
  return letters + std::to_string(row + 1);
}

// Keeps a reference to `limits`, which must outlive the builder.
SheetBuilder::SheetBuilder(std::string name, const ImportLimits& limits) : limits_(limits) {
  sheet_.name = wellFormedUtf8(name);
}

Error SheetBuilder::tooLarge() const {
  return Error{"A folha \"" + sheet_.name + "\" é grande demais para importar (mais de " +
               thousands(limits_.cells) + " células)."};
}

// Row and column are checked before anything grows, so a far position cannot force a huge
// allocation. A second put at the same place replaces the first.
Status SheetBuilder::put(size_t row, size_t column, Cell cell) {
  if (row >= limits_.rows) {
    return Error{"A folha \"" + sheet_.name + "\" tem mais de " + thousands(limits_.rows) +
                 " linhas: é grande demais para importar."};
  }
  if (column >= limits_.columns) {
    return Error{"A folha \"" + sheet_.name + "\" tem mais de " + thousands(limits_.columns) +
                 " colunas: é grande demais para importar."};
  }
  if (longerThan(cell.text, limits_.cellChars)) {
    return Error{"A célula " + cellAddress(row, column) + " da folha \"" + sheet_.name +
                 "\" tem mais de " + thousands(limits_.cellChars) + " caracteres."};
  }
  cell.text = wellFormedUtf8(cell.text);
  if (sheet_.rows.size() <= row) sheet_.rows.resize(row + 1);
  auto& cells = sheet_.rows[row];
  if (cells.size() <= column) {
    // Counts the empty places before the value too: a lone cell at column 9 of a new row adds 10.
    cells_ += column + 1 - cells.size();
    if (cells_ > limits_.cells) return tooLarge();
    cells.resize(column + 1);
  }
  cells[column] = std::move(cell);
  return okStatus();
}

// Ranges wait for finish() because their first cell may not have been put yet; a reversed range is
// ignored.
void SheetBuilder::merge(size_t row, size_t column, size_t lastRow, size_t lastColumn) {
  if (lastRow >= row && lastColumn >= column) merges_.push_back({row, column, lastRow, lastColumn});
}

Result<Sheet> SheetBuilder::finish() && {
  auto& rows = sheet_.rows;
  for (auto& cells : rows) {
    while (!cells.empty() && cells.back().kind == Cell::Kind::kEmpty) cells.pop_back();
  }
  while (!rows.empty() && rows.back().empty()) rows.pop_back();

  size_t usedColumns = 0;
  for (const auto& cells : rows) usedColumns = std::max(usedColumns, cells.size());
  size_t cellCount = 0;
  for (const auto& cells : rows) cellCount += cells.size();
  for (const Range& m : merges_) {
    if (m.row >= rows.size() || m.column >= rows[m.row].size()) continue;
    // Must be a copy, since resizing the row below may move its cells.
    const Cell value = rows[m.row][m.column];
    if (value.kind == Cell::Kind::kEmpty) continue;
    // A range reaching row 1000 of a 20-row sheet stops at index 19. The first cell exists here,
    // so neither subtraction goes below zero.
    const size_t lastRow = std::min(m.lastRow, rows.size() - 1);
    const size_t lastColumn = std::min(m.lastColumn, usedColumns - 1);
    for (size_t r = m.row; r <= lastRow; ++r) {
      auto& cells = rows[r];
      if (cells.size() <= lastColumn) {
        cellCount += lastColumn + 1 - cells.size();
        if (cellCount > limits_.cells) return tooLarge();
        cells.resize(lastColumn + 1);
      }
      for (size_t c = m.column; c <= lastColumn; ++c) {
        // Only empty cells are filled, so a cell's own value stays, and where ranges overlap the
        // earlier one wins.
        if (cells[c].kind == Cell::Kind::kEmpty) cells[c] = value;
      }
    }
  }
  return std::move(sheet_);
}

}  // namespace calvara
