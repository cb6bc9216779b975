// Changing one field of a record as the data-entry pages do, and the records those pages add.
// Each field is stored by its rule in field_rules.h (its kind and range, and how it is stored:
// trimmed, upper-case, lower-case colour); a value that breaks the rule is refused with a message
// naming the field as the page labels it, and the document is left as it was.
//
//   setShiftField(doc, "s1", "start", " 8:00 ");   // stored "8:00"
//   setSubjectField(doc, "ef", "code", " ef ");    // stored "EF"
//   setRoomField(doc, "r1", "capacity", 0);        // refused: "Lotação" is 1 to 50
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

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

// name, section (only where the grade has sections), gender, shiftId, room, directorId. A
// section change alters the class's plan column: the caller runs syncLessons.
Status setClassField(SchoolDocument& doc, std::string_view classId, std::string_view field,
                     const nlohmann::json& value);
// code, name, gender ("M", "F" or empty), subjects, phone, maxPerWeek, maxPerDay.
Status setTeacherField(SchoolDocument& doc, std::string_view teacherId, std::string_view field,
                       const nlohmann::json& value);
// hoursOverride, teacherId (an existing teacher or null).
Status setLessonField(SchoolDocument& doc, std::string_view lessonId, std::string_view field,
                      const nlohmann::json& value);
// One cell or a whole day of the availability grid: when the teacher has every mark of `marks`
// they are all removed, otherwise all added. Kept sorted in plain text order without repeats.
Status toggleUnavailable(SchoolDocument& doc, std::string_view teacherId,
                         const std::vector<std::string>& marks);

// "Novo professor", everything else empty or null, no marks.
Teacher newTeacher(IdGenerator& ids);
// "Nova disciplina" with the colour #6b3e1e and everything else empty, null or false.
Subject newSubject(IdGenerator& ids);
// "Nova sala" for one class at a time.
Room newRoom(IdGenerator& ids);

}  // namespace calvara
