// Seeded random school documents of varied shape (one or two shifts, an inactive day among the
// active ones, availability, special rooms, doubles, daily maxima, fixed periods, a lesson
// without a teacher now and then), for the property test that has the core judge the engine.
// The engine's own tests of problems use random_school.h.
#pragma once

#include <algorithm>
#include <random>
#include <set>
#include <string>

#include "core/model/document.h"

namespace calvara::test {

// Draws a whole school document from a seed, in an order where later lists rest on earlier ones:
// shifts bound the periods, rooms serve subjects, and subjects and teachers serve each class's
// lessons. One generator feeds every choice, so a seed can be replayed, and an added or removed
// draw changes what is drawn after it. Some schools ask for more than fits or fix periods on days
// not taught, so a caller must expect unplaced lessons and error results.
inline SchoolDocument randomDocument(uint32_t seed, int maxClasses = 6) {
  std::mt19937 rng(seed);
  // Both ends are included: pick(3, 6) adds rng() % 4, which is 0 to 3, to 3. The range must hold
  // a value, since hi = lo - 1 would divide by zero.
  auto pick = [&](int lo, int hi) { return lo + static_cast<int>(rng() % (hi - lo + 1)); };
  SchoolDocument doc;
  doc.school.name = "Escola " + std::to_string(seed);
  doc.school.year = 2026;

  const char* dayNames[] = {"Segunda-feira", "Terça-feira", "Quarta-feira",
                            "Quinta-feira",  "Sexta-feira", "Sábado"};
  const int days = pick(3, 6);
  // Sometimes Monday is off and the days run on, so the engine's days are renumbered.
  const int firstDay = days < 6 && pick(0, 2) == 0 ? 1 : 0;
  std::vector<Day> dayList;
  // All six days stay in the list and only the flag varies: 4 days from firstDay 1 leave Monday
  // and Saturday inactive.
  for (int d = 0; d < 6; ++d)
    dayList.push_back({dayNames[d], d >= firstDay && d < firstDay + days});
  doc.days = dayList;

  const int periods = pick(4, 7);
  std::vector<Shift> shifts = {{"M", "Manhã", "07:00", 45, 5, periods, pick(0, periods - 1), 25}};
  const bool twoShifts = pick(0, 1);
  if (twoShifts) shifts.push_back({"T", "Tarde", "13:00", 45, 5, pick(3, 6), 0, 0});
  doc.shifts = shifts;

  std::vector<Room> rooms;
  for (int r = pick(0, 2); r > 0; --r) {
    rooms.push_back({"R" + std::to_string(r), "Sala " + std::to_string(r), pick(1, 2)});
  }
  doc.rooms = rooms;

  std::vector<Subject> subjects;
  const char* prefs[] = {"none", "early", "late"};
  for (int k = pick(3, 7); k > 0; --k) {
    Subject s;
    s.id = s.code = "S" + std::to_string(subjects.size());
    s.name = "Disciplina " + s.id;
    s.doublePeriods = pick(0, 2) == 0;
    if (!rooms.empty() && pick(0, 3) == 0) {
      s.roomId = rooms[pick(0, static_cast<int>(rooms.size()) - 1)].id;
      if (pick(0, 2) == 0) s.roomHours = pick(0, 4);
    }
    if (pick(0, 2) == 0) s.maxPerDay = pick(1, 3);
    s.pref = prefs[pick(0, 2)];
    subjects.push_back(s);
  }
  doc.subjects = subjects;

  const int classCount = pick(1, maxClasses);
  std::vector<Teacher> teachers;
  for (int t = pick(2, 2 + classCount * 2); t > 0; --t) {
    Teacher teacher;
    teacher.id = teacher.code = "P" + std::to_string(teachers.size());
    teacher.name = "Professor " + teacher.id;
    // The set drops repeated draws. A key may name an inactive day, or a period the afternoon
    // lacks, as periods are drawn from the morning's count: with 7 there and 3 in the afternoon,
    // "2|T|6" can come up.
    std::set<std::string> unavailable;
    for (int k = pick(0, 6); k > 0; --k) {
      const std::string& shift = shifts[pick(0, static_cast<int>(shifts.size()) - 1)].id;
      unavailable.insert(std::to_string(pick(0, 5)) + "|" + shift + "|" +
                         std::to_string(pick(0, periods - 1)));
    }
    teacher.unavailable.assign(unavailable.begin(), unavailable.end());
    if (pick(0, 5) == 0) teacher.maxPerWeek = pick(4, 20);
    if (pick(0, 5) == 0) teacher.maxPerDay = pick(2, 5);
    teachers.push_back(teacher);
  }
  doc.teachers = teachers;

  std::vector<SchoolClass> classes;
  std::vector<Lesson> lessons;
  std::vector<FixedPlacement> fixed;
  for (int c = 0; c < classCount; ++c) {
    SchoolClass cls;
    cls.id = "C" + std::to_string(c);
    cls.name = "Turma " + cls.id;
    cls.grade = 7;
    cls.shiftId = twoShifts && pick(0, 1) ? "T" : "M";
    classes.push_back(cls);
    int load = 0;
    // The morning's periods set the ceiling even for an afternoon class: 5 days of 7 allow 35,
    // though an afternoon of 3 periods holds only 15.
    const int target = pick(days * 2, days * periods);
    for (size_t k = 0; k < subjects.size() && load < target; ++k) {
      // The loop condition keeps target - load at 1 or more, so no lesson gets zero hours: target
      // 10, load 8 and a draw of 5 give 2.
      const int hours = std::min(pick(1, 6), target - load);
      load += hours;
      Lesson lesson;
      lesson.id = "L" + std::to_string(lessons.size());
      lesson.classId = cls.id;
      lesson.subjectId = subjects[k].id;
      if (pick(0, 9) > 0)
        lesson.teacherId = teachers[pick(0, static_cast<int>(teachers.size()) - 1)].id;
      lesson.hoursOverride = hours;
      if (pick(0, 4) == 0) {
        fixed.push_back({"F" + std::to_string(fixed.size()), lesson.id, pick(0, 5), pick(0, 3)});
      }
      lessons.push_back(lesson);
    }
  }
  doc.classes = classes;
  doc.lessons = lessons;
  doc.fixed = fixed;
  // The last value is the document's own seed; the others are the same for every school.
  doc.rules = {2, 6, 30, 10, 2, static_cast<int>(seed)};
  return doc;
}

}  // namespace calvara::test
