// The readers of each kind of spreadsheet file, behind readSpreadsheet (spreadsheet.h).
#pragma once

#include <string_view>

#include "core/table_import/grid.h"
#include "core/util/result.h"
#include "import/spreadsheet.h"
#include "import/zip_archive.h"

namespace calvara {

Result<Workbook> readXlsx(ZipArchive& zip, const ImportLimits& limits);
Result<Workbook> readOds(ZipArchive& zip, const ImportLimits& limits);
Result<Workbook> readCsv(std::string_view bytes, std::string sheetName, const ImportLimits& limits);

}  // namespace calvara
