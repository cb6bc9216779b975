#include "core/api/wizard_json.h"

#include <climits>
#include <string>
#include <type_traits>

namespace calvara {

namespace {

using json = nlohmann::json;

Error invalid(const std::string& where) {
  return Error{"Respostas do assistente inválidas (" + where + ")."};
}

// Reads `key` of `obj` into `out` when present; false when it has the wrong type.
template <class T>
bool readKey(const json& obj, const char* key, T& out) {
  auto it = obj.find(key);
  if (it == obj.end()) return true;
  if constexpr (std::is_same_v<T, bool>) {
    if (!it->is_boolean()) return false;
  } else if constexpr (std::is_same_v<T, int>) {
    if (!it->is_number_integer() || *it < INT_MIN || *it > INT_MAX) return false;
  } else {
    if (!it->is_string()) return false;
  }
  out = it->get<T>();
  return true;
}

// A list of exactly `size` entries under `key`, each read by `item`; absent leaves `out`.
template <class Array, class Item>
Status readList(const json& obj, const char* key, Array& out, Item item) {
  auto it = obj.find(key);
  if (it == obj.end()) return okStatus();
  if (!it->is_array() || it->size() != out.size()) return invalid(key);
  for (size_t i = 0; i < out.size(); ++i) {
    if (!item((*it)[i], out[i])) return invalid(std::string(key) + "." + std::to_string(i));
  }
  return okStatus();
}

}  // namespace

json wizardAnswersToJson(const WizardAnswers& a) {
  json shifts = json::array();
  for (const auto& s : a.shifts) {
    shifts.push_back({{"name", s.name}, {"start", s.start}, {"periods", s.periods}});
  }
  json grades = json::array();
  for (const auto& g : a.grades) grades.push_back({{"shiftRow", g.shiftRow}, {"counts", g.counts}});
  return {{"name", a.name},
          {"locality", a.locality},
          {"year", a.year},
          {"template", schoolTemplateKey(a.tmpl)},
          {"genderSeparation", a.genderSeparation},
          {"genderSeparationFromGrade", a.genderSeparationFromGrade},
          {"days", a.days},
          {"shifts", shifts},
          {"grades", grades}};
}

Result<WizardAnswers> wizardAnswersFromJson(const json& j) {
  if (!j.is_object()) return invalid("esperava-se um objecto");
  WizardAnswers a;
  if (!readKey(j, "name", a.name)) return invalid("name");
  if (!readKey(j, "locality", a.locality)) return invalid("locality");
  if (!readKey(j, "year", a.year)) return invalid("year");
  std::string key(schoolTemplateKey(a.tmpl));
  if (!readKey(j, "template", key)) return invalid("template");
  auto tmpl = schoolTemplateFromKey(key);
  if (!tmpl) return invalid("template");
  a.tmpl = *tmpl;
  if (!readKey(j, "genderSeparation", a.genderSeparation)) return invalid("genderSeparation");
  if (!readKey(j, "genderSeparationFromGrade", a.genderSeparationFromGrade)) {
    return invalid("genderSeparationFromGrade");
  }

  Status days = readList(j, "days", a.days, [](const json& v, bool& out) {
    if (!v.is_boolean()) return false;
    out = v.get<bool>();
    return true;
  });
  if (!days) return Error{days.error()};
  Status shifts = readList(j, "shifts", a.shifts, [](const json& v, WizardShiftRow& out) {
    return v.is_object() && readKey(v, "name", out.name) && readKey(v, "start", out.start) &&
           readKey(v, "periods", out.periods);
  });
  if (!shifts) return Error{shifts.error()};
  Status grades = readList(j, "grades", a.grades, [](const json& v, WizardGradeRow& out) {
    if (!v.is_object() || !readKey(v, "shiftRow", out.shiftRow)) return false;
    auto counts = v.find("counts");
    if (counts == v.end()) return true;
    if (!counts->is_array() || counts->size() > out.counts.size()) return false;
    for (size_t i = 0; i < counts->size(); ++i) {
      const json& n = (*counts)[i];
      if (!n.is_number_integer() || n < INT_MIN || n > INT_MAX) return false;
      out.counts[i] = n.get<int>();
    }
    return true;
  });
  if (!grades) return Error{grades.error()};
  return a;
}

json wizardViewToJson(const WizardView& view) {
  json loads = json::array();
  for (size_t i = 0; i < view.gradeLoads.size(); ++i) {
    const WizardGradeLoad& l = view.gradeLoads[i];
    loads.push_back({{"grade", static_cast<int>(i) + 1},
                     {"need", l.need},
                     {"capacity", l.capacity},
                     {"over", l.over},
                     {"text", l.text}});
  }
  return {{"nameError", view.nameError ? json(*view.nameError) : json(nullptr)},
          {"dayNames", view.dayNames},
          {"gradeLabels", view.gradeLabels},
          {"countLabels", view.countLabels},
          {"classesNote", view.classesNote},
          {"startInvalid", view.startInvalid},
          {"shiftPreviews", view.shiftPreviews},
          {"daysAndShiftsReady", view.daysAndShiftsReady},
          {"gradeLoads", loads},
          {"createLabel", view.createLabel}};
}

}  // namespace calvara
