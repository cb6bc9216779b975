/*
 * Converts the wizard's answers to JSON and back, and writes the wizard's view and the navigation
 * badges as JSON. Writing has no failure path. Reading passes one FieldReader through every field
 * and list, goes on after a failure, and looks at the reader once at the end, so half-read answers
 * are never returned.
 */
#include "core/api/json_convert.h"

#include <string>

#include "core/timetable/json_fields.h"

namespace calvara {

namespace {

using json = nlohmann::json;
using json_fields::FieldReader;

// A list member of exactly `size` items, or nullptr with the reason recorded.
const json* fixedList(FieldReader& reader, const json& object, const char* key, size_t size,
                      const std::string& where) {
  const json* list = reader.list(object, key, where);
  if (!list) return nullptr;
  // The callers index up to size without another check, so a shorter list must stop here. A longer
  // one is refused too, not cut: for size 3, both 2 and 4 items fail.
  if (list->size() != size) {
    reader.fail("O campo \"" + std::string(key) + "\" em " + where + " devia ter " +
                std::to_string(size) + " elementos.");
    return nullptr;
  }
  return list;
}

}  // namespace

json wizardAnswersToJson(const WizardAnswers& answers) {
  json shifts = json::array();
  for (const WizardShiftRow& row : answers.shifts) {
    shifts.push_back({{"name", row.name}, {"start", row.start}, {"periods", row.periods}});
  }
  json grades = json::array();
  for (const WizardGradeRow& row : answers.grades) {
    grades.push_back({{"shiftRow", row.shiftRow}, {"counts", row.counts}});
  }
  // In nlohmann::json a braced list of pairs that each start with a string becomes an object. The
  // member is called tmpl because template is a reserved word in C++; the JSON key has no such
  // limit.
  return {{"name", answers.name},
          {"locality", answers.locality},
          {"year", answers.year},
          {"template", std::string(schoolTemplateKey(answers.tmpl))},
          {"genderSeparation", answers.genderSeparation},
          {"genderSeparationFromGrade", answers.genderSeparationFromGrade},
          {"days", answers.days},
          {"shifts", std::move(shifts)},
          {"grades", std::move(grades)}};
}

Result<WizardAnswers> wizardAnswersFromJson(const json& value) {
  FieldReader r;
  const std::string where = "as respostas do assistente";
  WizardAnswers a;
  a.name = r.text(value, "name", where);
  a.locality = r.text(value, "locality", where);
  a.year = r.integer(value, "year", where);
  const std::string key = r.text(value, "template", where);
  // The key is looked up only while nothing has failed, so a template that could not be read is
  // not also reported as an unknown one.
  if (!r.failed()) {
    const auto tmpl = schoolTemplateFromKey(key);
    if (!tmpl)
      r.fail("Modelo de escola desconhecido: " + key + ".");
    else
      a.tmpl = *tmpl;
  }
  a.genderSeparation = r.boolean(value, "genderSeparation", where);
  a.genderSeparationFromGrade = r.integer(value, "genderSeparationFromGrade", where);
  // The expected length is that of a default-constructed WizardAnswers, so the index i is valid in
  // both the JSON list and the record.
  if (const json* days = fixedList(r, value, "days", a.days.size(), where)) {
    for (size_t i = 0; i < a.days.size(); ++i) {
      // get<bool>() throws on any other JSON type, so the type is tested first and a wrong item is
      // recorded as a failure instead.
      if (!(*days)[i].is_boolean())
        r.fail("Os dias em " + where + " devem ser verdadeiro ou falso.");
      else
        a.days[i] = (*days)[i].get<bool>();
    }
  }
  if (const json* shifts = fixedList(r, value, "shifts", a.shifts.size(), where)) {
    for (size_t i = 0; i < a.shifts.size(); ++i) {
      // Messages count from 1: index 0 is reported as "turno 1 de as respostas do assistente".
      const std::string at = "turno " + std::to_string(i + 1) + " de " + where;
      a.shifts[i].name = r.text((*shifts)[i], "name", at);
      a.shifts[i].start = r.text((*shifts)[i], "start", at);
      a.shifts[i].periods = r.integer((*shifts)[i], "periods", at);
    }
  }
  if (const json* grades = fixedList(r, value, "grades", a.grades.size(), where)) {
    for (size_t g = 0; g < a.grades.size(); ++g) {
      const std::string at = "classe " + std::to_string(g + 1) + " de " + where;
      a.grades[g].shiftRow = r.integer((*grades)[g], "shiftRow", at);
      // The size asked for here and the bound of the loop below must stay equal, since the loop
      // indexes the list directly.
      if (const json* counts = fixedList(r, (*grades)[g], "counts", 3, at)) {
        for (size_t s = 0; s < 3; ++s) {
          // An item that gives no integer leaves 0 in its slot, and the loop carries on.
          a.grades[g].counts[s] = r.asInteger((*counts)[s], "counts", at).value_or(0);
        }
      }
    }
  }
  // Must come after the last read: this is where a failure recorded anywhere above, nested lists
  // included, becomes the returned error.
  if (r.failed()) return Error{r.error()};
  return a;
}

json wizardViewToJson(const WizardView& view) {
  json loads = json::array();
  for (const WizardGradeLoad& load : view.gradeLoads) {
    loads.push_back({{"need", load.need},
                     {"capacity", load.capacity},
                     {"over", load.over},
                     {"text", load.text}});
  }
  // A name without an error is written as null, so the key is present in either case.
  return {{"nameError", view.nameError ? json(*view.nameError) : json(nullptr)},
          {"dayNames", view.dayNames},
          {"gradeLabels", view.gradeLabels},
          {"countLabels", view.countLabels},
          {"classesNote", view.classesNote},
          {"startInvalid", view.startInvalid},
          {"shiftPreviews", view.shiftPreviews},
          {"daysAndShiftsReady", view.daysAndShiftsReady},
          {"gradeLoads", std::move(loads)},
          {"createLabel", view.createLabel}};
}

json dataIssuesToJson(const std::vector<DataIssue>& issues) {
  json out = json::array();
  for (const DataIssue& issue : issues) {
    out.push_back({{"level", issue.level}, {"page", issue.page}, {"message", issue.message}});
  }
  return out;
}

json navigationBadgesToJson(const std::vector<std::pair<std::string, int>>& badges) {
  // Starting from an object makes an empty list come out as {} and not null. Should a page occur
  // twice, the later count replaces the earlier.
  json out = json::object();
  for (const auto& [page, count] : badges) out[page] = count;
  return out;
}

}  // namespace calvara
