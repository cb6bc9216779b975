// Reads a spreadsheet file into a Workbook: XLSX and ODS (told by their content), CSV otherwise
// (comma, semicolon or tab; UTF-8, UTF-16 with its mark, or Windows-1252; all detected).
// Hostile files are refused with one Portuguese message, never cut short or half read: a file,
// an unpacked archive or a sheet beyond the limits, XML with a DOCTYPE (no entity is expanded).
#pragma once

#include <cstddef>
#include <string_view>

#include "core/table_import/grid.h"
#include "core/util/result.h"

namespace calvara {

struct ImportLimits {
  size_t fileBytes = 50u << 20;
  size_t unpackedBytes = 64u << 20;  // every part read from one archive, together
  size_t rows = kMaxSheetRows;
  size_t columns = kMaxSheetColumns;
  size_t cells = 1000000;  // of one sheet, merged ranges filled in
  size_t cellChars = kMaxCellChars;
};

// `fileName` names the CSV's one sheet (its name without folder and extension).
Result<Workbook> readSpreadsheet(std::string_view bytes, std::string_view fileName,
                                 const ImportLimits& limits = {});

}  // namespace calvara
