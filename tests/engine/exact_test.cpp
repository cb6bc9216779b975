#include "engine/exact.h"

#include <gtest/gtest.h>

#include "core/engine_contract/bounds.h"
#include "engine/solver.h"
#include "engine/state.h"
#include "random_school.h"
#include "tiny_school.h"

namespace calvara {
namespace {

using test::Json;
using test::TinySchool;

// Places the found blocks one by one; every one must fit under the hard rules.
int placeAll(const engine::Model& m, const std::vector<int>& positions) {
  engine::State s(m);
  for (size_t b = 0; b < positions.size(); ++b) {
    if (positions[b] < 0) continue;
    EXPECT_TRUE(s.canPlace(static_cast<int>(b), positions[b], false)) << "block " << b;
    if (!s.canPlace(static_cast<int>(b), positions[b], false)) return -1;
    s.place(static_cast<int>(b), positions[b], false);
  }
  return s.parts().unplacedPeriods;
}

TEST(ExactTest, ProvesTheLeastUnplacedAndFindsATimetableWithIt) {
  Json twoDays = Json::array();
  for (int d : {2, 3, 4})
    for (int p = 0; p < 6; ++p) twoDays.push_back({d, "M", p});
  const struct {
    const char* name;
    TinySchool school;
    int least;
  } cases[] = {
      {"teacher on two days",
       TinySchool().subject("Mat").cls("A").teacher("T", twoDays).lesson("a", "A", "Mat", "T", 6),
       2},
      {"weekly maximum",
       TinySchool()
           .subject("Mat")
           .subject("Port")
           .cls("A")
           .cls("B")
           .teacher("T", Json::array(), 8)
           .lesson("a", "A", "Mat", "T", 5)
           .lesson("b", "B", "Port", "T", 5),
       2},
      {"class beyond its shift",
       TinySchool(5, 3, -1)
           .subject("Mat")
           .subject("Port")
           .cls("A")
           .teacher("T1")
           .teacher("T2")
           .lesson("a", "A", "Mat", "T1", 10)
           .lesson("b", "A", "Port", "T2", 6),
       1},
      {"doubles beyond the daily maximum",
       TinySchool()
           .subject("EF", true, nullptr, 3)
           .cls("A")
           .teacher("T")
           .lesson("a", "A", "EF", "T", 15),
       4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto m = engine::buildModel(c.school.problem());
    ASSERT_TRUE(m.ok()) << m.error();
    EXPECT_EQ(engine::exactAtMostUnplaced(*m, c.least - 1, 20, nullptr).answer,
              engine::ExactAnswer::kNone);
    auto found = engine::exactAtMostUnplaced(*m, c.least, 20, nullptr);
    ASSERT_EQ(found.answer, engine::ExactAnswer::kFound);
    EXPECT_EQ(placeAll(*m, found.positions), c.least);
  }
}

TEST(ExactTest, FoundTimetablesOfRandomSchoolsKeepTheHardRules) {
  for (uint32_t seed = 1; seed <= 15; ++seed) {
    SCOPED_TRACE("replay with randomSchool(" + std::to_string(seed) + ")");
    auto m = engine::buildModel(test::randomSchool(seed).problem());
    if (!m.ok()) continue;
    // Fixed entries that clash among themselves make the run an error before any search.
    engine::State fixedOnly(*m);
    bool clash = false;
    for (int b = 0; b < static_cast<int>(m->blocks.size()); ++b) {
      int slot = m->blocks[b].fixedSlot;
      if (slot < 0) continue;
      if (!fixedOnly.canPlace(b, slot, false))
        clash = true;
      else
        fixedOnly.place(b, slot, false);
    }
    if (clash) continue;
    int total = 0;
    for (const auto& b : m->blocks) total += b.length;
    auto found = engine::exactAtMostUnplaced(*m, total, 10, nullptr);
    ASSERT_EQ(found.answer, engine::ExactAnswer::kFound);
    EXPECT_GE(placeAll(*m, found.positions), 0);
  }
}

// The bounds are proofs: no timetable leaves fewer periods out than they say must stay out.
TEST(BoundsTest, NoTimetableLeavesFewerOutThanTheBounds) {
  int checked = 0;
  for (uint32_t seed = 1; seed <= 30; ++seed) {
    SCOPED_TRACE("replay with randomSchool(" + std::to_string(seed) + ")");
    auto m = engine::buildModel(test::randomSchool(seed).problem());
    if (!m.ok()) continue;
    const engine::Bounds bounds = engine::computeBounds(*m);
    if (bounds.unplacedPeriods == 0) continue;
    // A second each: the easy ones decide, the hard ones are not this test's to wait for.
    const auto answer =
        engine::exactAtMostUnplaced(*m, bounds.unplacedPeriods - 1, 1, nullptr).answer;
    EXPECT_NE(answer, engine::ExactAnswer::kFound);
    checked += answer == engine::ExactAnswer::kNone;
  }
  EXPECT_GT(checked, 0);  // the random schools do include ones with a positive bound, proven
}

// A proof claimed by the engine must survive the exact search: no timetable with one period
// fewer left out may exist.
TEST(ExactTest, ClaimedMinimumHasNoBetterTimetable) {
  int checked = 0;
  for (uint32_t seed = 1; seed <= 8; ++seed) {
    SCOPED_TRACE("replay with randomSchool(" + std::to_string(seed) + ")");
    EngineProblem problem = test::randomSchool(seed).problem();
    engine::SolveOptions options;
    options.workers = 2;
    options.secondsOverride = 0.4;
    EngineResult r = engine::solve(problem, options);
    int unplaced = 0;
    for (const auto& u : r.unplaced) unplaced += u.length;
    if (r.status == "error" || unplaced == 0 || !r.stats->minimumUnplacedProven.value_or(false))
      continue;
    auto m = engine::buildModel(problem);
    ASSERT_TRUE(m.ok());
    EXPECT_NE(engine::exactAtMostUnplaced(*m, unplaced - 1, 10, nullptr).answer,
              engine::ExactAnswer::kFound);
    ++checked;
  }
  EXPECT_GT(checked, 0);  // the random schools do include ones with a proven remainder
}

}  // namespace
}  // namespace calvara
