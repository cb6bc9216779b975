// Changing one field of a record as the data-entry pages do, and the records those pages add.
// Each field is stored by its rule in the record's description (document.h: its kind and range,
// and how it is stored: trimmed, upper-case, lower-case colour); a value that breaks the rule is
// refused with a message naming the field as the page labels it, and the document is left as it
// was.
//
//   setRecordField(doc, "shift", "s1", "start", " 8:00 ", ids);   // stored "8:00"
//   setRecordField(doc, "subject", "ef", "code", " ef ", ids);    // stored "EF"
//   setRecordField(doc, "room", "r1", "capacity", 0, ids);        // refused: "Lotação" is 1 to 50
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/document.h"
#include "core/util/ids.h"
#include "core/util/result.h"

namespace calvara {

// One field of a record as its page changes it: the record of `form` ("school", "shift",
// "rules", "subject", "room", "class", "teacher", "lesson"; field_rules.h) whose id is `id`
// (ignored for "school" and "rules", held once), and `field` one its page edits. A class's
// section belongs only to the grades that have sections, and a changed section brings the lessons
// in step with the class's new plan column.
Status setRecordField(SchoolDocument& doc, std::string_view form, std::string_view id,
                      std::string_view field, const nlohmann::json& value, IdGenerator& ids);
// The same rule applied to a record not yet in the document (a row being imported: Teacher,
// SchoolClass, Subject, Lesson); the records a reference names are those of `doc`.
template <Described R>
Status setNewRecordField(R& record, std::string_view field, const nlohmann::json& value,
                         const SchoolDocument& doc);
// The signature caption in position 0 or 1; missing entries before it become empty.
Status setSignature(SchoolDocument& doc, int index, const nlohmann::json& value);
// Whether lessons are held on day 0 to 5.
Status setDayActive(SchoolDocument& doc, int index, const nlohmann::json& value);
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
