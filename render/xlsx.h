// The workbook of a list of sheets: one worksheet per sheet laid out to print like the PDF, with
// styles, merged title rows, live sums in the totals, the footer and the print setup.
#pragma once

#include <string>
#include <vector>

#include "core/export/sheet.h"
#include "core/model/document.h"
#include "core/util/result.h"

namespace calvara {

// Fails only when the writer does. Text from the school is always written as text.
Result<std::string> makeXlsx(const SchoolInfo& school, const std::vector<ExportSheet>& sheets,
                             const PrintOptions& options);

// The worksheet names: each sheet's name, with " (2)", " (3)" … after a name already taken,
// cut so that name and suffix keep to 31 characters.
std::vector<std::string> worksheetNames(const std::vector<ExportSheet>& sheets);

}  // namespace calvara
