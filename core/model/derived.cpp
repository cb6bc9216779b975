/*
 * Works out periods, loads and capacities from a SchoolDocument without changing it. planColumnFor
 * picks the plan column of a class, planHours reads the subject's cell in it, and lessonHours puts
 * a lesson's override before that number; classLoad, teacherLoad and roomPeriods build on
 * lessonHours. allLoads makes the same choices from tables built once, so a change to the rules of
 * lessonHours or planHours has to be made there too. A missing class, plan cell or shift counts as
 * 0, not as an error.
 */
#include "core/model/derived.h"

#include <algorithm>

#include "core/model/collation.h"
#include "core/model/field_rules.h"
#include "core/model/period_times.h"
#include "core/util/text.h"

namespace calvara {

std::vector<int> activeDays(const SchoolDocument& doc) {
  std::vector<int> out;
  for (size_t i = 0; i < doc.days.size(); ++i) {
    if (doc.days[i].active) out.push_back(static_cast<int>(i));
  }
  return out;
}

const PlanColumn* planColumnFor(const SchoolDocument& doc, const SchoolClass& cls) {
  for (const auto& column : doc.plan.columns) {
    if (column.grade != cls.grade) continue;
    // In a grade with sections the two strings must be equal, so a class with no section matches a
    // column with none; in the other grades the class's own section is not looked at.
    if (gradeHasSections(cls.grade) ? column.section == cls.section : column.section.empty())
      return &column;
  }
  return nullptr;
}

int planHours(const SchoolDocument& doc, const SchoolClass& cls, std::string_view subjectId) {
  const PlanColumn* column = planColumnFor(doc, cls);
  if (!column) return 0;
  for (const auto& row : doc.plan.rows) {
    // The first row of the subject decides: when its cell is missing or null the result is 0, even
    // if a later row has a number.
    if (row.subjectId != subjectId) continue;
    const std::optional<int>* hours = row.hours.find(column->id);
    return hours && *hours ? **hours : 0;
  }
  return 0;
}

int lessonHours(const SchoolDocument& doc, const Lesson& lesson) {
  // An override of 0 is set too and gives 0, and it holds even when the class is not found.
  if (lesson.hoursOverride) return *lesson.hoursOverride;
  const SchoolClass* cls = findClass(doc, lesson.classId);
  return cls ? planHours(doc, *cls, lesson.subjectId) : 0;
}

int classLoad(const SchoolDocument& doc, std::string_view classId) {
  int sum = 0;
  for (const auto& lesson : doc.lessons) {
    if (lesson.classId == classId) sum += lessonHours(doc, lesson);
  }
  return sum;
}

int teacherLoad(const SchoolDocument& doc, std::string_view teacherId) {
  int sum = 0;
  for (const auto& lesson : doc.lessons) {
    if (lesson.teacherId && *lesson.teacherId == teacherId) sum += lessonHours(doc, lesson);
  }
  return sum;
}

int Loads::ofClass(std::string_view id) const {
  const auto it = byClass.find(id);
  return it == byClass.end() ? 0 : it->second;
}

int Loads::ofTeacher(std::string_view id) const {
  const auto it = byTeacher.find(id);
  return it == byTeacher.end() ? 0 : it->second;
}

Loads allLoads(const SchoolDocument& doc) {
  // The plan's row of each subject and the plan column of each class, found once. The first row
  // and class of an id win, as planHours and findClass take the first.
  std::unordered_map<std::string_view, const PlanRow*> rows;
  for (const auto& row : doc.plan.rows) rows.emplace(row.subjectId, &row);
  std::unordered_map<std::string_view, const PlanColumn*> columns;
  // Stores a null for a class without a column, so the loop below tests both the entry and its
  // pointer.
  for (const auto& cls : doc.classes) columns.emplace(cls.id, planColumnFor(doc, cls));

  Loads loads;
  loads.lessonHours.reserve(doc.lessons.size());
  for (const auto& lesson : doc.lessons) {
    int hours = 0;
    const auto column = columns.find(lesson.classId);
    // Tested before the column, as in lessonHours, so an override counts without a class or
    // column.
    if (lesson.hoursOverride) {
      hours = *lesson.hoursOverride;
    } else if (column != columns.end() && column->second) {
      const auto row = rows.find(lesson.subjectId);
      const std::optional<int>* cell =
          row == rows.end() ? nullptr : row->second->hours.find(column->second->id);
      hours = cell && *cell ? **cell : 0;
    }
    loads.lessonHours.push_back(hours);
    loads.byClass[lesson.classId] += hours;
    if (lesson.teacherId) loads.byTeacher[*lesson.teacherId] += hours;
  }
  return loads;
}

int classCapacity(const SchoolDocument& doc, const SchoolClass& cls) {
  const Shift* shift = findShift(doc, cls.shiftId);
  if (!shift) return 0;
  // With 5 active days and 6 periods in the shift this gives 30.
  return static_cast<int>(activeDays(doc).size() * periodTimes(*shift).size());
}

int roomPeriods(const SchoolDocument& doc, const Lesson& lesson) {
  const Subject* subject = findSubject(doc, lesson.subjectId);
  if (!subject || !subject->roomId) return 0;
  int hours = lessonHours(doc, lesson);
  if (!subject->roomHours) return hours;
  // With 3 weekly periods, a roomHours of 1 gives 1, 5 gives 3 and -2 gives 0.
  return std::min(std::max(*subject->roomHours, 0), hours);
}

std::vector<std::string> curricularAreas(const SchoolDocument& doc) {
  std::vector<std::string> out;
  for (const auto& subject : doc.subjects) {
    std::string_view area = trimText(subject.area);
    if (!area.empty() && std::find(out.begin(), out.end(), area) == out.end()) {
      out.emplace_back(area);
    }
  }
  std::stable_sort(out.begin(), out.end(), TextLess{});
  return out;
}

std::vector<Id> areaSubjects(const SchoolDocument& doc, std::string_view area) {
  std::vector<Id> out;
  for (const auto& subject : doc.subjects) {
    // The subject's side is trimmed but the argument is not, so it must come trimmed, as
    // curricularAreas returns it.
    if (trimText(subject.area) == area) out.push_back(subject.id);
  }
  return out;
}

}  // namespace calvara
