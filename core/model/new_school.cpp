/*
 * Builds the starting document of a school in one pass: identity, the six days, shifts and rules
 * first, then the template's data, added to the same document. The one id generator serves both
 * the shifts and the template step. Year and gender separation grade are stored as given, with no
 * range check here.
 */
#include "core/model/new_school.h"

#include <string>

#include "core/model/document_format.h"
#include "core/model/shift_defaults.h"
#include "core/util/text.h"

namespace calvara {

const std::array<std::string_view, 6>& weekDayNames() {
  static constexpr std::array<std::string_view, 6> kDayNames = {
      "Segunda-feira", "Terça-feira", "Quarta-feira", "Quinta-feira", "Sexta-feira", "Sábado"};
  return kDayNames;
}

SchoolDocument newSchool(std::string_view name, std::string_view locality, int year,
                         SchoolTemplate tmpl, bool genderSeparation, int genderSeparationFromGrade,
                         IdGenerator& ids) {
  SchoolDocument doc;
  // No longer than a file may hold, so the new school opens again once saved.
  doc.school.name = std::string(firstChars(trimText(name), kMaxTextChars));
  doc.school.locality = std::string(firstChars(trimText(locality), kMaxTextChars));
  doc.school.country = std::string(schoolTemplateKey(tmpl));
  doc.school.year = year;
  doc.school.logo = std::nullopt;
  doc.school.primaryColor = "#3d1c06";
  doc.school.accentColor = "#c9a25e";
  doc.school.genderSeparation = genderSeparation;
  doc.school.genderSeparationFromGrade = genderSeparationFromGrade;
  doc.school.signatures = {"O Director Pedagógico", "O Director da Escola"};

  auto& days = doc.days.edit();
  for (size_t i = 0; i < weekDayNames().size(); ++i) {
    // An index below 5 marks Segunda-feira to Sexta-feira active. Sábado is still added, inactive,
    // so the list has six entries in the order of weekDayNames and createWizardSchool can set each
    // day by its index.
    days.push_back(Day{.name = std::string(weekDayNames()[i]), .active = i < 5});
  }
  doc.shifts = defaultShifts(ids);
  doc.rules = Rules{.maxPerDayDefault = 2,
                    .teacherMaxPerDay = 7,
                    .teacherMaxPerWeek = 24,
                    .maxGapConsecutive = 10,
                    .timeLimit = 60,
                    .seed = 1};
  doc.timetable = std::nullopt;
  addTemplateData(doc, tmpl, ids);
  return doc;
}

}  // namespace calvara
