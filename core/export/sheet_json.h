// The JSON forms of batches of sheets (what `calvara-cli export -o OUT.json` writes), print
// options and export choices (what the printing page and the export job exchange, and what the
// command line reads). Keys and values are the records' own names; false flags of cells are left
// out.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/export/sheet.h"
#include "core/util/result.h"

namespace calvara {

std::string sheetBatchToJson(const SheetBatch& batch, int indent = 0);

// Keys left out keep their defaults; a key of the wrong type or value is an error.
Result<PrintOptions> printOptionsFromJson(const nlohmann::json& options);
Result<ExportSelection> exportSelectionFromJson(const nlohmann::json& selection);
// Every key, as the readers above take them back.
nlohmann::json printOptionsToJson(const PrintOptions& options);
nlohmann::json exportSelectionToJson(const ExportSelection& selection);
// A class group filter {level, grade, section, gender}, each absent or null for any; null for
// no filter at all.
Result<ClassGroupFilter> classGroupFilterFromJson(const nlohmann::json& filter);

// The export kinds in order: key, label, hint and whether a timetable is needed.
nlohmann::json exportKindsJson();

}  // namespace calvara
