// Quantities derived from a document that many screens and checks share: days in use, the plan
// column of a class, weekly periods of lessons, loads, capacity and special-room periods, and
// the curricular areas. All are pure functions of the document.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/model/document.h"

namespace calvara {

// Indexes of the active days, in day order.
std::vector<int> activeDays(const SchoolDocument& doc);

// The first column of the class's grade; from grade 10 its section must equal the class's,
// below 10 it must be empty. nullptr when there is none.
const PlanColumn* planColumnFor(const SchoolDocument& doc, const SchoolClass& cls);

// Weekly periods the plan gives the subject in the class; 0 when not given.
int planHours(const SchoolDocument& doc, const SchoolClass& cls, std::string_view subjectId);

// The lesson's weekly periods: its override when set, else the plan's; 0 when its class is gone.
int lessonHours(const SchoolDocument& doc, const Lesson& lesson);

int classLoad(const SchoolDocument& doc, std::string_view classId);
int teacherLoad(const SchoolDocument& doc, std::string_view teacherId);

// lessonHours of every lesson, and classLoad and teacherLoad of every class and teacher that has
// lessons, in one pass over the lessons: what a table of all classes, teachers or lessons needs.
// The views keep pointing into the document.
struct Loads {
  std::vector<int> lessonHours;  // in lesson order
  std::unordered_map<std::string_view, int> byClass;
  std::unordered_map<std::string_view, int> byTeacher;

  int ofClass(std::string_view id) const;
  int ofTeacher(std::string_view id) const;
};
Loads allLoads(const SchoolDocument& doc);

// Active days × periods of the class's shift; 0 when the shift is gone.
int classCapacity(const SchoolDocument& doc, const SchoolClass& cls);

// Weekly periods the lesson spends in its subject's special room.
int roomPeriods(const SchoolDocument& doc, const Lesson& lesson);

// Distinct non-empty trimmed areas of the subjects, in Portuguese order.
std::vector<std::string> curricularAreas(const SchoolDocument& doc);
// Ids of the subjects whose trimmed area equals `area`.
std::vector<Id> areaSubjects(const SchoolDocument& doc, std::string_view area);

}  // namespace calvara
