#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>
#include <vector>

#include "core/engine_contract/engine_result.h"
#include "random_school.h"

namespace calvara {
namespace {

namespace fs = std::filesystem;

struct SolverRun {
  EngineResult result;
  double seconds = 0;
  bool leftTemporary = false;
  std::vector<std::string> progress;  // standard error, line by line
};

// Runs the built calvara-solver on a problem text; the stop file is created `stopAfter` seconds
// after the start (before it when 0, never when negative).
SolverRun runSolver(const std::string& problem, double stopAfter, const std::string& name) {
  fs::path dir = fs::temp_directory_path() / ("calvara_engine_test_" + name);
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::ofstream(dir / "p.json") << problem;
  if (stopAfter == 0) std::ofstream(dir / "stop") << "parar";
  std::thread stopper([&] {
    if (stopAfter <= 0) return;
    std::this_thread::sleep_for(std::chrono::duration<double>(stopAfter));
    std::ofstream(dir / "stop") << "parar";
  });
  std::string cmd = std::string(CALVARA_BINARY_DIR) + "/calvara-solver --input " +
                    (dir / "p.json").string() + " --output " + (dir / "r.json").string() +
                    " --stop-file " + (dir / "stop").string() + " 2>" + (dir / "err").string();
  auto t0 = std::chrono::steady_clock::now();
  int rc = std::system(cmd.c_str());
  (void)rc;
  stopper.join();
  SolverRun run;
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  std::stringstream text;
  text << std::ifstream(dir / "r.json").rdbuf();
  auto r = readEngineResult(text.str());
  EXPECT_TRUE(r.ok()) << text.str();
  if (r.ok()) run.result = r.value();
  run.leftTemporary = fs::exists(dir / "r.json.tmp");
  std::ifstream err(dir / "err");
  for (std::string line; std::getline(err, line);) run.progress.push_back(line);
  fs::remove_all(dir);
  return run;
}

std::string largeProblem(int timeLimit) {
  test::TinySchool s = test::randomSchool(11, 30);
  s.setting("timeLimit", timeLimit);
  return s.text();
}

TEST(SolverProcessTest, StopFileEndsTheRunWithTheBestTimetable) {
  const struct {
    const char* name;
    double stopAfter;
  } cases[] = {{"before", 0}, {"during", 1.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SolverRun run = runSolver(largeProblem(60), c.stopAfter, c.name);
    EXPECT_LT(run.seconds, c.stopAfter + 2.0 + 1.0);  // 2 s promised, plus start-up
    ASSERT_TRUE(run.result.stats.has_value());
    EXPECT_EQ(run.result.stats->stoppedByUser, true);
    EXPECT_NE(run.result.status, "error");
    EXPECT_FALSE(run.leftTemporary);
    ASSERT_FALSE(run.progress.empty());
    for (const auto& line : run.progress) {
      auto j = nlohmann::json::parse(line, nullptr, false);
      ASSERT_TRUE(j.is_object()) << line;
      EXPECT_TRUE(j.contains("phase") && j.contains("unplaced")) << line;
    }
  }
}

TEST(SolverProcessTest, TimeLimitIsHonoured) {
  SolverRun run = runSolver(largeProblem(1), -1, "limit");
  EXPECT_LT(run.seconds, 1.0 + 3.0);  // the limit, plus writing and start-up on a busy machine
  ASSERT_TRUE(run.result.stats.has_value());
  EXPECT_EQ(run.result.stats->stoppedByUser, false);
  EXPECT_LE(*run.result.stats->seconds, 1.0);
}

TEST(SolverProcessTest, UnreadableProblemGivesErrorResult) {
  SolverRun run = runSolver("{\"days\":", -1, "bad");
  EXPECT_EQ(run.result.status, "error");
  ASSERT_EQ(run.result.issues.size(), 1u);
  EXPECT_EQ(run.result.issues[0].message, "O ficheiro do problema não é JSON válido.");
}

}  // namespace
}  // namespace calvara
