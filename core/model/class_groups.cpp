/*
 * Builds the names and records of new classes and picks classes by level, grade, section and
 * gender. Genders and levels travel as short keys ("M", "F", "X"; "P1" to "S2") and become
 * Portuguese labels where text is built. One filter serves both filterClasses, which requires a
 * class to match every given field, and groupLabel, which puts the same choice into words.
 */
#include "core/model/class_groups.h"

#include <algorithm>

#include "core/model/collation.h"
#include "core/model/field_rules.h"
#include "core/util/text.h"

namespace calvara {

std::string gradeLabel(int grade) { return std::to_string(grade) + ".ª"; }

std::string_view genderName(std::string_view gender) {
  if (gender == "M") return "Masculino";
  if (gender == "F") return "Feminino";
  if (gender == "X") return "Misto";
  return {};
}

std::string className(int grade, std::string_view label, std::string_view gender) {
  // An empty label leaves "7.ª " with a trailing blank, which the trim removes.
  std::string name(trimText(gradeLabel(grade) + " " + std::string(label)));
  if (gender == "M" || gender == "F") {
    name += " — ";
    name += genderName(gender);
  }
  return name;
}

std::vector<SchoolClass> makeClasses(const SchoolDocument& doc, int grade, std::string_view label,
                                     std::string_view section, std::string_view shiftId,
                                     IdGenerator& ids) {
  std::vector<std::string_view> genders{"X"};
  // With separation from grade 7, grade 7 gives "M" and "F" and grade 6 a single "X". className
  // puts the gender into the names of the pair, so the two do not collide.
  if (doc.school.genderSeparation && grade >= doc.school.genderSeparationFromGrade) {
    genders = {"M", "F"};
  }
  std::vector<SchoolClass> out;
  for (auto gender : genders) {
    SchoolClass c;
    c.id = ids.newId();
    c.name = className(grade, label, gender);
    c.grade = grade;
    // A section passed for a grade without sections is dropped.
    c.section = gradeHasSections(grade) ? std::string(section) : std::string();
    c.gender = std::string(gender);
    c.shiftId = std::string(shiftId);
    out.push_back(std::move(c));
  }
  return out;
}

// The bounds must agree with the grade ranges written in schoolLevelLabel. Grades below 1 also
// land in "P1".
std::string_view schoolLevel(int grade) {
  if (grade <= 3) return "P1";
  if (grade <= 6) return "P2";
  if (grade <= 9) return "S1";
  return "S2";
}

std::string_view schoolLevelLabel(std::string_view level) {
  if (level == "P1") return "Ensino Primário — 1.º ciclo (1.ª–3.ª)";
  if (level == "P2") return "Ensino Primário — 2.º ciclo (4.ª–6.ª)";
  if (level == "S1") return "Ensino Secundário — 1.º ciclo (7.ª–9.ª)";
  if (level == "S2") return "Ensino Secundário — 2.º ciclo (10.ª–12.ª)";
  return {};
}

namespace {

bool given(const std::optional<std::string>& field) { return field && !field->empty(); }

}  // namespace

std::vector<const SchoolClass*> filterClasses(const SchoolDocument& doc,
                                              const ClassGroupFilter& filter) {
  // The pointers lead into doc.classes and hold only until that list is changed.
  std::vector<const SchoolClass*> out;
  for (const auto& c : doc.classes) {
    if (given(filter.level) && schoolLevel(c.grade) != *filter.level) continue;
    if (filter.grade && c.grade != *filter.grade) continue;
    if (given(filter.section) && c.section != *filter.section) continue;
    if (given(filter.gender) && c.gender != *filter.gender) continue;
    out.push_back(&c);
  }
  // Grade is compared as a number first, because compareText is called without `numeric` and the
  // names alone would put "10.ª A" before "9.ª A". Classes equal in both keep their document
  // order.
  std::stable_sort(out.begin(), out.end(), [](const SchoolClass* a, const SchoolClass* b) {
    if (a->grade != b->grade) return a->grade < b->grade;
    return compareText(a->name, b->name) < 0;
  });
  return out;
}

std::string groupLabel(const ClassGroupFilter& filter) {
  std::vector<std::string> parts;
  if (given(filter.level)) parts.emplace_back(schoolLevelLabel(*filter.level));
  if (filter.grade) parts.push_back(gradeLabel(*filter.grade) + " classe");
  if (given(filter.section)) parts.push_back("Secção " + *filter.section);
  if (given(filter.gender)) {
    if (*filter.gender == "M") parts.emplace_back("Turmas masculinas");
    if (*filter.gender == "F") parts.emplace_back("Turmas femininas");
    if (*filter.gender == "X") parts.emplace_back("Turmas mistas");
  }
  if (parts.empty()) return "Todas as turmas";
  std::string out;
  for (const auto& p : parts) {
    if (!out.empty()) out += " · ";
    out += p;
  }
  return out;
}

}  // namespace calvara
