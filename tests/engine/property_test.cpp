#include <gtest/gtest.h>

#include <map>

#include "engine/solver.h"
#include "engine/validate.h"
#include "random_school.h"

namespace calvara {
namespace {

// Every result of a random school keeps every hard rule, accounts for every period of every
// lesson, and says "error" only for fixed entries that cannot all be kept.
TEST(SolverPropertyTest, RandomSchoolsGiveValidHonestResults) {
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    test::TinySchool school = test::randomSchool(seed);
    EngineProblem problem = school.problem();
    engine::SolveOptions options;
    options.workers = 2;
    options.secondsOverride = 0.4;
    EngineResult r = engine::solve(problem, options);
    SCOPED_TRACE("replay with randomSchool(" + std::to_string(seed) + ")");
    if (r.status == "error") {
      ASSERT_EQ(r.issues.size(), 1u);
      EXPECT_NE(r.issues[0].message.find("tempo fixo"), std::string::npos) << r.issues[0].message;
      continue;
    }
    auto violations = engine::validateResult(problem, r);
    EXPECT_TRUE(violations.empty()) << violations.front().message;
    std::map<std::string, int> periods;
    for (const auto& p : r.placements) periods[p.lesson] += p.length;
    for (const auto& u : r.unplaced) {
      periods[u.lesson] += u.length;
      EXPECT_FALSE(u.message.empty());
    }
    for (const auto& l : problem.lessons) EXPECT_EQ(periods[l.id], l.hours) << l.id;
    EXPECT_EQ(r.status == "complete", r.unplaced.empty());
  }
}

}  // namespace
}  // namespace calvara
