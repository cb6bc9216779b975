#include <gtest/gtest.h>

#include <future>
#include <mutex>
#include <utility>

#include "backend/commands/dispatch.h"
#include "runner_fixture.h"

namespace calvara {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// run_solver and stop_solver as the window calls them: JSON in, JSON out, progress as events.
class SolverCommandsTest : public testing::RunnerTest {
 protected:
  void SetUp() override {
    RunnerTest::SetUp();
    context_.runFolder = [this]() -> Result<fs::path> { return runFolder(); };
    context_.enginePath = [] { return findEngine(CALVARA_STANDIN_ENGINE); };
    context_.emitEvent = [this](std::string_view name, std::string_view payload) {
      progress_.add(std::string(name) + " " + std::string(payload));
    };
    context_.forcedStopDelay = 100ms;
  }

  static std::string problemArgs(const std::string& script) {
    return nlohmann::json{{"problem", script}}.dump();
  }

  CommandContext context_;
  testing::ProgressLog progress_;
};

TEST_F(SolverCommandsTest, RunSolverReturnsTheResultTextAndSendsProgressEvents) {
  // The engine passes the script's second space and its carriage return on to standard error; the
  // event expected below carries the JSON without either.
  const DispatchResult result = dispatch(
      context_, "run_solver",
      problemArgs("err  {\"phase\":\"heuristic\",\"unplaced\":4}\r\nresult {\"placements\":[]}"));
  ASSERT_TRUE(result.ok) << result.error;
  // The text of the result file comes back as one JSON string, quoted and escaped, not as a nested
  // object.
  EXPECT_EQ(result.valueJson, "\"{\\\"placements\\\":[]}\"");
  EXPECT_EQ(progress_.lines(),
            std::vector<std::string>{"solver-progress {\"phase\":\"heuristic\",\"unplaced\":4}"});
  EXPECT_TRUE(leftovers().empty());
}

TEST_F(SolverCommandsTest, CommandsAreRefusedOrFailWithTheirMessages) {
  // Names a file that does not exist. The first two cases still get argument errors, so the
  // arguments are checked before the engine is looked up.
  context_.enginePath = [this] { return findEngine(root() / "calvara-solver"); };
  const struct {
    const char* command;
    std::string argsJson;
    bool ok;
    std::string valueOrError;
  } cases[] = {
      {"run_solver", "{}", false,
       "O comando run_solver tem argumentos inválidos (problem: campo obrigatório em falta)."},
      {"run_solver", "{\"problem\": {}}", false,
       "O comando run_solver tem argumentos inválidos (problem: esperava-se um texto)."},
      {"run_solver", problemArgs("result {}"), false,
       "Motor de cálculo não encontrado: " + (root() / "calvara-solver").string() +
           ": O ficheiro ou a pasta não existe."},
      {"stop_solver", "{}", true, "null"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.command) + " " + c.argsJson);
    const DispatchResult result = dispatch(context_, c.command, c.argsJson);
    EXPECT_EQ(result.ok, c.ok);
    EXPECT_EQ(result.ok ? result.valueJson : result.error, c.valueOrError);
  }
  EXPECT_TRUE(leftovers().empty());
}

TEST_F(SolverCommandsTest, StopSolverEndsTheRunOfAnotherCallAndItsCopiesShareTheRun) {
  std::future<DispatchResult> running = std::async(std::launch::async, [this] {
    return dispatch(context_, "run_solver", problemArgs("err pronto\nsleep 60000\nresult {}"));
  });
  // The first event shows that the engine is running; without this wait the second run_solver
  // could start first.
  ASSERT_TRUE(progress_.waitFor(1));
  // The window keeps a copy of the context: it reaches the same run.
  const CommandContext copy = context_;
  const DispatchResult again = dispatch(copy, "run_solver", problemArgs("result {}"));
  EXPECT_EQ(again.error, "Já está a decorrer um cálculo.");
  const DispatchResult stopped = dispatch(copy, "stop_solver", "");
  ASSERT_TRUE(stopped.ok) << stopped.error;
  EXPECT_EQ(stopped.valueJson, "null");
  // The engine is in its 60 s sleep and does not look at the stop file, so it is ended by force
  // after forcedStopDelay, before its script reaches the result line.
  const DispatchResult result = running.get();
  ASSERT_FALSE(result.ok);
  EXPECT_EQ(result.error,
            "O motor terminou sem resultado (parado à força por não ter terminado a tempo depois "
            "do pedido de paragem): O ficheiro de resultado não existe.");
  EXPECT_TRUE(leftovers().empty());
}

}  // namespace
}  // namespace calvara
