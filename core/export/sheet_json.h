// The JSON forms of sheets, batches, print options, export choices and the school's identity:
// what the printing page reads, what the render commands and `calvara-cli export` take. Keys and
// values are the records' own names; false flags of cells are left out.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/export/sheet.h"
#include "core/util/result.h"

namespace calvara {

std::string sheetBatchToJson(const SheetBatch& batch, int indent = 0);

// Sheets as sheetBatchToJson writes them; a missing or mistyped field is an error naming it.
Result<std::vector<ExportSheet>> sheetsFromJson(const nlohmann::json& sheets);

// Keys left out keep their defaults; a key of the wrong type or value is an error.
Result<PrintOptions> printOptionsFromJson(const nlohmann::json& options);
Result<ExportSelection> exportSelectionFromJson(const nlohmann::json& selection);
// Every key, as the readers above take them back.
nlohmann::json printOptionsToJson(const PrintOptions& options);
nlohmann::json exportSelectionToJson(const ExportSelection& selection);
// A class group filter {level, grade, section, gender}, each absent or null for any; null for
// no filter at all.
Result<ClassGroupFilter> classGroupFilterFromJson(const nlohmann::json& filter);
// The fields a renderer reads (name, locality, year, logo, colours, signatures); others ignored.
Result<SchoolInfo> schoolInfoFromJson(const nlohmann::json& school);
// Those fields of the school, as the render commands take them.
nlohmann::json schoolInfoToJson(const SchoolInfo& school);

// The export kinds in order: key, label, hint and whether a timetable is needed.
nlohmann::json exportKindsJson();

}  // namespace calvara
