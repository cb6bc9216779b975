#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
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

struct How {
  std::string environment;          // put before the command, "NAME=value "
  bool progressReaderGone = false;  // standard error into a pipe that nobody reads
};

// Runs the built calvara-solver on a problem text; the stop file is created `stopAfter` seconds
// after the start (before it when 0, never when negative).
SolverRun runSolver(const std::string& problem, double stopAfter, const std::string& name,
                    const How& how = {}) {
  // The process id keeps test runs of several checkouts on one machine apart.
  fs::path dir =
      fs::temp_directory_path() / ("calvara_engine_test_" + name + "_" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::ofstream(dir / "p.json") << problem;
  if (stopAfter == 0) std::ofstream(dir / "stop") << "parar";
  std::thread stopper([&] {
    if (stopAfter <= 0) return;
    std::this_thread::sleep_for(std::chrono::duration<double>(stopAfter));
    std::ofstream(dir / "stop") << "parar";
  });
  std::string cmd = how.environment + std::string(CALVARA_BINARY_DIR) + "/calvara-solver --input " +
                    (dir / "p.json").string() + " --output " + (dir / "r.json").string() +
                    " --stop-file " + (dir / "stop").string();
  // `true` ends at once, so every progress line meets a closed pipe.
  cmd += how.progressReaderGone ? " 2>&1 >/dev/null | true" : " 2>" + (dir / "err").string();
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

// A school far larger than a megabyte of memory holds once read.
std::string schoolOfManyClasses() {
  test::TinySchool s;
  for (int k = 0; k < 5; ++k) s.subject("S" + std::to_string(k));
  for (int c = 0; c < 400; ++c) {
    const std::string n = std::to_string(c);
    s.cls("C" + n).teacher("P" + n);
    for (int k = 0; k < 5; ++k)
      s.lesson("L" + n + "_" + std::to_string(k), "C" + n, "S" + std::to_string(k), "P" + n, 4);
  }
  return s.text();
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
    bool timetable;  // a stop before the search placed anything leaves none to give
  } cases[] = {{"before", 0, false}, {"during", 1.0, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SolverRun run = runSolver(largeProblem(60), c.stopAfter, c.name);
    // Far below the 60 s limit: the stop ended the run. How soon is measured in bench/, not here,
    // where a sanitized build on a busy machine may take seconds to start.
    EXPECT_LT(run.seconds, c.stopAfter + 15.0);
    ASSERT_TRUE(run.result.stats.has_value());
    EXPECT_EQ(run.result.stats->stoppedByUser, true);
    EXPECT_EQ(run.result.status != "error", c.timetable);
    if (!c.timetable) {
      EXPECT_EQ(run.result.issues.at(0).message, "O cálculo foi parado antes de haver um horário.");
    }
    EXPECT_FALSE(run.leftTemporary);
    ASSERT_FALSE(run.progress.empty());
    std::set<int> totals;
    for (const auto& line : run.progress) {
      auto j = nlohmann::json::parse(line, nullptr, false);
      ASSERT_TRUE(j.is_object()) << line;
      if (j.contains("phase")) {
        EXPECT_TRUE(j.contains("unplaced")) << line;
      }
      if (j.contains("attempts")) {
        totals.insert(j["attempts"].get<int>());
        EXPECT_LE(j["attempt"].get<int>(), j["attempts"].get<int>()) << line;
      }
    }
    EXPECT_LE(totals.size(), 1u) << "one total of attempts for the run";
  }
}

TEST(SolverProcessTest, TimeLimitIsHonoured) {
  SolverRun run = runSolver(largeProblem(1), -1, "limit");
  EXPECT_LT(run.seconds, 1.0 + 15.0);  // the limit, plus start-up and writing on a busy machine
  ASSERT_TRUE(run.result.stats.has_value());
  EXPECT_EQ(run.result.stats->stoppedByUser, false);
  EXPECT_LE(*run.result.stats->seconds, 1.0);
}

// Whatever goes wrong, the run ends with a result file that says so.
TEST(SolverProcessTest, FailuresEndInAnErrorResult) {
  test::TinySchool oversized = test::randomSchool(3);
  oversized.json()["lessons"][0]["hours"] = 100'000'000;
  const struct {
    const char* name;
    std::string problem;
    How how;
    const char* message;
  } cases[] = {
      {"unreadable", "{\"days\":", {}, "O ficheiro do problema não é JSON válido."},
      {"beyond the program's ranges",
       oversized.text(),
       {},
       "Valor fora dos limites do programa — tempos semanais de C0 / S0: 100000000 (aceita-se "
       "de 1 a 40)."},
      {"beyond the memory ceiling",
       schoolOfManyClasses(),
       {"CALVARA_SOLVER_MEMORY_MB=1 "},
       "O motor ficou sem memória: o problema é grande demais para este computador."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SolverRun run = runSolver(c.problem, -1, "failure", c.how);
    EXPECT_EQ(run.result.status, "error");
    ASSERT_EQ(run.result.issues.size(), 1u);
    EXPECT_EQ(run.result.issues[0].message, c.message);
  }
}

TEST(SolverProcessTest, HelpPrintsTheUsage) {
  const std::string cmd = std::string(CALVARA_BINARY_DIR) + "/calvara-solver --help";
  FILE* out = popen(cmd.c_str(), "r");
  ASSERT_NE(out, nullptr);
  std::string text;
  char buf[256];
  while (fgets(buf, sizeof buf, out)) text += buf;
  const int status = pclose(out);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_EQ(text.rfind("uso: calvara-solver --input P --output R --stop-file S\n", 0), 0u) << text;
}

TEST(SolverProcessTest, LostProgressReaderCostsNothing) {
  How gone;
  gone.progressReaderGone = true;
  SolverRun run = runSolver(largeProblem(2), -1, "pipe", gone);
  EXPECT_NE(run.result.status, "error");
  EXPECT_FALSE(run.result.placements.empty());
}

}  // namespace
}  // namespace calvara
