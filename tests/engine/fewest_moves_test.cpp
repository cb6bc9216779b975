// The engine with a reference timetable: small schools whose least number of moved periods is
// known by hand.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>

#include "engine/solver.h"
#include "engine/validate.h"
#include "tiny_school.h"

namespace calvara {
namespace {

using test::Json;
using test::TinySchool;

// The reference's periods that the result does not hold, counted from the placements alone.
int movedOf(const EngineProblem& p, const EngineResult& r) {
  std::set<std::tuple<std::string, int, int>> held, reference;
  for (const auto& pl : r.placements)
    for (int k = 0; k < pl.length; ++k) held.insert({pl.lesson, pl.day, pl.period + k});
  for (const auto& f : *p.reference) reference.insert({f.lesson, f.day, f.period});
  int n = 0;
  for (const auto& x : reference) n += !held.count(x);
  return n;
}

// One class of 5 days of 6 periods; lessons k = 0 … count − 1 of 6 periods each ("L0" with
// teacher "T0", …), the reference holding lesson k where (day + period) % 5 == k.
TinySchool rotation(int count) {
  TinySchool s(5, 6, 2);
  s.cls("A");
  for (int k = 0; k < count; ++k) {
    const std::string n = std::to_string(k);
    s.subject("S" + n).lesson("L" + n, "A", "S" + n, "T" + n, 6);
  }
  for (int d = 0; d < 5; ++d)
    for (int p = 0; p < 6; ++p)
      if ((d + p) % 5 < count) s.reference("L" + std::to_string((d + p) % 5), d, p);
  return s;
}

struct Case {
  const char* name;
  TinySchool school;
  int moved;
  int bound;  // the counting bound, which the exact phase reaches
};

std::vector<Case> cases() {
  std::vector<Case> out;
  {
    TinySchool s = rotation(5);
    for (int k = 0; k < 5; ++k) s.teacher("T" + std::to_string(k));
    out.push_back({"UnchangedDataMoveNothing", s, 0, 0});
  }
  {
    // L0 leaves Monday's first period; the class has free periods, so nothing else moves.
    TinySchool s = rotation(2);
    s.teacher("T0", Json::array({{0, "M", 0}})).teacher("T1");
    out.push_back({"TeacherAwayWithFreePeriodsMovesOne", s, 1, 1});
  }
  {
    // A full week: L0 takes another lesson's period, which takes the one L0 left.
    TinySchool s = rotation(5);
    s.teacher("T0", Json::array({{0, "M", 0}}));
    for (int k = 1; k < 5; ++k) s.teacher("T" + std::to_string(k));
    out.push_back({"TeacherAwayInAFullWeekMovesTwo", s, 2, 2});
  }
  {
    // Periods of a lesson gone and on a day no longer taught move whatever happens.
    TinySchool s = rotation(2);
    s.teacher("T0").teacher("T1");
    s.reference("gone", 1, 1).reference("gone", 2, 1).reference("L0", -1, 3);
    out.push_back({"LostPeriodsAreMoved", s, 3, 3});
  }
  {
    // A lesson shortened by two periods loses two.
    TinySchool s = rotation(2);
    s.teacher("T0").teacher("T1");
    s.json()["lessons"][0]["hours"] = 4;
    out.push_back({"ShortenedLessonMovesItsExcess", s, 2, 2});
  }
  return out;
}

TEST(FewestMovesTest, SmallSchoolsMoveTheirKnownLeast) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.name);
    engine::SolveOptions options;
    options.workers = 2;
    options.secondsOverride = 0.5;
    const EngineProblem problem = c.school.problem();
    const EngineResult r = engine::solve(problem, options);
    ASSERT_EQ(r.status, "complete");
    EXPECT_TRUE(engine::validateResult(problem, r).empty());
    EXPECT_EQ(movedOf(problem, r), c.moved);
    EXPECT_EQ(r.stats->moved, c.moved);
    EXPECT_EQ(r.stats->movesLowerBound, c.bound);
    EXPECT_EQ(r.stats->movesProven, true);
  }
}

}  // namespace
}  // namespace calvara
