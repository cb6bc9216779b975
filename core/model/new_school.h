// A new school document: identity, the six days, the default shifts and rules, and the chosen
// curriculum template's rooms, subjects and study plan. Classes and lessons come later (the
// wizard adds them).
#pragma once

#include <array>
#include <string_view>

#include "core/model/document.h"
#include "core/model/templates.h"
#include "core/util/ids.h"

namespace calvara {

// "Segunda-feira" … "Sábado", the names of the six days of every new school.
const std::array<std::string_view, 6>& weekDayNames();

// The captions of a new school's signature lines, which the school page also shows in an empty
// entry; a school has this many signature lines.
inline constexpr std::array<std::string_view, 2> kDefaultSignatures = {"O Director Pedagógico",
                                                                       "O Director da Escola"};

// Name and locality are stored trimmed; `country` is the template's key. Monday to Friday are
// active; there is no timetable.
SchoolDocument newSchool(std::string_view name, std::string_view locality, int year,
                         SchoolTemplate tmpl, bool genderSeparation, int genderSeparationFromGrade,
                         IdGenerator& ids);

}  // namespace calvara
