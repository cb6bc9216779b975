#include "backend/runner/run_solver.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <future>
#include <regex>
#include <sstream>
#include <thread>

#include "runner_fixture.h"

namespace calvara {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr char kNoResultFile[] = "No such file or directory";

class RunSolverTest : public testing::RunnerTest {
 protected:
  SolverState state_;
};

TEST_F(RunSolverTest, OutcomeFollowsTheResultFileNotTheExitCode) {
  const std::string noResult = "O motor terminou sem resultado (código ";
  const struct {
    const char* what;
    std::string script;
    bool ok;
    std::string valueOrError;
    std::vector<std::string> progress;
  } cases[] = {
      {"result and a non-zero exit", "result {\"ok\":1}\nexit 7", true, "{\"ok\":1}", {}},
      {"the problem reaches the engine", "copyinput\n", true, "copyinput\n", {}},
      {"exit 3 without a result", "exit 3", false, noResult + "Some(3)): " + kNoResultFile, {}},
      {"killed by a signal",
       "errpart a morrer\nkill",
       false,
       noResult + "None): " + kNoResultFile,
       {"a morrer"}},
      {"a result that is not UTF-8",
       "result \xff\xfe{}",
       false,
       noResult + "Some(0)): o ficheiro de resultado não é texto UTF-8 válido",
       {}},
      {"progress only on standard output",
       "out {\"phase\":\"heuristic\"}\nresult {}",
       true,
       "{}",
       {}},
      {"blanks and a carriage return around the object",
       "err  \t{\"phase\":\"cpsat\",\"attempt\":2} \r\nresult {}",
       true,
       "{}",
       {"{\"phase\":\"cpsat\",\"attempt\":2}"}},
      {"lines in order, empty ones, Unicode blanks, bad bytes, a last line without newline",
       "err um\nerr \nerr \xC2\xA0"
       "dois\xE3\x80\x80\nerr tr\xffs\nerrpart fim\nresult {}",
       true,
       "{}",
       {"um", "", "dois", "tr\xEF\xBF\xBDs", "fim"}},
      {"a flood on standard output",
       "outbulk 30000\nerr depois\nresult {}",
       true,
       "{}",
       {"depois"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    testing::ProgressLog log;
    const Result<std::string> result = runSolver(state_, c.script, standInRun(&log));
    ASSERT_EQ(result.ok(), c.ok) << (result ? *result : result.error());
    EXPECT_EQ(result ? *result : result.error(), c.valueOrError);
    EXPECT_EQ(log.lines(), c.progress);
    EXPECT_TRUE(leftovers().empty());
  }
}

TEST_F(RunSolverTest, EngineGetsSixArgumentsNamingTheRunFilesOfOneStamp) {
  const Result<std::string> result = runSolver(state_, "args", standInRun(nullptr));
  ASSERT_TRUE(result) << result.error();
  std::vector<std::string> args;
  std::istringstream lines(*result);
  for (std::string line; std::getline(lines, line);) args.push_back(line);
  ASSERT_EQ(args.size(), 6u);
  EXPECT_EQ(args[0], "--input");
  EXPECT_EQ(args[2], "--output");
  EXPECT_EQ(args[4], "--stop-file");
  std::smatch stamp;
  const std::string problemName = fs::path(args[1]).filename().string();
  ASSERT_TRUE(std::regex_match(problemName, stamp, std::regex("problema-([1-9][0-9]*)\\.json")));
  EXPECT_EQ(fs::path(args[1]), runFolder() / problemName);
  EXPECT_EQ(fs::path(args[3]), runFolder() / ("resultado-" + stamp[1].str() + ".json"));
  EXPECT_EQ(fs::path(args[5]), runFolder() / ("parar-" + stamp[1].str()));
  EXPECT_TRUE(leftovers().empty());
}

TEST_F(RunSolverTest, FailedStartReportsWhyAndLeavesNoRunBehind) {
  writeBytes(root() / "ficheiro", "x");
  writeBytes(root() / "texto", "x");
  ::chmod((root() / "texto").c_str(), 0644);
  writeBytes(root() / "lixo", "isto não é um programa\n");
  ::chmod((root() / "lixo").c_str(), 0755);
  const fs::path blocked = root() / "ficheiro" / "cache";
  const std::string notFound = "Motor de cálculo não encontrado: ";
  const struct {
    const char* what;
    Result<fs::path> folder;
    Result<fs::path> engine;
    std::string error;  // the whole message, or its start when it ends in "…"
  } cases[] = {
      {"no run folder", Error{"sem pasta"}, findEngine(CALVARA_STANDIN_ENGINE),
       "Pasta temporária indisponível: sem pasta"},
      {"run folder under a file", blocked, findEngine(CALVARA_STANDIN_ENGINE),
       "Não foi possível criar " + blocked.string() + ": Not a directory"},
      {"problem cannot be written", fs::path("/proc/self"), findEngine(CALVARA_STANDIN_ENGINE),
       "Não foi possível gravar os dados: …"},
      {"engine missing", runFolder(), findEngine(root() / "nao-existe"),
       notFound + (root() / "nao-existe").string() + ": No such file or directory"},
      {"engine not executable", runFolder(), findEngine(root() / "texto"),
       notFound + (root() / "texto").string() + ": Permission denied"},
      {"engine is a folder", runFolder(), findEngine(root()),
       notFound + root().string() + ": Is a directory"},
      {"engine cannot start", runFolder(), findEngine(root() / "lixo"),
       "Não foi possível iniciar o motor de cálculo: Exec format error"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Result<std::string> result = runSolver(state_, "result {}", {c.folder, c.engine, {}});
    ASSERT_FALSE(result);
    if (c.error.ends_with("…")) {
      EXPECT_TRUE(result.error().starts_with(c.error.substr(0, c.error.size() - 3)))
          << result.error();
    } else {
      EXPECT_EQ(result.error(), c.error);
    }
    EXPECT_TRUE(leftovers().empty());
    // The claim was given back: the next run goes ahead.
    const Result<std::string> next = runSolver(state_, "result {\"ok\":1}", standInRun(nullptr));
    ASSERT_TRUE(next) << next.error();
    EXPECT_EQ(*next, "{\"ok\":1}");
  }
}

TEST_F(RunSolverTest, SecondRunWhileOneRunsIsRefusedAndTheFirstGoesOn) {
  testing::ProgressLog first;
  std::future<Result<std::string>> running = std::async(std::launch::async, [&] {
    return runSolver(state_, "err começou\nwaitstop 20000\nerr parou\nresult {\"a\":1}",
                     standInRun(&first));
  });
  ASSERT_TRUE(first.waitFor(1));

  testing::ProgressLog second;
  const Result<std::string> refused =
      runSolver(state_, "err outra\nresult {\"b\":2}", standInRun(&second));
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error(), "Já está a decorrer um cálculo.");
  EXPECT_TRUE(second.lines().empty());

  ASSERT_TRUE(stopSolver(state_, 20s));
  const Result<std::string> result = running.get();
  ASSERT_TRUE(result) << result.error();
  EXPECT_EQ(*result, "{\"a\":1}");
  EXPECT_EQ(first.lines(), (std::vector<std::string>{"começou", "parou"}));
  EXPECT_TRUE(leftovers().empty());
}

TEST_F(RunSolverTest, RunsStartedTogetherLetExactlyOneThrough) {
  for (int round = 0; round < 5; ++round) {
    SCOPED_TRACE(round);
    testing::ProgressLog log;
    std::promise<void> go;
    std::shared_future<void> start = go.get_future().share();
    const auto launch = [&] {
      return std::async(std::launch::async, [&, start] {
        start.wait();
        return runSolver(state_, "err pronto\nwaitstop 20000\nresult {\"ok\":1}", standInRun(&log));
      });
    };
    std::future<Result<std::string>> runs[] = {launch(), launch()};
    go.set_value();
    // The one refused returns at once; the other waits for the stop file.
    int refused = -1;
    while (refused < 0) {
      for (int i = 0; i < 2 && refused < 0; ++i) {
        if (runs[i].wait_for(5ms) == std::future_status::ready) refused = i;
      }
    }
    const Result<std::string> loser = runs[refused].get();
    ASSERT_FALSE(loser);
    EXPECT_EQ(loser.error(), "Já está a decorrer um cálculo.");
    ASSERT_TRUE(log.waitFor(1));
    ASSERT_TRUE(stopSolver(state_, 20s));
    const Result<std::string> winner = runs[1 - refused].get();
    ASSERT_TRUE(winner) << winner.error();
    EXPECT_EQ(*winner, "{\"ok\":1}");
    EXPECT_EQ(log.lines(), std::vector<std::string>{"pronto"});
    EXPECT_TRUE(leftovers().empty());
  }
}

TEST_F(RunSolverTest, EngineIgnoringTheStopFileIsTerminatedAfterTheDelay) {
  testing::ProgressLog log;
  std::future<Result<std::string>> running = std::async(std::launch::async, [&] {
    return runSolver(state_, "err pronto\nsleep 60000\nresult {}", standInRun(&log));
  });
  ASSERT_TRUE(log.waitFor(1));
  ASSERT_TRUE(stopSolver(state_, 100ms));
  // The request is the stop file, with "parar" in it.
  std::vector<fs::path> stopFiles;
  for (const auto& entry : fs::directory_iterator(runFolder())) {
    if (entry.path().filename().string().starts_with("parar-")) stopFiles.push_back(entry.path());
  }
  ASSERT_EQ(stopFiles.size(), 1u);
  EXPECT_EQ(readBytes(stopFiles[0]), "parar");

  const Result<std::string> result = running.get();
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error(),
            std::string("O motor terminou sem resultado (código None): ") + kNoResultFile);
  EXPECT_TRUE(leftovers().empty());
}

TEST_F(RunSolverTest, ForcedStopSparesAnEngineThatStoppedInTimeAndANewerRun) {
  constexpr auto kDelay = 800ms;
  testing::ProgressLog log;
  std::future<Result<std::string>> first = std::async(std::launch::async, [&] {
    // Finishing takes a while after the request, but less than the delay.
    return runSolver(state_, "err pronto\nwaitstop 20000\nsleep 100\nresult {\"a\":1}",
                     standInRun(&log));
  });
  ASSERT_TRUE(log.waitFor(1));
  ASSERT_TRUE(stopSolver(state_, kDelay));
  const Result<std::string> stopped = first.get();
  ASSERT_TRUE(stopped) << stopped.error();
  EXPECT_EQ(*stopped, "{\"a\":1}");

  // Still running when the first run's forced stop comes due.
  const Result<std::string> newer =
      runSolver(state_, "sleep 1300\nresult {\"b\":2}", standInRun(nullptr));
  ASSERT_TRUE(newer) << newer.error();
  EXPECT_EQ(*newer, "{\"b\":2}");
  EXPECT_TRUE(leftovers().empty());
}

TEST_F(RunSolverTest, StopWithoutARunSucceedsAndCreatesNoFile) {
  ASSERT_TRUE(stopSolver(state_, 10ms));
  EXPECT_TRUE(fileNames(root()).empty());
  // Nor does it stop the next run.
  const Result<std::string> result =
      runSolver(state_, "sleep 100\nresult {\"ok\":1}", standInRun(nullptr));
  ASSERT_TRUE(result) << result.error();
  EXPECT_EQ(*result, "{\"ok\":1}");
}

TEST_F(RunSolverTest, HelperLeftHoldingTheStreamsDoesNotKeepTheRunWaiting) {
  const fs::path helperDone = root() / "ajudante-terminou";
  const Result<std::string> result =
      runSolver(state_, "err antes\nhelper " + helperDone.string(), standInRun(nullptr));
  ASSERT_TRUE(result) << result.error();
  const long helper = std::atol(result->c_str());
  ASSERT_GT(helper, 1) << *result;  // never signal a group or every process
  ::kill(static_cast<pid_t>(helper), SIGKILL);
  // Back while the helper still held the pipes open.
  EXPECT_FALSE(fs::exists(helperDone));
  EXPECT_TRUE(leftovers().empty());
}

TEST_F(RunSolverTest, ShutDownEndsTheRunningEngineAndRefusesNewRuns) {
  testing::ProgressLog log;
  std::future<Result<std::string>> running = std::async(std::launch::async, [&] {
    return runSolver(state_, "err pronto\nsleep 60000\nresult {}", standInRun(&log));
  });
  ASSERT_TRUE(log.waitFor(1));
  state_.shutDown();
  const Result<std::string> ended = running.get();
  ASSERT_FALSE(ended);
  EXPECT_EQ(ended.error(),
            std::string("O motor terminou sem resultado (código None): ") + kNoResultFile);
  const Result<std::string> refused = runSolver(state_, "result {}", standInRun(nullptr));
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error(), "O programa está a terminar.");
  EXPECT_TRUE(leftovers().empty());
}

}  // namespace
}  // namespace calvara
