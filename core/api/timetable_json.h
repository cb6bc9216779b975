// JSON forms of the timetable checker's and the editing rules' values for the user interface.
#pragma once

#include <nlohmann/json.hpp>
#include <vector>

#include "core/timetable/checker.h"
#include "core/timetable/editing.h"
#include "core/util/result.h"

namespace calvara {

nlohmann::json toJson(const std::vector<TimetableFinding>& findings);
nlohmann::json toJson(const PlacedCount& count);
nlohmann::json toJson(const std::vector<MissingBlock>& blocks);
nlohmann::json toJson(const std::vector<TargetVerdict>& verdicts);

// {"placementKey": "…"} for a placed block, {"lessonId": "…", "length": 1|2} for a pending one.
Result<DragItem> dragItemFromJson(const nlohmann::json& value);

}  // namespace calvara
