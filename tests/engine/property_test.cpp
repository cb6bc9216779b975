#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>

#include "core/engine_contract/engine_result.h"
#include "core/model/derived.h"
#include "core/timetable/moves.h"
#include "core/timetable/problem.h"
#include "core/timetable/run_intake.h"
#include "engine/solver.h"
#include "gap_count.h"
#include "random_document.h"

namespace calvara {
namespace {

int unplacedPeriods(const EngineResult& r) {
  int n = 0;
  for (const auto& u : r.unplaced) n += u.length;
  return n;
}

// Every result on a random school goes through the window's intake and the core's independent
// checker as a run's result does: it is accepted with no finding, accounts for every period of
// every lesson (placed or reported with a reason), and says "error" only for fixed periods that
// cannot all be kept. Its teacher gaps, counted from its placements, are never below the least
// it claims to have proven, nor are those of a run with another seed that places as much.
TEST(SolverPropertyTest, RandomSchoolsGiveResultsTheCoreAccepts) {
  int bounded = 0;
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE("replay with randomDocument(" + std::to_string(seed) + ")");
    const SchoolDocument doc = test::randomDocument(seed);
    engine::SolveOptions options;
    options.workers = 2;
    options.secondsOverride = 0.4;
    EngineProblem problem = buildProblem(doc);
    const EngineResult r = engine::solve(problem, options);
    if (r.status == "error") {
      ASSERT_EQ(r.issues.size(), 1u);
      EXPECT_NE(r.issues[0].message.find("tempo fixo"), std::string::npos) << r.issues[0].message;
      continue;
    }
    const RunIntake intake = intakeRunResult(doc, writeEngineResult(r));
    ASSERT_TRUE(intake.timetable) << intake.notice.message;
    EXPECT_TRUE(intake.findings.empty()) << intake.findings.front().message;
    EXPECT_TRUE(intake.accepted()) << intake.notice.message;

    std::map<std::string, int> periods;
    for (const Placement& p : intake.timetable->placements) periods[p.lessonId] += p.length;
    for (const UnplacedLesson& u : intake.timetable->unplaced) {
      periods[u.lessonId] += u.length;
      EXPECT_FALSE(u.message.empty());
    }
    for (const Lesson& lesson : doc.lessons) {
      EXPECT_EQ(periods[lesson.id], lessonHours(doc, lesson)) << lesson.id;
    }
    EXPECT_EQ(r.status == "complete", r.unplaced.empty());

    const int gaps = test::teacherGapsOf(problem, r);
    const int least = r.stats->teacherGapsLowerBound.value_or(0);
    EXPECT_EQ(r.stats->teacherGaps, gaps);
    EXPECT_GE(gaps, least);
    if (r.stats->teacherGapsProven.value_or(false)) {
      EXPECT_EQ(gaps, least);
    }
    if (least == 0) continue;
    ++bounded;
    problem.settings.seed = static_cast<int>(seed) + 1000;
    const EngineResult other = engine::solve(problem, options);
    if (other.status != "error" && unplacedPeriods(other) <= unplacedPeriods(r) &&
        other.stats->classGaps <= r.stats->classGaps) {
      EXPECT_GE(test::teacherGapsOf(problem, other), least);
    }
  }
  EXPECT_GT(bounded, 0);  // the random schools do include ones whose least gaps are proven
}

// One change of the kind a school makes in the middle of a year: a teacher away on a day, a
// lesson one period longer or shorter, a lesson given to another teacher, a day no longer
// taught, a lesson dropped.
void changeAtRandom(SchoolDocument& doc, std::mt19937& rng) {
  auto pick = [&](size_t n) { return static_cast<int>(rng() % n); };
  std::vector<Lesson>& lessons = doc.lessons.edit();
  Lesson& lesson = lessons[pick(lessons.size())];
  switch (pick(5)) {
    case 0: {
      Teacher& t = doc.teachers.edit()[pick(doc.teachers.size())];
      const int day = activeDays(doc)[pick(activeDays(doc).size())];
      for (const Shift& s : doc.shifts)
        for (int q = 0; q < s.periods; ++q)
          t.unavailable.push_back(std::to_string(day) + "|" + s.id + "|" + std::to_string(q));
      break;
    }
    case 1:
      lesson.hoursOverride = std::max(1, lessonHours(doc, lesson) + (pick(2) ? 1 : -1));
      break;
    case 2:
      lesson.teacherId = doc.teachers[pick(doc.teachers.size())].id;
      break;
    case 3:
      if (activeDays(doc).size() > 3) {
        doc.days.edit()[activeDays(doc)[pick(activeDays(doc).size())]].active = false;
        break;
      }
      [[fallthrough]];
    default:
      lessons.erase(lessons.begin() + pick(lessons.size()));
  }
}

// A random school solved, changed at random and solved again twice: afresh, and with its
// timetable as the reference. The core takes the adjusted result in with no finding; it is
// complete whenever the fresh one is, never moves fewer periods than the least it claims
// (counted from the placements in the document's days), and over all the schools it moves
// less than half of what the fresh solves do.
TEST(SolverPropertyTest, RandomChangesMoveNoFewerThanTheLeast) {
  engine::SolveOptions options;
  options.workers = 2;
  options.secondsOverride = 0.3;
  int movedFresh = 0, movedAdjusted = 0;
  for (uint32_t seed = 1; seed <= 16; ++seed) {
    SCOPED_TRACE("replay with randomDocument(" + std::to_string(seed) + ")");
    SchoolDocument doc = test::randomDocument(seed);
    const EngineResult first = engine::solve(buildProblem(doc), options);
    if (first.status == "error") continue;
    RunIntake taken = intakeRunResult(doc, writeEngineResult(first));
    ASSERT_TRUE(taken.accepted()) << taken.notice.message;
    doc.timetable = std::move(taken.timetable);
    std::mt19937 rng(seed);
    changeAtRandom(doc, rng);
    const EngineResult fresh = engine::solve(buildProblem(doc), options);
    const EngineResult adjusted = engine::solve(buildProblem(doc, {.fewestMoves = true}), options);
    if (fresh.status == "error" || adjusted.status == "error") {
      EXPECT_EQ(fresh.status, adjusted.status);  // fixed periods that cannot all be kept
      continue;
    }
    const RunIntake a = intakeRunResult(doc, writeEngineResult(adjusted));
    ASSERT_TRUE(a.accepted()) << a.notice.message
                              << (a.findings.empty() ? "" : a.findings.front().message);
    if (fresh.status == "complete") {
      EXPECT_EQ(adjusted.status, "complete");
    }
    const int moved = movedPeriods(
        timetableMoves(doc.timetable->placements.get(), a.timetable->placements.get()));
    EXPECT_EQ(adjusted.stats->moved, moved);
    EXPECT_GE(moved, adjusted.stats->movesLowerBound.value_or(-1));
    if (adjusted.stats->movesProven.value_or(false)) {
      EXPECT_EQ(moved, adjusted.stats->movesLowerBound);
    }
    const RunIntake f = intakeRunResult(doc, writeEngineResult(fresh));
    ASSERT_TRUE(f.timetable);
    movedAdjusted += moved;
    movedFresh += movedPeriods(
        timetableMoves(doc.timetable->placements.get(), f.timetable->placements.get()));
  }
  EXPECT_LT(2 * movedAdjusted, movedFresh);
}

}  // namespace
}  // namespace calvara
