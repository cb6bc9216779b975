// Names of grades and classes, the making of new classes for one class label, school levels,
// and the class groups (filters) by which boards and printing pick classes.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/document.h"
#include "core/util/ids.h"

namespace calvara {

// "7.ª"
std::string gradeLabel(int grade);
// "Masculino", "Feminino" or "Misto"; empty for anything else.
std::string_view genderName(std::string_view gender);
// "7.ª A", "8.ª A — Masculino"; "X" adds nothing.
std::string className(int grade, std::string_view label, std::string_view gender);

// The classes to add for one label: a pair "M" then "F" when gender separation applies to the
// grade, else one "X" class. The caller appends them and then runs syncLessons.
std::vector<SchoolClass> makeClasses(const SchoolDocument& doc, int grade, std::string_view label,
                                     std::string_view section, std::string_view shiftId,
                                     IdGenerator& ids);

// "P1" (grades up to 3), "P2" (up to 6), "S1" (up to 9), "S2" (above).
std::string_view schoolLevel(int grade);
// The label of a level key; empty for an unknown key.
std::string_view schoolLevelLabel(std::string_view level);

// Absent or empty fields do not filter.
struct ClassGroupFilter {
  std::optional<std::string> level;
  std::optional<int> grade;
  std::optional<std::string> section;
  std::optional<std::string> gender;  // "M", "F" or "X"
  bool operator==(const ClassGroupFilter&) const = default;
};

// Matching classes sorted by grade, then by name in Portuguese order.
std::vector<const SchoolClass*> filterClasses(const SchoolDocument& doc,
                                              const ClassGroupFilter& filter);

// "Ensino Secundário — 2.º ciclo (10.ª–12.ª) · 11.ª classe · Secção B · Turmas mistas", or
// "Todas as turmas".
std::string groupLabel(const ClassGroupFilter& filter);

}  // namespace calvara
