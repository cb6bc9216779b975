// The curriculum templates a new school can start from: Mozambique's national subjects, special
// rooms and study plan of grades 1 to 12, or nothing at all.
#pragma once

#include <optional>
#include <string_view>

#include "core/model/document.h"
#include "core/util/enum_text.h"
#include "core/util/ids.h"

namespace calvara {

enum class SchoolTemplate { kMozambique, kBlank };

// "MZ" or "blank", the key stored as the school's `country` (textOf, valueOf).
inline constexpr EnumText<SchoolTemplate> kSchoolTemplateKeys[] = {
    {SchoolTemplate::kMozambique, "MZ"}, {SchoolTemplate::kBlank, "blank"}};

// Appends the template's rooms, subjects, plan columns and plan rows, each with a new id. The
// plan rows hold every column id as a key, null where the subject is not taught.
void addTemplateData(SchoolDocument& doc, SchoolTemplate t, IdGenerator& ids);

// The largest weekly total of the template's plan columns of a grade; 0 for the blank template
// and for grades outside 1 to 12.
int templateGradeNeed(SchoolTemplate t, int grade);

// The name of a second-cycle section of the Mozambican plan ("A", "B", "C"); empty otherwise.
std::string_view sectionName(std::string_view section);

}  // namespace calvara
