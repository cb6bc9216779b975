#include "engine/exact_phase.h"

#include <gtest/gtest.h>

#include "engine/solver.h"
#include "gap_count.h"
#include "tiny_school.h"

namespace calvara {
namespace {

using test::Json;
using test::teacherGapsOf;
using test::TinySchool;

// One period of a teacher's day kept free: the days of the week, period 1 of each.
Json busyInTheMiddle(int days) {
  Json out = Json::array();
  for (int d = 0; d < days; ++d) out.push_back({d, "M", 1});
  return out;
}

// Schools whose least teacher gaps are known by hand; the engine reaches them and proves them.
TEST(ExactPhaseTest, TeacherGapsReachTheirKnownLeastAndAreProven) {
  const struct {
    const char* name;
    TinySchool school;
    int gaps;
  } cases[] = {
      // Two teachers sharing two classes: every lesson can follow another.
      {"none needed",
       TinySchool(2, 3, -1)
           .subject("Mat")
           .subject("Port")
           .cls("A")
           .cls("B")
           .teacher("T")
           .teacher("U")
           .lesson("a1", "A", "Mat", "T", 3)
           .lesson("a2", "A", "Port", "U", 3)
           .lesson("b1", "B", "Mat", "U", 3)
           .lesson("b2", "B", "Port", "T", 3),
       0},
      // T teaches 2 of a 3-period day but not its middle period, which another lesson fills
      // (a class gap would weigh more).
      {"one forced",
       TinySchool(1, 3, -1)
           .subject("Mat")
           .subject("Port")
           .cls("A")
           .teacher("T", busyInTheMiddle(1))
           .teacher("U")
           .lesson("a1", "A", "Mat", "T", 2)
           .lesson("a2", "A", "Port", "U", 1),
       1},
      // The same on two days: at most 2 a day, so T comes on both.
      {"two forced",
       TinySchool(2, 3, -1)
           .subject("Mat")
           .subject("Port")
           .cls("A")
           .teacher("T", busyInTheMiddle(2))
           .teacher("U")
           .lesson("a1", "A", "Mat", "T", 4)
           .lesson("a2", "A", "Port", "U", 2),
       2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const EngineProblem problem = c.school.problem();
    engine::SolveOptions options;
    options.workers = 2;
    const EngineResult r = engine::solve(problem, options);
    ASSERT_EQ(r.status, "complete");
    EXPECT_EQ(r.stats->classGaps, 0);
    EXPECT_EQ(teacherGapsOf(problem, r), c.gaps);
    EXPECT_EQ(r.stats->teacherGaps, c.gaps);
    EXPECT_EQ(r.stats->teacherGapsLowerBound, c.gaps);
    EXPECT_EQ(r.stats->teacherGapsProven, true);
  }
}

// One class whose double and two singles cannot all be held (the singles' teachers are free
// only where the double would go), which no counting bound sees: only the exact phase proves it.
TinySchool doubleBetweenSingles() {
  Json doubleFree = Json::array(), firstFree = Json::array(), secondFree = Json::array();
  for (int q = 0; q < 6; ++q) {
    if (q != 0 && q != 1 && q != 3 && q != 4) doubleFree.push_back({0, "M", q});
    if (q != 1) firstFree.push_back({0, "M", q});
    if (q != 3) secondFree.push_back({0, "M", q});
  }
  return TinySchool(1, 6, -1)
      .subject("EF", true)
      .subject("Port")
      .subject("Mat")
      .cls("A")
      .teacher("D", doubleFree)
      .teacher("P", firstFree)
      .teacher("M", secondFree)
      .lesson("d", "A", "EF", "D", 2)
      .lesson("p", "A", "Port", "P", 1)
      .lesson("m", "A", "Mat", "M", 1);
}

// Within its memory budget, or past it: the timetable found is kept either way, and only the
// phase that had the memory proves the least, which the reason then says.
TEST(ExactPhaseTest, TinyMemoryBudgetKeepsTheTimetableFound) {
  const struct {
    const char* name;
    std::size_t budget;
    bool proven;
  } cases[] = {{"the usual budget", std::size_t{1} << 30, true}, {"a tiny budget", 256, false}};
  const std::string provenText = "está provado que nenhum horário com estes dados coloca mais";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine::SolveOptions options;
    options.workers = 2;
    options.secondsOverride = 1;
    options.exactMemoryBytes = c.budget;
    const EngineResult r = engine::solve(doubleBetweenSingles().problem(), options);
    EXPECT_EQ(r.status, "partial");
    int unplaced = 0;
    for (const auto& u : r.unplaced) unplaced += u.length;
    EXPECT_EQ(unplaced, 1);
    EXPECT_EQ(r.placements.size(), 2u);
    EXPECT_EQ(r.stats->minimumUnplacedProven, c.proven);
    ASSERT_EQ(r.unplaced.size(), 1u);
    EXPECT_EQ(r.unplaced[0].message.find(provenText) != std::string::npos, c.proven)
        << r.unplaced[0].message;
    EXPECT_LE(*r.stats->seconds, 1.0);
  }
}

}  // namespace
}  // namespace calvara
