#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/timetable/engine_result.h"
#include "random_school.h"

namespace calvara {
namespace {

namespace fs = std::filesystem;

struct SolverRun {
  EngineResult result;
  double seconds = 0;
  bool leftTemporary = false;
};

// Runs the built calvara-solver on a problem text; the stop file is created first when asked.
SolverRun runSolver(const std::string& problem, bool stopFirst, const std::string& name) {
  fs::path dir = fs::temp_directory_path() / ("calvara_engine_test_" + name);
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::ofstream(dir / "p.json") << problem;
  if (stopFirst) std::ofstream(dir / "stop") << "parar";
  std::string cmd = std::string(CALVARA_BINARY_DIR) + "/calvara-solver --input " +
                    (dir / "p.json").string() + " --output " + (dir / "r.json").string() +
                    " --stop-file " + (dir / "stop").string() + " 2>" + (dir / "err").string();
  auto t0 = std::chrono::steady_clock::now();
  int rc = std::system(cmd.c_str());
  (void)rc;
  SolverRun run;
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  std::stringstream text;
  text << std::ifstream(dir / "r.json").rdbuf();
  auto r = readEngineResult(text.str());
  EXPECT_TRUE(r.ok()) << text.str();
  if (r.ok()) run.result = r.value();
  run.leftTemporary = fs::exists(dir / "r.json.tmp");
  fs::remove_all(dir);
  return run;
}

std::string largeProblem(int timeLimit) {
  test::TinySchool s = test::randomSchool(11, 30);
  s.setting("timeLimit", timeLimit);
  return s.text();
}

TEST(SolverProcessTest, StopFileEndsTheRunWithTheBestTimetable) {
  SolverRun run = runSolver(largeProblem(60), /*stopFirst=*/true, "stop");
  EXPECT_LT(run.seconds, 2.0 + 1.0);  // 2 s promised, plus start-up under sanitizers
  ASSERT_TRUE(run.result.stats.has_value());
  EXPECT_EQ(run.result.stats->stoppedByUser, true);
  EXPECT_NE(run.result.status, "error");
  EXPECT_FALSE(run.leftTemporary);
}

TEST(SolverProcessTest, TimeLimitIsHonoured) {
  SolverRun run = runSolver(largeProblem(1), /*stopFirst=*/false, "limit");
  EXPECT_LT(run.seconds, 1.0 + 1.0);
  ASSERT_TRUE(run.result.stats.has_value());
  EXPECT_EQ(run.result.stats->stoppedByUser, false);
  EXPECT_LE(*run.result.stats->seconds, 1.0);
}

TEST(SolverProcessTest, UnreadableProblemGivesErrorResult) {
  SolverRun run = runSolver("{\"days\":", /*stopFirst=*/false, "bad");
  EXPECT_EQ(run.result.status, "error");
  ASSERT_EQ(run.result.issues.size(), 1u);
  EXPECT_EQ(run.result.issues[0].message, "O ficheiro do problema não é JSON válido.");
}

}  // namespace
}  // namespace calvara
