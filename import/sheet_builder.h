// Builds one Sheet from cells in any order, within the limits: the one place where a sheet's
// size is bounded, merged ranges are filled and the trailing empty cells and rows are dropped.
#pragma once

#include <string>
#include <vector>

#include "core/table_import/grid.h"
#include "core/util/result.h"
#include "import/spreadsheet.h"

namespace calvara {

class SheetBuilder {
 public:
  SheetBuilder(std::string name, const ImportLimits& limits);

  // Puts a cell that holds something (empty cells need not be put); fails when the cell lies
  // beyond the limits or its text is too long.
  Status put(size_t row, size_t column, Cell cell);
  // A merged range, first and last row and column included; only its first cell holds a value.
  void merge(size_t row, size_t column, size_t lastRow, size_t lastColumn);
  // The sheet, each merged range's value copied into its other cells within the rows and
  // columns that hold anything; fails when that makes it too large.
  Result<Sheet> finish() &&;

  const std::string& name() const { return sheet_.name; }

 private:
  struct Range {
    size_t row, column, lastRow, lastColumn;
  };
  Error tooLarge() const;

  const ImportLimits& limits_;
  Sheet sheet_;
  size_t cells_ = 0;
  std::vector<Range> merges_;
};

// "A1", "AB12": a cell's address as the sheet shows it (0-based row and column).
std::string cellAddress(size_t row, size_t column);

}  // namespace calvara
