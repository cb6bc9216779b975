/*
 * Runs the engine on school files from the bench directory and has the core check the outcome.
 * Each file is read, turned into a problem and solved; the result becomes a timetable that must
 * have no findings, no class gaps, and exactly the expected number of periods left out, proven
 * minimal.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/model/document_format.h"
#include "core/timetable/checker.h"
#include "core/timetable/intake.h"
#include "core/timetable/problem.h"
#include "engine/solver.h"

namespace calvara {
namespace {

// The engine on real schools, its results taken in and judged by the core's own checker.
TEST(BenchSchoolTest, ResultsPassTheCoreCheckerWithTheProvenRemainder) {
  const std::filesystem::path dir = CALVARA_BENCH_DIR;
  // One file stands for the whole set: without it the test is skipped, not failed.
  if (!std::filesystem::exists(dir / "mz-small.horario")) GTEST_SKIP() << "no " << dir;
  const struct {
    const char* name;
    int unplacedPeriods;
  } cases[] = {{"mz-small", 1}, {"fet-spain-primaria", 4}, {"fet-argentina-isj", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::ifstream in(dir / (std::string(c.name) + ".horario"), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    auto doc = readDocument(text.str());
    ASSERT_TRUE(doc.ok()) << doc.error();
    engine::SolveOptions options;
    options.workers = 2;
    options.secondsOverride = 3;
    EngineResult result = engine::solve(buildProblem(*doc), options);
    Timetable timetable = timetableFromResult(*doc, result);
    auto findings = checkTimetable(*doc, timetable.placements);
    // The message is evaluated only on failure, so front() is not called on an empty list.
    EXPECT_TRUE(findings.empty()) << findings.front().message;
    PlacedCount count = placedCount(*doc, timetable.placements);
    EXPECT_EQ(count.total - count.placed, c.unplacedPeriods);
    EXPECT_EQ(result.stats->minimumUnplacedProven, true);
    EXPECT_EQ(result.stats->classGaps, 0);
  }
}

}  // namespace
}  // namespace calvara
