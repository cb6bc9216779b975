// Changing one field of a record as the data-entry pages do, and the records those pages add.
// Each field has one rule (its type, range or form, and how it is stored: trimmed, upper-case,
// lower-case colour); a value that breaks the rule is refused with a message naming the field as
// the page labels it, and the document is left as it was.
//
//   setShiftField(doc, "s1", "start", " 8:00 ");   // stored "8:00"
//   setSubjectField(doc, "ef", "code", " ef ");    // stored "EF"
//   setRoomField(doc, "r1", "capacity", 0);        // refused: "Lotação" is 1 to 50
#pragma once

#include <nlohmann/json.hpp>
#include <string_view>

#include "core/model/document.h"
#include "core/util/ids.h"
#include "core/util/result.h"

namespace calvara {

// name, locality, year, primaryColor, accentColor, logo, genderSeparation,
// genderSeparationFromGrade.
Status setSchoolField(SchoolDocument& doc, std::string_view field, const nlohmann::json& value);
// The signature caption in position 0 or 1; missing entries before it become empty.
Status setSignature(SchoolDocument& doc, int index, const nlohmann::json& value);
// Whether lessons are held on day 0 to 5.
Status setDayActive(SchoolDocument& doc, int index, const nlohmann::json& value);
// name, start, duration, gap, periods, bigBreakAfter, bigBreakDuration.
Status setShiftField(SchoolDocument& doc, std::string_view shiftId, std::string_view field,
                     const nlohmann::json& value);
// maxPerDayDefault, teacherMaxPerDay, teacherMaxPerWeek, maxGapConsecutive, timeLimit, seed.
Status setRuleField(SchoolDocument& doc, std::string_view field, const nlohmann::json& value);
// code, name, short, area, color, maxPerDay, double, roomId, roomHours, pref, sameGenderTeacher.
Status setSubjectField(SchoolDocument& doc, std::string_view subjectId, std::string_view field,
                       const nlohmann::json& value);
// name, capacity.
Status setRoomField(SchoolDocument& doc, std::string_view roomId, std::string_view field,
                    const nlohmann::json& value);

// "Nova disciplina" with the colour #6b3e1e and everything else empty, null or false.
Subject newSubject(IdGenerator& ids);
// "Nova sala" for one class at a time.
Room newRoom(IdGenerator& ids);

}  // namespace calvara
