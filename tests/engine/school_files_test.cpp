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

namespace fs = std::filesystem;

// The engine on school files, its results taken in and judged by the core's own checker: the
// small generated school committed with the tests, and the bench schools where they are present.
TEST(SchoolFilesTest, ResultsPassTheCoreCheckerWithTheProvenRemainder) {
  const fs::path fixtures = fs::path(CALVARA_SOURCE_DIR) / "tests" / "fixtures";
  const fs::path bench = CALVARA_BENCH_DIR;
  const struct {
    fs::path file;
    int unplacedPeriods;
  } cases[] = {{fixtures / "small-school.horario", 0},
               {bench / "mz-small.horario", 1},
               {bench / "fet-spain-primaria.horario", 4},
               {bench / "fet-argentina-isj.horario", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file.string());
    if (!fs::exists(c.file)) {
      ASSERT_NE(c.file.parent_path(), fixtures);
      continue;  // a bench school on a machine without them
    }
    std::ifstream in(c.file, std::ios::binary);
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
    EXPECT_TRUE(findings.empty()) << findings.front().message;
    PlacedCount count = placedCount(*doc, timetable.placements);
    EXPECT_EQ(count.total - count.placed, c.unplacedPeriods);
    EXPECT_EQ(result.stats->minimumUnplacedProven, true);
    EXPECT_EQ(result.stats->classGaps, 0);
  }
}

}  // namespace
}  // namespace calvara
