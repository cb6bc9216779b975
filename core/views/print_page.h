// The printing page ("Impressão") as the core computes it: the warnings about the stored
// timetable, the view of one choice (the kind cards, the choices of the chosen kind, the aspect
// controls, the sheet count and what keeps the buttons disabled, the names proposed for the
// files, whether a preview is stale) and the choice after one of its controls changed.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "core/export/sheet.h"
#include "core/model/document.h"
#include "core/util/result.h"

namespace calvara {

// [{color: "yellow" | "red", text}]: no timetable; a timetable made from other data; conflicts;
// periods still to place.
nlohmann::json printWarnings(const SchoolDocument& doc);

// Names what a preview shows: the choice, the options, the timetable (when it was made, its
// placements) and the school's identity. A preview made under another key is stale.
std::string choiceKey(const SchoolDocument& doc, const ExportSelection& selection,
                      const PrintOptions& options);

// The page for `selection` and `options`; `previewKey` is the key of the preview shown, if any.
// See print_page.cpp for its keys.
nlohmann::json printPageView(const SchoolDocument& doc, const ExportSelection& selection,
                             const PrintOptions& options,
                             std::optional<std::string_view> previewKey);

// The choice after the control of `field` took `value`: a kind card resets the choice to that
// kind's default, keeping the class filter; a new class filter empties the chosen classes; "day"
// takes a day's index as text, or "all" or null for none.
Result<ExportSelection> changeSelection(const ExportSelection& selection, std::string_view field,
                                        const nlohmann::json& value);

}  // namespace calvara
