// The grid's JSON, as it crosses between the native reader and the page's core:
// {"sheets":[{"name":"Professores","rows":[["Código","Nome"],["AB","Ana Bila"]]}]}.
// Only the cells' texts cross: what the page does with a cell depends on its text alone.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "core/table_import/grid.h"
#include "core/util/result.h"

namespace calvara {

std::string workbookToJson(const Workbook& workbook);
// Cells read back are text, or empty when their text is. Fails on a text not of that form.
Result<Workbook> workbookFromJson(std::string_view json);
// One sheet's rows as the page hands them back (an array of arrays of texts).
Result<Sheet> sheetFromRows(const nlohmann::json& rows);

}  // namespace calvara
