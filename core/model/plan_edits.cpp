/*
 * Edits the study plan, the classes and the lessons of a school document, checking arguments
 * before anything in the document is touched. Lists are searched through const access and unshared
 * with edit() only once a change is due. Plan cells and new classes alter which lessons are
 * wanted, so those edits finish with storeSyncedLessons, after the new value is in place; rows and
 * columns are added without it. The teacher and extra-subject edits write to the lessons directly.
 */
#include "core/model/plan_edits.h"

#include <algorithm>
#include <cmath>

#include "core/model/class_groups.h"
#include "core/model/field_rules.h"
#include "core/model/sync_lessons.h"
#include "core/util/text.h"

namespace calvara {

namespace {

using json = nlohmann::json;

template <class T, class Pred>
bool anyOf(const CowVector<T>& list, Pred pred) {
  return std::any_of(list.begin(), list.end(), pred);
}

bool hasColumn(const SchoolDocument& doc, std::string_view columnId) {
  return anyOf(doc.plan.columns, [&](const PlanColumn& c) { return c.id == columnId; });
}

// Columns and classes go from the first grade to the last.
Status gradeInRange(int grade) {
  if (grade >= kFirstGrade && grade <= kLastGrade) return okStatus();
  return Error{"A classe vai da " + std::to_string(kFirstGrade) + ".ª à " +
               std::to_string(kLastGrade) + ".ª."};
}

}  // namespace

Status setPlanCell(SchoolDocument& doc, std::string_view subjectId, std::string_view columnId,
                   const json& value, IdGenerator& ids) {
  const auto& rows = doc.plan.rows;
  const auto it = std::find_if(rows.begin(), rows.end(),
                               [&](const PlanRow& r) { return r.subjectId == subjectId; });
  if (it == rows.end()) return Error{"A disciplina não está no plano de estudos."};
  if (!hasColumn(doc, columnId)) return Error{"Coluna do plano não encontrada."};
  std::optional<int> periods;
  if (!value.is_null()) {
    const FieldRule& rule = *fieldRule("plan", "hours");
    // Integers and floats both count, so 4 and 4.0 pass while 4.5 and "4" are refused. is_number
    // comes first because get<double> throws on a string, and isfinite is needed because infinity
    // equals its own floor.
    const bool whole = value.is_number() && std::isfinite(value.get<double>()) &&
                       value.get<double>() == std::floor(value.get<double>());
    if (!whole || value.get<double>() < rule.min || value.get<double>() > rule.max) {
      return rangeError(rule);
    }
    // A 0 passes the range check but leaves `periods` empty, so it is stored just as null is.
    if (value.get<int>() > 0) periods = value.get<int>();
  }
  // A missing key, null and 0 all mean not taught.
  const std::optional<int>* stored = it->hours.find(columnId);
  // `stored` is null for a missing key. Writing 0 to a cell that was never set therefore compares
  // equal and returns without unsharing the rows or syncing lessons.
  if ((stored ? *stored : std::nullopt) == periods) return okStatus();
  // The position is taken before edit(), which may unshare the list and leave `it` pointing into
  // the old copy.
  const auto index = static_cast<size_t>(it - rows.begin());
  doc.plan.rows.edit()[index].hours.set(columnId, periods);
  storeSyncedLessons(doc, ids);
  return okStatus();
}

Status addPlanRow(SchoolDocument& doc, std::string_view subjectId) {
  if (!findSubject(doc, subjectId)) return Error{"Disciplina não encontrada."};
  // One row per subject: setPlanCell stops at the first match, so it could never reach a second
  // one.
  if (anyOf(doc.plan.rows, [&](const PlanRow& r) { return r.subjectId == subjectId; })) {
    return Error{"A disciplina já está no plano de estudos."};
  }
  doc.plan.rows.edit().push_back(makePlanRow(doc.plan, subjectId));
  return okStatus();
}

std::string planColumnSection(int grade, std::string_view typed) {
  return gradeHasSections(grade) ? upperText(trimText(typed)) : std::string();
}

bool planColumnExists(const SchoolDocument& doc, int grade, std::string_view typed) {
  // Typed text gets the same form as stored sections, so " a " in grade 10 matches a column "A",
  // and in grade 9 anything typed matches the column without a section.
  const std::string section = planColumnSection(grade, typed);
  return anyOf(doc.plan.columns,
               [&](const PlanColumn& c) { return c.grade == grade && c.section == section; });
}

Status addPlanColumn(SchoolDocument& doc, int grade, std::string_view section, IdGenerator& ids) {
  if (Status s = gradeInRange(grade); !s) return s;
  // The column is built first so that the check, the message and the stored record share one
  // normalised section.
  PlanColumn column{ids.newId(), grade, planColumnSection(grade, section), "Definido pela escola"};
  if (planColumnExists(doc, grade, column.section)) {
    const std::string label =
        gradeLabel(grade) + (column.section.empty() ? "" : " " + column.section);
    return Error{"O plano já tem a coluna " + label + "."};
  }
  doc.plan.columns.edit().push_back(std::move(column));
  return okStatus();
}

Status addClasses(SchoolDocument& doc, int grade, std::string_view label, std::string_view section,
                  std::string_view shiftId, std::string_view gender, IdGenerator& ids) {
  if (Status s = gradeInRange(grade); !s) return s;
  if (!findShift(doc, shiftId)) return Error{"Escolha o turno da turma."};
  if (gender != "auto" && gender != "M" && gender != "F" && gender != "X") {
    return Error{"Género desconhecido: " + std::string(gender) + "."};
  }
  std::string name = upperText(trimText(label));
  if (name.empty()) name = "A";
  const std::string sectionText = planColumnSection(grade, section);
  std::vector<SchoolClass> made = makeClasses(doc, grade, name, sectionText, shiftId, ids);
  if (gender != "auto") {
    // One class of the chosen gender, made as makeClasses makes each of its classes.
    SchoolClass one = made.front();
    one.gender = std::string(gender);
    one.name = className(grade, name, gender);
    made = {one};
  }
  auto& classes = doc.classes.edit();
  classes.insert(classes.end(), made.begin(), made.end());
  storeSyncedLessons(doc, ids);
  return okStatus();
}

Status assignClassTeacher(SchoolDocument& doc, std::string_view classId,
                          std::string_view teacherId) {
  if (!findClass(doc, classId)) return Error{"Turma não encontrada."};
  if (!findTeacher(doc, teacherId)) return Error{"Professor não encontrado."};
  const auto open = [&](const Lesson& l) { return l.classId == classId && !l.teacherId; };
  // Looking first keeps the lesson list shared when every lesson of the class already has a
  // teacher.
  if (!anyOf(doc.lessons, open)) return okStatus();
  for (Lesson& l : doc.lessons.edit()) {
    if (open(l)) l.teacherId = std::string(teacherId);
  }
  return okStatus();
}

Status addExtraLesson(SchoolDocument& doc, std::string_view classId, std::string_view subjectId,
                      IdGenerator& ids) {
  if (!findClass(doc, classId)) return Error{"Turma não encontrada."};
  if (!findSubject(doc, subjectId)) return Error{"Disciplina não encontrada."};
  // Any lesson of the pair blocks a new one, whether it came from the plan or was added by hand.
  if (anyOf(doc.lessons,
            [&](const Lesson& l) { return l.classId == classId && l.subjectId == subjectId; })) {
    return Error{"A turma já tem esta disciplina."};
  }
  // The values are positional and must follow the order of Lesson's members: no teacher, 1 period,
  // manual.
  doc.lessons.edit().push_back(
      Lesson{ids.newId(), std::string(classId), std::string(subjectId), std::nullopt, 1, true});
  return okStatus();
}

Result<std::string> updateFromPlan(SchoolDocument& doc, IdGenerator& ids) {
  const SyncResult sync = storeSyncedLessons(doc, ids);
  return std::to_string(sync.added) + " acrescentada(s), " + std::to_string(sync.removed) +
         " retirada(s).";
}

}  // namespace calvara
