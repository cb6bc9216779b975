// A generated large school for timing the timetable code: 90 classes in two shifts of 5 days ×
// 7 periods, 33 weekly periods each, about 200 teachers, a sports field for 4 classes, and a
// clash-free timetable built greedily (a few periods stay unplaced).
#pragma once

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "core/model/document.h"

namespace calvara::bench {

constexpr int kClasses = 90;
constexpr int kDays = 5;
constexpr int kPeriods = 7;
// The hours add up to 33, so a class fills 33 of its 35 weekly cells and the greedy pass has only
// two to spare. A change here moves the field subject too, which is picked by its index 7.
constexpr int kHours[] = {5, 5, 4, 4, 3, 3, 3, 2, 2, 1, 1};
constexpr int kSubjects = sizeof kHours / sizeof kHours[0];
// Five classes keep a teacher's week feasible: with a 5-hour subject that makes 25 of 35 cells.
// The 45 classes of a shift form 9 groups, so there are 11 × 2 × 9 = 198 teachers.
constexpr int kClassesPerTeacher = 5;

// The placements stay beside the document: makeLargeSchool does not write them into doc, so a
// caller has to pass both on.
struct LargeSchool {
  SchoolDocument doc;
  std::vector<Placement> placements;
};

inline LargeSchool makeLargeSchool() {
  LargeSchool s;
  SchoolDocument& doc = s.doc;
  const char* dayNames[] = {"Segunda-feira", "Terça-feira", "Quarta-feira",
                            "Quinta-feira",  "Sexta-feira", "Sábado"};
  std::vector<Day> days;
  for (int d = 0; d < 6; ++d) days.push_back({dayNames[d], d < kDays});
  doc.days = days;
  doc.shifts = {{"manha", "Manhã", "07:00", 45, 5, kPeriods, 3, 20},
                {"tarde", "Tarde", "13:00", 45, 5, kPeriods, 3, 20}};
  doc.rooms = {{"campo", "Campo", 4}};
  std::vector<Subject> subjects;
  std::vector<PlanRow> rows;
  for (int j = 0; j < kSubjects; ++j) {
    Subject subject;
    subject.id = "subject-" + std::to_string(j);
    subject.name = "Disciplina " + std::to_string(j);
    if (j == 7) subject.roomId = "campo";
    subjects.push_back(subject);
    // The key "c8" must equal the id of the single plan column below, or the hours would belong to
    // no column.
    rows.push_back({subject.id, PlanHours({{"c8", kHours[j]}})});
  }
  doc.subjects = subjects;
  doc.plan.columns = {{"c8", 8, "", ""}};
  doc.plan.rows = rows;

  std::vector<SchoolClass> classes;
  std::vector<Teacher> teachers;
  std::vector<Lesson> lessons;
  for (int c = 0; c < kClasses; ++c) {
    SchoolClass cls;
    cls.id = "class-" + std::to_string(c);
    cls.name = "8.ª " + std::to_string(c);
    cls.grade = 8;
    cls.shiftId = c % 2 ? "tarde" : "manha";
    classes.push_back(cls);
    for (int j = 0; j < kSubjects; ++j) {
      // Classes of one shift share a teacher per subject in groups.
      int group = (c / 2) / kClassesPerTeacher;
      std::string teacherId = "teacher-" + std::to_string(j) + "-" + std::to_string(c % 2) + "-" +
                              std::to_string(group);
      if (teachers.empty() || std::none_of(teachers.begin(), teachers.end(),
                                           [&](const Teacher& t) { return t.id == teacherId; })) {
        Teacher t;
        t.id = teacherId;
        t.name = "Professor " + teacherId.substr(8);
        teachers.push_back(t);
      }
      // Lessons are appended class by class and subject by subject; the greedy loop relies on this
      // to find one at c * kSubjects + j.
      lessons.push_back({"lesson-" + std::to_string(c) + "-" + std::to_string(j), cls.id,
                         subjects[j].id, teacherId, std::nullopt, false});
    }
  }
  doc.classes = classes;
  doc.teachers = teachers;
  doc.lessons = lessons;

  // Greedy: each lesson's periods on the first free cells, at most 2 a day (1 for 5 or fewer).
  auto teacherIndex = [&](const std::string& id) {
    for (size_t t = 0; t < teachers.size(); ++t) {
      if (teachers[t].id == id) return static_cast<int>(t);
    }
    return -1;
  };
  std::vector<char> classBusy(kClasses * kDays * kPeriods);
  // No shift dimension is needed, because the shift is part of the teacher's id and so a teacher
  // works in one shift.
  std::vector<char> teacherBusy(teachers.size() * kDays * kPeriods);
  std::vector<int> teacherDay(teachers.size() * kDays);
  // The field is counted per shift, as the same day and period are different hours in the morning
  // and the afternoon.
  std::vector<int> fieldCount(2 * kDays * kPeriods);
  for (int c = 0; c < kClasses; ++c) {
    for (int j = 0; j < kSubjects; ++j) {
      const Lesson& lesson = lessons[c * kSubjects + j];
      int t = teacherIndex(*lesson.teacherId);
      int perDay = kHours[j] > kDays ? 2 : 1;
      int left = kHours[j];
      // A pass gives a day at most one period, so a lesson spreads over the week before it doubles
      // up on a day. What is left after the last pass stays unplaced.
      for (int pass = 0; pass < kPeriods && left > 0; ++pass) {
        for (int dd = 0; dd < kDays && left > 0; ++dd) {
          // The first day tried rotates with class and subject, so the early days do not fill up
          // first: class 3 with subject 4 starts at 7 % 5 = 2.
          int d = (dd + c + j) % kDays;
          int onDay = 0;
          for (const auto& p : s.placements) onDay += p.lessonId == lesson.id && p.day == d;
          if (onDay >= perDay || teacherDay[t * kDays + d] >= 7) continue;
          for (int q = 0; q < kPeriods; ++q) {
            int cell = d * kPeriods + q;
            int field = (c % 2) * kDays * kPeriods + cell;
            if (classBusy[c * kDays * kPeriods + cell] ||
                teacherBusy[t * kDays * kPeriods + cell] || (j == 7 && fieldCount[field] >= 4)) {
              continue;
            }
            classBusy[c * kDays * kPeriods + cell] = 1;
            teacherBusy[t * kDays * kPeriods + cell] = 1;
            ++teacherDay[t * kDays + d];
            if (j == 7) ++fieldCount[field];
            s.placements.push_back({lesson.id, d, q, 1, false, std::nullopt});
            --left;
            break;
          }
        }
      }
    }
  }
  return s;
}

// The same blocks scattered at random over the week: a timetable crowded with clashes, the worst
// case for the drag verdicts.
inline std::vector<Placement> scatteredPlacements(const LargeSchool& s, unsigned seed = 1) {
  // A fixed seed repeats the same scatter from run to run, which keeps timings comparable.
  std::mt19937 rng(seed);
  std::vector<Placement> out = s.placements;
  for (auto& p : out) {
    p.day = std::uniform_int_distribution<int>(0, kDays - 1)(rng);
    // The upper bound keeps the whole block inside the day: length 1 may start at 0 to 6, length 2
    // at 0 to 5.
    p.period = std::uniform_int_distribution<int>(0, kPeriods - p.length)(rng);
  }
  return out;
}

}  // namespace calvara::bench
