// The choice lists several pages and views offer, as [{value, label}]: classes in class order,
// teachers and subjects as "{code} — {name}", the active days.
#pragma once

#include <nlohmann/json.hpp>
#include <vector>

#include "core/model/document.h"

namespace calvara {

// The document's classes sorted by grade, then name.
std::vector<const SchoolClass*> sortedClasses(const SchoolDocument& doc);
nlohmann::json classChoices(const std::vector<const SchoolClass*>& classes);
// "{code} — {name}" of every teacher, in document order.
nlohmann::json teacherNameChoices(const SchoolDocument& doc);
// The same in teacher order (names in Portuguese order), as printing offers them.
nlohmann::json teacherNameChoicesByName(const SchoolDocument& doc);
// The subjects some lesson teaches, in document order, and their "{code} — {name}" choices.
std::vector<const Subject*> taughtSubjects(const SchoolDocument& doc);
nlohmann::json subjectChoices(const std::vector<const Subject*>& subjects);
// The days given (document indexes) with their names; values are the indexes as text.
nlohmann::json dayChoices(const SchoolDocument& doc, const std::vector<int>& days);

}  // namespace calvara
