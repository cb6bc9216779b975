#include "bench/generated_school/generated_school.h"

#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <utility>

#include "core/model/class_groups.h"
#include "core/model/derived.h"
#include "core/model/new_school_wizard.h"
#include "core/model/sync_lessons.h"
#include "core/timetable/checker.h"
#include "core/timetable/problem.h"
#include "core/util/ids.h"

namespace calvara::bench {

namespace {

// A teacher's weekly periods, well under the school's maximum so that the greedy timetable finds
// room for nearly every lesson.
constexpr int kTeacherLoad = 18;

// The wizard's school of `counts`. The wizard makes at most nine classes per label; the rest are
// added as the "Turmas" page adds them, labelled J, K, …
SchoolDocument wizardSchool(const ClassCounts& counts, IdGenerator& ids) {
  WizardAnswers answers = defaultWizardAnswers(2026);
  answers.name = "Escola Secundária Geral de Referência";
  answers.locality = "Maputo";
  for (auto& shift : answers.shifts) shift.periods = kSchoolPeriods;
  answers.shifts[1].start = "13:15";  // seven morning periods end at 13:10
  for (int grade = 1; grade <= 12; ++grade) {
    WizardGradeRow& row = answers.grades[grade - 1];
    row.shiftRow = grade % 2 ? 0 : 1;
    for (int k = 0; k < 3; ++k) row.counts[k] = std::min(counts[grade - 1][k], 9);
  }
  SchoolDocument doc = createWizardSchool(answers, ids);
  auto& classes = doc.classes.edit();
  for (int grade = 1; grade <= 9; ++grade) {
    const Id& shift = doc.shifts[grade % 2 ? 0 : 1].id;
    for (int n = 9; n < counts[grade - 1][0]; ++n) {
      const std::string label(1, static_cast<char>('A' + n));
      for (auto& c : makeClasses(doc, grade, label, "", shift, ids)) {
        classes.push_back(std::move(c));
      }
    }
  }
  for (size_t i = 0; i < classes.size(); ++i) classes[i].room = "Sala " + std::to_string(i + 1);
  doc.lessons = syncLessons(doc, ids).lessons;
  return doc;
}

// Each subject of a shift is taught by teachers who take its classes in turn until the next one
// would pass kTeacherLoad; the morning teachers cannot teach the first period on Monday,
// the afternoon ones the last two on Friday. With data faults, every 97th lesson keeps no teacher
// and two codes are given twice.
void assignTeachers(SchoolDocument& doc, bool dataFaults, IdGenerator& ids) {
  std::vector<Teacher> teachers;
  std::map<std::pair<Id, Id>, std::pair<size_t, int>> current;  // (subject, shift) → teacher, load
  auto& lessons = doc.lessons.edit();
  for (size_t i = 0; i < lessons.size(); ++i) {
    if (dataFaults && i % 97 == 0) continue;
    Lesson& lesson = lessons[i];
    const SchoolClass* cls = findClass(doc, lesson.classId);
    const int hours = lessonHours(doc, lesson);
    auto [it, added] = current.try_emplace({lesson.subjectId, cls->shiftId}, 0, 0);
    if (added || it->second.second + hours > kTeacherLoad) {
      const int n = static_cast<int>(teachers.size());
      Teacher t;
      t.id = ids.newId();
      t.code = "P" + std::to_string(n);
      t.name = "Professor Número " + std::to_string(n);
      t.gender = n % 3 == 0 ? "" : n % 3 == 1 ? "M" : "F";
      const bool morning = cls->shiftId == doc.shifts[0].id;
      for (int p : morning ? std::vector<int>{0} : std::vector<int>{5, 6}) {
        t.unavailable.push_back((morning ? "0|" : "4|") + cls->shiftId + "|" + std::to_string(p));
      }
      it->second = {teachers.size(), 0};
      teachers.push_back(std::move(t));
    }
    it->second.second += hours;
    lesson.teacherId = teachers[it->second.first].id;
  }
  if (dataFaults) {
    teachers[17].code = teachers[16].code;
    teachers[41].code = teachers[40].code;
  }
  doc.teachers = teachers;
}

// Each lesson's periods on the first free cells of its class, spread over the days (at most the
// checker's daily maximum a day), its teacher free, available and under the daily limit; a
// period of a subject with a special room is held there while the room has a place.
Timetable greedyTimetable(const SchoolDocument& doc) {
  const int days = kSchoolDays, periods = kSchoolPeriods;
  std::map<Id, int> shiftIndex, teacherIndex;
  for (size_t s = 0; s < doc.shifts.size(); ++s) shiftIndex[doc.shifts[s].id] = static_cast<int>(s);
  for (size_t t = 0; t < doc.teachers.size(); ++t) {
    teacherIndex[doc.teachers[t].id] = static_cast<int>(t);
  }
  std::set<std::string> unavailable;
  for (const Teacher& t : doc.teachers) {
    for (const std::string& u : t.unavailable) unavailable.insert(t.id + "|" + u);
  }
  const auto cell = [&](int owner, int shift, int day, int period) {
    return ((owner * 2 + shift) * days + day) * periods + period;
  };
  std::vector<char> classBusy(doc.classes.size() * 2 * days * periods);
  std::vector<char> teacherBusy(doc.teachers.size() * 2 * days * periods);
  std::vector<int> teacherDay(doc.teachers.size() * days);
  std::map<std::tuple<Id, int, int, int>, int> roomUse;

  std::map<Id, int> classPosition;
  for (size_t c = 0; c < doc.classes.size(); ++c)
    classPosition[doc.classes[c].id] = static_cast<int>(c);

  Timetable timetable;
  std::vector<Placement> placements;
  for (size_t j = 0; j < doc.lessons.size(); ++j) {
    const Lesson& lesson = doc.lessons[j];
    if (!lesson.teacherId) continue;
    const SchoolClass* cls = findClass(doc, lesson.classId);
    const Subject* subject = findSubject(doc, lesson.subjectId);
    const Room* room = nullptr;
    if (subject->roomId) {
      for (const Room& r : doc.rooms) {
        if (r.id == *subject->roomId) room = &r;
      }
    }
    const int c = classPosition[cls->id], s = shiftIndex[cls->shiftId];
    const int t = teacherIndex[*lesson.teacherId];
    const int hours = lessonHours(doc, lesson);
    const int perDay = std::max(subject->maxPerDay.value_or(doc.rules.maxPerDayDefault),
                                (hours + days - 1) / days);
    const int teacherMax = doc.teachers[t].maxPerDay.value_or(doc.rules.teacherMaxPerDay);
    int roomLeft = room ? (subject->roomHours ? std::min(*subject->roomHours, hours) : hours) : 0;
    std::vector<int> onDay(days);
    int left = hours;
    for (int pass = 0; pass < periods && left > 0; ++pass) {
      for (int dd = 0; dd < days && left > 0; ++dd) {
        const int d = (dd + c + static_cast<int>(j)) % days;
        if (onDay[d] >= perDay || teacherDay[t * days + d] >= teacherMax) continue;
        for (int q = 0; q < periods; ++q) {
          if (classBusy[cell(c, s, d, q)] || teacherBusy[cell(t, s, d, q)] ||
              unavailable.count(lesson.teacherId.value() + "|" + std::to_string(d) + "|" +
                                cls->shiftId + "|" + std::to_string(q))) {
            continue;
          }
          classBusy[cell(c, s, d, q)] = teacherBusy[cell(t, s, d, q)] = 1;
          ++teacherDay[t * days + d];
          ++onDay[d];
          --left;
          Placement p{lesson.id, d, q, 1, placements.size() % 10 == 5, std::nullopt};
          if (room) {
            int& used = roomUse[{room->id, s, d, q}];
            const bool inRoom = roomLeft > 0 && used < room->capacity;
            if (inRoom) {
              ++used;
              --roomLeft;
            }
            p.inRoom = inRoom;
          }
          placements.push_back(std::move(p));
          break;
        }
      }
    }
  }
  timetable.placements = placements;
  std::vector<UnplacedLesson> unplaced;
  for (const MissingBlock& m : missingBlocks(doc, placements)) {
    unplaced.push_back(
        {m.lessonId, m.blockLength, "Não há tempo livre comum à turma e ao professor."});
  }
  timetable.unplaced = unplaced;
  timetable.generatedAt = "2026-03-02T08:00:00.000Z";
  timetable.engine = "cpsat";
  timetable.seconds = 12.5;
  return timetable;
}

}  // namespace

SchoolDocument generatedSchool(const ClassCounts& counts, bool dataFaults) {
  RandomIdGenerator ids({1, 2, 3, 4, 5, 6, 7, 8});
  SchoolDocument doc = wizardSchool(counts, ids);
  assignTeachers(doc, dataFaults, ids);
  Timetable timetable = greedyTimetable(doc);
  timetable.dataSignature = computeDataSignature(doc);
  doc.timetable = std::move(timetable);
  return doc;
}

// 90 classes: 3 a grade in the first cycle, 14 in grades 7 to 9 and 10 (4 + 4 + 2 sections) in
// grades 10 to 12.
SchoolDocument largeSchool() {
  ClassCounts counts{};
  for (int grade = 1; grade <= 12; ++grade) {
    counts[grade - 1] = grade <= 6   ? std::array<int, 3>{3, 0, 0}
                        : grade <= 9 ? std::array<int, 3>{14, 0, 0}
                                     : std::array<int, 3>{4, 4, 2};
  }
  return generatedSchool(counts, true);
}

// Four classes, two a shift: grades 7 and 11 in the morning, 8 and 10 in the afternoon. Without
// the timetable: the tests that read it have the engine make one.
SchoolDocument smallSchool() {
  ClassCounts counts{};
  counts[6] = counts[7] = counts[9] = counts[10] = {1, 0, 0};
  SchoolDocument doc = generatedSchool(counts, false);
  doc.timetable.reset();
  return doc;
}

std::vector<Placement> scatteredPlacements(const SchoolDocument& doc, unsigned seed) {
  std::mt19937 rng(seed);
  std::vector<Placement> out = doc.timetable->placements.get();
  for (auto& p : out) {
    p.day = std::uniform_int_distribution<int>(0, kSchoolDays - 1)(rng);
    p.period = std::uniform_int_distribution<int>(0, kSchoolPeriods - p.length)(rng);
  }
  return out;
}

}  // namespace calvara::bench
