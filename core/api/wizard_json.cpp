/*
 * Turns the wizard's answers into JSON and back, and writes out the view computed from them.
 * Reading starts from a default-constructed set of answers and overwrites just the members that
 * are present, so partial input is valid. One reader is shared by the whole parse: each nested
 * step reports success as a bool, the first failure stops the chain, and the reader's breach text
 * then goes into the returned error. The keys written for answers are the same ones read back, so
 * a renamed key must change on both sides.
 */
#include "core/api/wizard_json.h"

#include <string>

#include "core/util/member_reader.h"

namespace calvara {

namespace {

using json = nlohmann::json;

// A list of exactly as many items as `out` holds, each read by `read(item, out[i])`; a missing
// list leaves the defaults.
template <class Array, class F>
bool readArray(MemberReader& r, const json& obj, const char* key, Array& out, F read) {
  // The final `true` marks the member as optional, which is what keeps the defaults when the list
  // is absent.
  return r.member(
      obj, key,
      [&](const json& v) {
        // The size is checked before any item is read, because `out[i]` has no bounds check of its
        // own. With the 6 days, a list of 5 or 7 fails here; a value that is not a list goes on to
        // `items`.
        if (v.is_array() && v.size() != out.size()) {
          return r.fail("esperava-se uma lista de " + std::to_string(out.size()));
        }
        return r.items(v, [&](const json& item, size_t i) { return read(item, out[i]); });
      },
      true);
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
          {"template", textOf(kSchoolTemplateKeys, a.tmpl)},
          {"genderSeparation", a.genderSeparation},
          {"genderSeparationFromGrade", a.genderSeparationFromGrade},
          {"days", a.days},
          {"shifts", shifts},
          {"grades", grades}};
}

Result<WizardAnswers> wizardAnswersFromJson(const json& j) {
  MemberReader r;
  // Filled in place as the members are read. If a later member fails, the error is returned
  // instead, so the caller does not see half-read answers.
  WizardAnswers a;
  // Every answer may be left out (its default stays).
  const auto member = [&r](const json& obj, const char* key, auto read) {
    return r.member(obj, key, read, true);
  };
  const auto text = [&](const json& obj, const char* key, std::string& out) {
    return member(obj, key, [&](const json& v) { return r.text(v, out); });
  };
  const auto integer = [&](const json& obj, const char* key, int& out) {
    return member(obj, key, [&](const json& v) { return r.integer(v, out); });
  };
  // The order matters: `j` must be known to be an object before its members are looked up, and
  // `&&` stops at the first failure, which `breach()` then describes.
  const bool ok =
      r.object(j) && text(j, "name", a.name) && text(j, "locality", a.locality) &&
      integer(j, "year", a.year) &&
      member(j, "template",
             [&](const json& v) { return r.enumeration(v, a.tmpl, kSchoolTemplateKeys); }) &&
      member(j, "genderSeparation",
             [&](const json& v) { return r.boolean(v, a.genderSeparation); }) &&
      integer(j, "genderSeparationFromGrade", a.genderSeparationFromGrade) &&
      readArray(r, j, "days", a.days,
                [&](const json& v, bool& out) { return r.boolean(v, out); }) &&
      readArray(r, j, "shifts", a.shifts,
                [&](const json& v, WizardShiftRow& out) {
                  return r.object(v) && text(v, "name", out.name) && text(v, "start", out.start) &&
                         integer(v, "periods", out.periods);
                }) &&
      readArray(r, j, "grades", a.grades, [&](const json& v, WizardGradeRow& out) {
        return r.object(v) && integer(v, "shiftRow", out.shiftRow) &&
               member(v, "counts", [&](const json& counts) {
                 // Grades 1 to 9 may give only the first count.
                 if (counts.is_array() && counts.size() > out.counts.size()) {
                   // More items than `counts` has places would write past its end, so they are
                   // refused. Fewer are accepted: with three places, a list of one sets the first
                   // count and leaves the other two at their defaults.
                   return r.fail("esperava-se uma lista de até " +
                                 std::to_string(out.counts.size()));
                 }
                 return r.items(
                     counts, [&](const json& n, size_t i) { return r.integer(n, out.counts[i]); });
               });
      });
  if (!ok) return Error{"As respostas do assistente têm dados inválidos (" + r.breach() + ")."};
  return a;
}

json wizardViewToJson(const WizardView& view) {
  json loads = json::array();
  for (size_t i = 0; i < view.gradeLoads.size(); ++i) {
    const WizardGradeLoad& l = view.gradeLoads[i];
    // Grades are identified by position: index 0 is written as grade 1, index 11 as grade 12.
    loads.push_back({{"grade", static_cast<int>(i) + 1},
                     {"need", l.need},
                     {"capacity", l.capacity},
                     {"over", l.over},
                     {"text", l.text}});
  }
  // Both branches are wrapped in `json` because the conditional operator needs one common type; an
  // absent error becomes null, not an empty text.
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
