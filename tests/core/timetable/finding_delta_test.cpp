/*
 * Compares FindingDelta, which answers from the changed blocks alone, with a full check of the
 * timetable before and after an edit. RandomSchool produces a document and a crowded list of
 * placements from a seed; the list is resolved once, and several edits are then asked of the same
 * delta object. For each edit the first new message, or its absence, must be the same both ways.
 */
#include "core/timetable/finding_delta.h"

#include <gtest/gtest.h>

#include <random>

#include "core/timetable/editing.h"

namespace calvara {
namespace {

// Small schools full of awkward data (names shared by classes, teachers, days and rooms, missing
// records, a shift without periods, a repeated lesson id) and crowded timetables, so that clashes,
// daily maximums, rooms over capacity and totals all move when a block moves.
class RandomSchool {
 public:
  // The generator's state depends only on the seed, so the seed in a failure message rebuilds the
  // same school with the same standard library.
  explicit RandomSchool(unsigned seed) : rng_(seed) {}

  // Gives 0 to n - 1, as the distribution includes both ends; n must be at least 1.
  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
  bool chance(int percent) { return pick(100) < percent; }

  // Each choice consumes random numbers in sequence, so adding, removing or reordering a draw
  // changes what every later one yields and turns each seed into another school.
  SchoolDocument document() {
    SchoolDocument doc;
    const char* dayNames[] = {"Segunda-feira", "Terça-feira", "Quarta-feira",
                              "Quinta-feira",  "Sexta-feira", "Sábado"};
    std::vector<Day> days;
    for (int d = 0; d < 6; ++d) {
      // The first day is taught in every school, so none is left without a teaching day; the
      // others are taught three times in four.
      days.push_back({chance(10) ? "Dia" : dayNames[d], d == 0 || chance(75)});
    }
    doc.days = days;
    // The start of s2 is not a time of day, which is what leaves that shift without periods.
    doc.shifts = {{"s0", "Manhã", "07:00", 45, 5, 4 + pick(3), 2, 25},
                  {"s1", chance(20) ? "Manhã" : "Tarde", "13:00", 45, 5, 3 + pick(3), 2, 5},
                  {"s2", "Noite", "nunca", 45, 5, 4, 0, 0}};
    doc.rooms = {{"r0", "Laboratório", 1 + pick(2)},
                 {"r1", chance(30) ? "Laboratório" : "Campo", 1 + pick(2)}};
    // The third id has no room in the document, so a subject can point at a missing record.
    const char* roomIds[] = {"r0", "r1", "sem-sala"};
    std::vector<Subject> subjects;
    for (int j = 0; j < 4; ++j) {
      Subject s;
      s.id = "sub" + std::to_string(j);
      s.name = chance(15) ? "Matemática" : "Disciplina " + std::to_string(j);
      // The room and its hours are drawn independently, so a subject may have hours for a room it
      // lacks, or a room with 0 hours.
      if (chance(60)) s.roomId = roomIds[pick(3)];
      if (chance(40)) s.roomHours = pick(3);
      if (chance(50)) s.maxPerDay = 1 + pick(2);
      subjects.push_back(s);
    }
    doc.subjects = subjects;
    std::vector<SchoolClass> classes;
    for (int c = 0; c < 4; ++c) {
      SchoolClass cls;
      cls.id = "c" + std::to_string(c);
      cls.name = chance(20) ? "7.ª A" : "7.ª " + std::to_string(c);
      cls.grade = 7;
      cls.shiftId = chance(10) ? "sem-turno" : "s" + std::to_string(pick(3));
      classes.push_back(cls);
    }
    doc.classes = classes;
    std::vector<Teacher> teachers;
    for (int t = 0; t < 3; ++t) {
      Teacher teacher;
      teacher.id = "t" + std::to_string(t);
      teacher.name = chance(20) ? "Ana" : "Professor " + std::to_string(t);
      if (chance(50)) teacher.maxPerDay = 1 + pick(3);
      // Gives 0 to 4 entries of the form day|shift|period; the same entry can come twice.
      for (int k = pick(5); k > 0; --k) {
        teacher.unavailable.push_back(std::to_string(pick(6)) + "|s" + std::to_string(pick(2)) +
                                      "|" + std::to_string(pick(6)));
      }
      teachers.push_back(teacher);
    }
    doc.teachers = teachers;
    std::vector<Lesson> lessons;
    for (int l = 0; l < 8; ++l) {
      Lesson lesson;
      // Only the eighth lesson can repeat an id, and then it takes l0, so a lookup by l0 has two
      // candidates.
      lesson.id = l == 7 && chance(30) ? "l0" : "l" + std::to_string(l);
      lesson.classId = chance(5) ? "sem-turma" : "c" + std::to_string(pick(4));
      lesson.subjectId = chance(5) ? "sem-disciplina" : "sub" + std::to_string(pick(4));
      // No teacher at all and a teacher id without a record are separate cases, and both occur.
      if (!chance(15))
        lesson.teacherId = chance(5) ? "sem-professor" : "t" + std::to_string(pick(3));
      lesson.hoursOverride = pick(5);
      lessons.push_back(lesson);
    }
    doc.lessons = lessons;
    doc.rules.maxPerDayDefault = 1 + pick(2);
    doc.rules.teacherMaxPerDay = 2 + pick(3);
    doc.rules.maxGapConsecutive = chance(50) ? 10 : 30;
    return doc;
  }

  // Seven draws in ten favour the first two days and the first three periods, which is what makes
  // blocks collide. The rare values are out of bounds on purpose: day 7 when days end at 5, period
  // -1, a lesson that does not exist. inRoom stays unset in 60 of 100 blocks.
  Placement placement() {
    Placement p;
    p.lessonId = chance(5) ? "sem-aula" : "l" + std::to_string(pick(7));
    p.day = chance(5) ? 7 : chance(70) ? pick(2) : pick(6);
    p.period = chance(5) ? -1 : chance(70) ? pick(3) : pick(6);
    p.length = chance(5) ? 3 : 1 + pick(2);
    if (chance(40)) p.inRoom = chance(50);
    return p;
  }

  // Another place for a block, or now and then another block altogether.
  Placement moved(Placement p) {
    // Otherwise lesson, length and room are kept, and the draw may hit the old place again, so an
    // edit that changes nothing is covered too.
    if (chance(15)) return placement();
    p.day = chance(70) ? pick(2) : pick(6);
    p.period = chance(70) ? pick(3) : pick(6);
    return p;
  }

 private:
  std::mt19937 rng_;
};

// The slow reference answer: both lists are checked whole and the findings already present are
// cancelled. Only the first new message counts, so FindingDelta has to agree on the order of
// findings as well.
std::optional<std::string> fullCheck(const SchoolDocument& doc, std::span<const Placement> current,
                                     std::span<const Placement> candidate) {
  auto added = newFindings(checkTimetable(doc, current), checkTimetable(doc, candidate));
  if (added.empty()) return std::nullopt;
  return added.front().message;
}

TEST(FindingDelta, GivesTheFirstNewFindingOfTheFullCheck) {
  int refused = 0, accepted = 0;
  for (unsigned seed = 1; seed <= 500; ++seed) {
    RandomSchool random(seed);
    const SchoolDocument doc = random.document();
    std::vector<Placement> current;
    // Between 4 and 27 blocks, so the list is never empty and pick can choose an index from it.
    for (int k = 4 + random.pick(24); k > 0; --k) current.push_back(random.placement());
    const TimetableChecker checker(doc);
    const auto resolved = checker.resolve(current);
    // Built once for six edits: each starts again from the current list, so an answer that left
    // traces in the delta would spoil the next one.
    const FindingDelta delta(checker, resolved);

    // Several edits of the same list, as the drag verdicts ask them: one block moved, two
    // (a swap), a block added, a block moved and one added.
    for (int edit = 0; edit < 6; ++edit) {
      std::vector<Placement> candidate = current;
      std::vector<FindingDelta::Change> changes;
      const int kind = random.pick(4);
      auto move = [&](size_t index) {
        candidate[index] = random.moved(candidate[index]);
        changes.push_back({index, checker.resolve(candidate[index])});
      };
      auto add = [&] {
        candidate.push_back(random.placement());
        // An index at or past the end of the current list marks an added block: with 10 blocks,
        // two additions are numbered 10 and 11.
        changes.push_back({candidate.size() - 1, checker.resolve(candidate.back())});
      };
      const size_t first = static_cast<size_t>(random.pick(static_cast<int>(current.size())));
      if (kind == 0 || kind == 1 || kind == 3) move(first);
      if (kind == 1) {
        size_t second = static_cast<size_t>(random.pick(static_cast<int>(current.size())));
        // An index may appear only once among the changes, so a second pick of the same block
        // leaves a single move.
        if (second != first) move(second);
      }
      if (kind == 2 || kind == 3) add();
      if (kind == 2 && random.chance(30)) add();

      const auto expected = fullCheck(doc, current, candidate);
      ASSERT_EQ(delta.firstNewFinding(changes), expected) << "seed " << seed << ", edit " << edit;
      (expected ? refused : accepted)++;
    }
  }
  // The schools are crowded enough that both verdicts come often.
  EXPECT_GT(refused, 300);
  EXPECT_GT(accepted, 300);
}

}  // namespace
}  // namespace calvara
