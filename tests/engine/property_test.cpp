#include <gtest/gtest.h>

#include <map>
#include <string>

#include "core/engine_contract/engine_result.h"
#include "core/model/derived.h"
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

}  // namespace
}  // namespace calvara
