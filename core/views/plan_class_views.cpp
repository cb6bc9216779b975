/*
 * Builds the JSON for the study plan table, the classes table and the dialogs that add a class or
 * a plan column. The plan's columns are sorted once and that order fixes the position of the hours
 * and totals in each row. The classes table combines each class with its load, its capacity and
 * the sections the plan offers. The dialog views first turn the typed grade into a whole number by
 * its field rule and derive the rest from that.
 */
#include "core/views/plan_class_views.h"

#include <algorithm>
#include <set>

#include "core/model/class_groups.h"
#include "core/model/derived.h"
#include "core/model/field_rules.h"
#include "core/model/plan_edits.h"
#include "core/model/templates.h"
#include "core/views/choices.h"

namespace calvara {

namespace {

using json = nlohmann::json;

json loadBadge(const SchoolDocument& doc, const SchoolClass& cls, const Loads& loads) {
  // Without a plan column there is nothing to measure the load against, so this case comes before
  // the numbers.
  if (!planColumnFor(doc, cls)) {
    return {{"text", "sem plano"},
            {"color", "orange"},
            {"tooltip", "Não há coluna do plano de estudos para esta classe/secção"}};
  }
  const int load = loads.ofClass(cls.id);
  const int capacity = classCapacity(doc, cls);
  // The overload test comes first, so a class with load 2 and capacity 0 is red, not green. A load
  // equal to the capacity, such as 30 / 30, is still green, and 0 / 30 is gray.
  const char* color = load > capacity ? "red" : load == 0 ? "gray" : "green";
  return {{"text", std::to_string(load) + " / " + std::to_string(capacity)},
          {"color", color},
          {"tooltip", nullptr}};
}

}  // namespace

std::string planColumnLabel(const PlanColumn& column) {
  return gradeLabel(column.grade) + (column.section.empty() ? "" : " " + column.section);
}

json planTableView(const SchoolDocument& doc) {
  std::vector<const PlanColumn*> columns;
  for (const PlanColumn& c : doc.plan.columns) columns.push_back(&c);
  // Within a grade the column without a section comes first, since an empty text sorts before any
  // other. Columns equal in both keep their document order.
  std::stable_sort(columns.begin(), columns.end(), [](const PlanColumn* a, const PlanColumn* b) {
    return a->grade != b->grade ? a->grade < b->grade : a->section < b->section;
  });

  json view{{"columns", json::array()}, {"rows", json::array()}, {"addable", json::array()}};
  for (const PlanColumn* c : columns) {
    const std::string label = planColumnLabel(*c);
    const std::string_view section = sectionName(c->section);
    view["columns"].push_back({{"id", c->id},
                               {"label", label},
                               {"tooltip",
                                {label + (section.empty() ? "" : " — " + std::string(section)),
                                 "Fonte: " + (c->source.empty() ? std::string("—") : c->source)}},
                               {"deleteQuestion", "Apagar a coluna " + label + " do plano?"}});
  }
  // Indexed like the sorted columns, not like doc.plan.columns, so totals[i] belongs under the
  // i-th column shown.
  std::vector<int> totals(columns.size(), 0);
  // The views point at the rows' own subject ids, which is fine as the document outlives this
  // call.
  std::set<std::string_view> inPlan;
  for (const PlanRow& row : doc.plan.rows) {
    inPlan.insert(row.subjectId);
    const Subject* subject = findSubject(doc, row.subjectId);
    json hours = json::array();
    for (size_t i = 0; i < columns.size(); ++i) {
      const std::optional<int>* value = row.hours.find(columns[i]->id);
      // Either the row has no entry for the column or the entry holds no number; both give null. A
      // stored 0 is a number and is shown as 0. One item is pushed in either case, which keeps the
      // hours aligned with the columns.
      if (value && *value) {
        hours.push_back(**value);
        totals[i] += **value;
      } else {
        hours.push_back(nullptr);
      }
    }
    // A row whose subject has been deleted still appears, under a placeholder name, and its hours
    // still count in the totals.
    view["rows"].push_back({{"subjectId", row.subjectId},
                            {"code", subject ? subject->code : "—"},
                            {"name", subject ? subject->name : "Disciplina apagada"},
                            {"hours", std::move(hours)}});
  }
  view["totals"] = totals;
  for (const Subject& s : doc.subjects) {
    // Only subjects without a row are offered, so adding from this list cannot give a subject a
    // second row.
    if (!inPlan.count(s.id))
      view["addable"].push_back({{"value", s.id}, {"label", s.code + " — " + s.name}});
  }
  return view;
}

std::vector<std::string> planSections(const SchoolDocument& doc) {
  // The set drops duplicates and returns the sections in sorted order, which the binary search in
  // classesTableView depends on.
  std::set<std::string> sections;
  for (const PlanColumn& c : doc.plan.columns) {
    if (gradeHasSections(c.grade) && c.grade <= 12 && !c.section.empty())
      sections.insert(c.section);
  }
  return {sections.begin(), sections.end()};
}

json classesTableView(const SchoolDocument& doc) {
  std::string description =
      "Cada turma recebe as disciplinas e tempos do plano de estudos da sua classe";
  if (doc.school.genderSeparation)
    description += " e tem o seu género (Masculino, Feminino ou Misto)";
  description += ".";
  json view{{"description", description},
            {"sections", planSections(doc)},
            {"shifts", json::array()},
            {"directors", teacherNameChoices(doc)},
            {"rows", json::array()}};
  for (const Shift& s : doc.shifts) view["shifts"].push_back({{"value", s.id}, {"label", s.name}});
  // Computed once for the whole table and handed to loadBadge, so the lessons are not gone through
  // again for each class.
  const Loads loads = allLoads(doc);
  const std::vector<std::string> sections = planSections(doc);
  // A class's own section stays among its choices when the plan no longer has it.
  const auto sectionChoices = [&](const SchoolClass& c) {
    // Null says the grade has no sections at all, unlike an empty list, where it has them but the
    // plan names none.
    if (!gradeHasSections(c.grade)) return json(nullptr);
    json choices = json::array();
    for (const std::string& section : sections)
      choices.push_back({{"value", section}, {"label", section}});
    // With B and C in the plan, a class in section A gets the choices B, C, A: its own is added at
    // the end, so the current value can still be shown as selected.
    if (!c.section.empty() && !std::binary_search(sections.begin(), sections.end(), c.section)) {
      choices.push_back({{"value", c.section}, {"label", c.section}});
    }
    return choices;
  };
  for (const SchoolClass* c : filterClasses(doc, {})) {
    view["rows"].push_back({{"id", c->id},
                            {"name", c->name},
                            {"grade", c->grade},
                            {"gradeLabel", gradeLabel(c->grade)},
                            {"section", c->section},
                            {"sectionChoices", sectionChoices(*c)},
                            {"gender", c->gender},
                            {"shiftId", c->shiftId},
                            {"room", c->room},
                            {"directorId", c->directorId ? json(*c->directorId) : json(nullptr)},
                            {"badge", loadBadge(doc, *c, loads)}});
  }
  return view;
}

json newClassDialogView(const SchoolDocument& doc, const json& typedGrade) {
  // The rule is dereferenced unchecked, so the field table must keep an entry for "newClass" and
  // "grade"; the same holds for "label" below and for the names used in planColumnDialogView.
  const int grade = dialogWhole(typedGrade, *fieldRule("newClass", "grade"));
  const bool pair = grade >= doc.school.genderSeparationFromGrade;
  const bool sections = gradeHasSections(grade);
  return {{"grade", grade},
          {"labelCaption", sections ? "Identificação (ex.: B, B1)"
                                    : std::string(fieldRule("newClass", "label")->label)},
          {"autoGender", pair ? "Par M + F" : "Misto (regra)"},
          {"showSection", sections}};
}

json planColumnDialogView(const SchoolDocument& doc, const json& typedGrade,
                          std::string_view section) {
  // The grade is sent back as it was read, so the page shows the same number that the other two
  // answers are based on.
  const int grade = dialogWhole(typedGrade, *fieldRule("planColumn", "grade"));
  return {{"grade", grade},
          {"sectionEnabled", gradeHasSections(grade)},
          {"exists", planColumnExists(doc, grade, section)}};
}

Result<std::string> classDeleteQuestion(const SchoolDocument& doc, std::string_view classId) {
  const SchoolClass* cls = findClass(doc, classId);
  if (!cls) return Error{"Turma não encontrada."};
  // Lessons refer to their class by id, and the count warns how many go with it. A class with none
  // gets only the first line.
  const auto lessons = std::count_if(doc.lessons.begin(), doc.lessons.end(),
                                     [&](const Lesson& l) { return l.classId == classId; });
  std::string question = "Apagar a turma " + cls->name + "?";
  if (lessons > 0) {
    question += "\nSerão também apagadas as suas " + std::to_string(lessons) + " atribuições.";
  }
  return question;
}

}  // namespace calvara
