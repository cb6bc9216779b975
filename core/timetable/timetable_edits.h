// Hand edits applied to the document's timetable: each runs the editing rule on the stored
// placements and, when it is accepted, stores the new list and marks the timetable as edited.
// A refusal carries the rule's reason and changes nothing.
#pragma once

#include <string_view>

#include "core/model/document.h"
#include "core/util/result.h"

namespace calvara {

Status moveInTimetable(SchoolDocument& doc, std::string_view key, int day, int period);
Status placeInTimetable(SchoolDocument& doc, std::string_view lessonId, int length, int day,
                        int period);
Status removeFromTimetable(SchoolDocument& doc, std::string_view key);
Status toggleLockInTimetable(SchoolDocument& doc, std::string_view key);

}  // namespace calvara
