#include "runner/run_solver.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <future>
#include <regex>
#include <sstream>
#include <thread>

#include "runner/child_process.h"
#include "runner/progress_line.h"
#include "runner_fixture.h"

namespace calvara {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Ends the message of a run whose engine left no result file; the part in brackets before it says
// how the engine ended.
constexpr char kNoResultFile[] = "O ficheiro de resultado não existe.";

// True once the process `pid` has ended (gone, or a zombie nobody has reaped yet), waiting for
// at most a few seconds.
bool processEnds(pid_t pid) {
  // 200 tries, 25 ms apart, make about 5 seconds.
  for (int i = 0; i < 200; ++i) {
    // A stat file that cannot be read means that the process is gone.
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text;
    if (!std::getline(stat, text)) return true;
    // The line reads like `42 (sh) Z 1`, and the name in brackets may itself hold spaces or
    // brackets, so the last `)` is the one that counts. Here it is at 6 and the state letter at 8,
    // two further on.
    const std::size_t close = text.rfind(')');
    if (close != std::string::npos && close + 2 < text.size() && text[close + 2] == 'Z')
      return true;
    std::this_thread::sleep_for(25ms);
  }
  return false;
}

// Each test gets a fresh SolverState, so a shutdown in one cannot reach another. Cases looped over
// within one test share it, and a run that failed to give back its claim would make the next case
// fail.
class RunSolverTest : public testing::RunnerTest {
 protected:
  SolverState state_;
};

// A usable result file means success even with exit code 7; without one the run fails even with
// exit code 0, and the exit only explains the error.
TEST_F(RunSolverTest, OutcomeFollowsTheResultFileNotTheExitCode) {
  const std::string noResult = "O motor terminou sem resultado (";
  // Progress is read from standard error alone. Bad bytes are treated in two ways: in a result
  // they fail the run, in a progress line each becomes U+FFFD (EF BF BD). The literal with "dois"
  // is split because `\xA0d` would be read as one longer hex escape. No row expects more than one
  // line, so thinning cannot affect the comparison.
  const struct {
    const char* what;
    std::string script;
    bool ok;
    std::string valueOrError;
    std::vector<std::string> progress;
  } cases[] = {
      {"result and a non-zero exit", "result {\"ok\":1}\nexit 7", true, "{\"ok\":1}", {}},
      {"the problem reaches the engine", "copyinput\n", true, "copyinput\n", {}},
      {"exit 3 without a result",
       "exit 3",
       false,
       noResult + "saiu com o código 3): " + kNoResultFile,
       {}},
      {"killed by a signal",
       "errpart a morrer\nkill",
       false,
       noResult + "terminado pelo sinal SIGKILL): " + kNoResultFile,
       {"a morrer"}},
      {"a result that is not UTF-8",
       "result \xff\xfe{}",
       false,
       noResult + "saiu com o código 0): O ficheiro de resultado não é texto UTF-8 válido.",
       {}},
      {"a named pipe for a result",
       "resultfifo",
       false,
       noResult + "saiu com o código 0): É um canal (pipe) e não um ficheiro.",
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
      {"Unicode blanks",
       "err \xC2\xA0"
       "dois\xE3\x80\x80\nresult {}",
       true,
       "{}",
       {"dois"}},
      {"an empty line", "err \nresult {}", true, "{}", {""}},
      {"bad bytes", "err tr\xffs\nresult {}", true, "{}", {"tr\xEF\xBF\xBDs"}},
      {"a last line without newline", "errpart fim\nresult {}", true, "{}", {"fim"}},
      {"an endless line is cut",
       "errlong 100000\nresult {}",
       true,
       "{}",
       {std::string(kMaxProgressLineBytes, 'x')}},
      {"a flood on standard output",
       "outbulk 30000\nerr depois\nresult {}",
       true,
       "{}",
       {"depois"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    testing::ProgressLog log;
    // The run keeps a bare pointer to `log`, which is enough because runSolver returns only when
    // the run is over.
    const Result<std::string> result = runSolver(state_, c.script, standInRun(&log));
    ASSERT_EQ(result.ok(), c.ok) << (result ? *result : result.error());
    EXPECT_EQ(result ? *result : result.error(), c.valueOrError);
    // Compared right after the return: the last line, even one without a newline, has to be
    // delivered before runSolver comes back.
    EXPECT_EQ(log.lines(), c.progress);
    EXPECT_TRUE(leftovers().empty());
  }
}

// Thinning must not lose the ends: the first line shows that the engine has begun and the last one
// where it got to.
TEST_F(RunSolverTest, AFloodOfProgressLinesIsThinnedToTheLatestOnePerInterval) {
  testing::ProgressLog log;
  // Taken before the run starts, so the measured time covers every interval in which a line could
  // be passed on.
  const auto start = std::chrono::steady_clock::now();
  const Result<std::string> result =
      runSolver(state_, "err começo\nerrflood 300000\nresult {}", standInRun(&log));
  const auto elapsed = std::chrono::steady_clock::now() - start;
  ASSERT_TRUE(result) << result.error();
  const std::vector<std::string> lines = log.lines();
  // Stops the test here on a short list, since front and back of an empty vector are undefined.
  ASSERT_GE(lines.size(), 2u);
  // The first line at once, the last one the engine wrote always.
  EXPECT_EQ(lines.front(), "começo");
  EXPECT_EQ(lines.back(), "{\"attempt\":300000}");
  // One line for each whole interval, plus the first and the last. With an interval of 100 ms,
  // say, a run of 1.05 s could give at most 10 + 2 lines.
  EXPECT_LE(lines.size(), 2 + static_cast<std::size_t>(elapsed / kProgressInterval));
}

// How many of the middle lines get through depends on timing, so only the two ends are fixed.
TEST_F(RunSolverTest, ABurstOfLinesGivesItsFirstAndItsLastInOrder) {
  testing::ProgressLog log;
  const Result<std::string> result =
      runSolver(state_, "err um\nerr dois\nerr três\nerrpart fim\nresult {}", standInRun(&log));
  ASSERT_TRUE(result) << result.error();
  const std::vector<std::string> lines = log.lines();
  const std::vector<std::string> all = {"um", "dois", "três", "fim"};
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines.front(), "um");
  EXPECT_EQ(lines.back(), "fim");
  // Whatever lines come between are some of the others, in their order.
  auto next = all.begin();
  // Each search starts after the previous match. For um, três, fim the matches are at 0, 2 and 3;
  // if dois came after três it would be sought from 3 on and not found. A repeated line fails in
  // the same way.
  for (const std::string& line : lines) {
    next = std::find(next, all.end(), line);
    // Has to stop the test, because stepping past the end is undefined.
    ASSERT_NE(next, all.end()) << line;
    ++next;
  }
}

// The script `args` makes the engine hand back its own arguments as the result, one to a line.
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
  // Needs a name of its own: the match in `stamp` points into this string and would dangle with a
  // temporary.
  const std::string problemName = fs::path(args[1]).filename().string();
  // The stamp is a positive number without leading zeros. The other two names are built from it
  // below, so with stamp 17 the files are problema-17.json, resultado-17.json and parar-17.
  ASSERT_TRUE(std::regex_match(problemName, stamp, std::regex("problema-([1-9][0-9]*)\\.json")));
  EXPECT_EQ(fs::path(args[1]), runFolder() / problemName);
  EXPECT_EQ(fs::path(args[3]), runFolder() / ("resultado-" + stamp[1].str() + ".json"));
  EXPECT_EQ(fs::path(args[5]), runFolder() / ("parar-" + stamp[1].str()));
  EXPECT_TRUE(leftovers().empty());
}

TEST_F(RunSolverTest, FailedStartReportsWhyAndLeavesNoRunBehind) {
  // A plain file where a folder is needed: the run folder placed below it cannot be created.
  writeBytes(root() / "ficheiro", "x");
  // Without an execute bit for anyone, even root is refused.
  writeBytes(root() / "texto", "x");
  ::chmod((root() / "texto").c_str(), 0644);
  // Executable by its mode but no program, so findEngine accepts it and only the start itself
  // fails.
  writeBytes(root() / "lixo", "isto não é um programa\n");
  ::chmod((root() / "lixo").c_str(), 0755);
  const fs::path blocked = root() / "ficheiro" / "cache";
  const std::string notFound = "Motor de cálculo não encontrado: ";
  // Folder and engine are passed as Results, so a failure to find either is reported by runSolver
  // as its own. /proc/self exists but takes no new files, which gets a run past creating the
  // folder and fails it at writing the problem.
  const struct {
    const char* what;
    Result<fs::path> folder;
    Result<fs::path> engine;
    std::string error;  // the whole message, or its start when it ends in "…"
  } cases[] = {
      {"no run folder", Error{"sem pasta"}, findEngine(CALVARA_STANDIN_ENGINE),
       "Pasta temporária indisponível: sem pasta"},
      {"run folder under a file", blocked, findEngine(CALVARA_STANDIN_ENGINE),
       "Não foi possível criar " + blocked.string() + ": Uma parte do caminho não é uma pasta."},
      {"problem cannot be written", fs::path("/proc/self"), findEngine(CALVARA_STANDIN_ENGINE),
       "Não foi possível gravar os dados: …"},
      {"engine missing", runFolder(), findEngine(root() / "nao-existe"),
       notFound + (root() / "nao-existe").string() + ": O ficheiro ou a pasta não existe."},
      {"engine not executable", runFolder(), findEngine(root() / "texto"),
       notFound + (root() / "texto").string() +
           ": Não tem permissão para aceder a este ficheiro ou pasta."},
      {"engine is a folder", runFolder(), findEngine(root()),
       notFound + root().string() + ": É uma pasta e não um ficheiro."},
      {"engine cannot start", runFolder(), findEngine(root() / "lixo"),
       "Não foi possível iniciar o motor de cálculo: Não é um programa que este computador "
       "possa executar."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Result<std::string> result = runSolver(state_, "result {}", {c.folder, c.engine, {}});
    ASSERT_FALSE(result);
    // The character … takes three bytes in UTF-8, so three are cut and the rest is compared as a
    // prefix.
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
  // `first` is declared before the future and so outlives it. Should an assertion leave early, the
  // future's destructor waits for the run, which still writes to `first`.
  std::future<Result<std::string>> running = std::async(std::launch::async, [&] {
    return runSolver(state_, "err começou\nwaitstop 20000\nerr parou\nresult {\"a\":1}",
                     standInRun(&first));
  });
  // Only once the engine has spoken is it certain that this run holds the claim; without the wait
  // the second call might win it.
  ASSERT_TRUE(first.waitFor(1));

  testing::ProgressLog second;
  const Result<std::string> refused =
      runSolver(state_, "err outra\nresult {\"b\":2}", standInRun(&second));
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error(), "Já está a decorrer um cálculo.");
  EXPECT_TRUE(second.lines().empty());

  // 20 seconds leave the engine ample time to see the stop file, so the forced stop plays no part
  // here.
  ASSERT_TRUE(stopSolver(state_, 20s));
  const Result<std::string> result = running.get();
  ASSERT_TRUE(result) << result.error();
  EXPECT_EQ(*result, "{\"a\":1}");
  EXPECT_EQ(first.lines(), (std::vector<std::string>{"começou", "parou"}));
  EXPECT_TRUE(leftovers().empty());
}

TEST_F(RunSolverTest, RunsStartedTogetherLetExactlyOneThrough) {
  // A race shows itself only now and then, so it is run several times.
  for (int round = 0; round < 5; ++round) {
    SCOPED_TRACE(round);
    testing::ProgressLog log;
    std::promise<void> go;
    // Both threads wait on the same signal and are let go together, which puts the two claims as
    // close as possible. Each thread holds its own copy of the shared future.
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
    // Asks the two in turn until one is ready. Should both have been let through, the first to
    // finish would arrive here with a result and fail the check on the loser.
    while (refused < 0) {
      for (int i = 0; i < 2 && refused < 0; ++i) {
        if (runs[i].wait_for(5ms) == std::future_status::ready) refused = i;
      }
    }
    const Result<std::string> loser = runs[refused].get();
    ASSERT_FALSE(loser);
    EXPECT_EQ(loser.error(), "Já está a decorrer um cálculo.");
    // Only the winner's engine writes this line, so the stop that follows meets a run in full
    // course.
    ASSERT_TRUE(log.waitFor(1));
    ASSERT_TRUE(stopSolver(state_, 20s));
    // The other index: 1 - 0 is 1 and 1 - 1 is 0.
    const Result<std::string> winner = runs[1 - refused].get();
    ASSERT_TRUE(winner) << winner.error();
    EXPECT_EQ(*winner, "{\"ok\":1}");
    EXPECT_EQ(log.lines(), std::vector<std::string>{"pronto"});
    EXPECT_TRUE(leftovers().empty());
  }
}

// The script sleeps for 60 seconds without looking for the stop file, so only the forced stop can
// end it early.
TEST_F(RunSolverTest, EngineIgnoringTheStopFileIsTerminatedAfterTheDelay) {
  testing::ProgressLog log;
  std::future<Result<std::string>> running = std::async(std::launch::async, [&] {
    return runSolver(state_, "err pronto\nsleep 60000\nresult {}", standInRun(&log));
  });
  ASSERT_TRUE(log.waitFor(1));
  // Returns once the request is written and does not wait for the engine; the forced stop follows
  // 100 ms later. The file has to be looked at before the run is collected, as a finished run
  // removes it.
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
            std::string("O motor terminou sem resultado (parado à força por não ter terminado a "
                        "tempo depois do pedido de paragem): ") +
                kNoResultFile);
  EXPECT_TRUE(leftovers().empty());
}

// The forced stop must reach the engine's children as well, and must come even when the stop file
// could not be written.
TEST_F(RunSolverTest, TheForcedStopEndsWhatTheEngineStartedAndAStopFileItBlocks) {
  const fs::path helperDone = root() / "ajudante-terminou";
  const struct {
    const char* what;
    std::string script;
    bool stopWritten;
  } cases[] = {
      {"a helper left running", "helper " + helperDone.string() + "\nerr pronto\nsleep 60000",
       true},
      {"a named pipe for the stop file", "stopfifo\nerr pronto\nsleep 60000", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    testing::ProgressLog log;
    std::future<Result<std::string>> running = std::async(
        std::launch::async, [&] { return runSolver(state_, c.script, standInRun(&log)); });
    ASSERT_TRUE(log.waitFor(1));
    // Kept and not asserted at once, because the row with the named pipe expects an error here
    // while its engine is still ended.
    const Status stopped = stopSolver(state_, 100ms);
    EXPECT_EQ(stopped.ok(), c.stopWritten);
    if (!c.stopWritten) {
      EXPECT_EQ(stopped.error(),
                "Não foi possível pedir a paragem: O dispositivo não existe ou "
                "não está disponível.");
    }
    const Result<std::string> result = running.get();
    if (c.stopWritten) {
      // The helper's id is the result; the group it shared with the engine went with it.
      ASSERT_TRUE(result) << result.error();
      EXPECT_TRUE(processEnds(static_cast<pid_t>(std::atol(result->c_str()))));
    } else {
      EXPECT_FALSE(result);
    }
    EXPECT_TRUE(leftovers().empty());
  }
  // The helper was to leave this file behind; its absence shows that it was ended before getting
  // that far.
  EXPECT_FALSE(fs::exists(helperDone));
}

// Counted from the stop request, the first run ends after about 100 ms and the newer one runs from
// there to about 1400 ms. The forced stop comes due at 800 ms, in the middle of the newer run, and
// must leave it alone.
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
  // Finished within the delay, so its result counts like that of a run nobody stopped.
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
  // Not even the run folder may appear.
  EXPECT_TRUE(fileNames(root()).empty());
  // Nor does it stop the next run.
  const Result<std::string> result =
      runSolver(state_, "sleep 100\nresult {\"ok\":1}", standInRun(nullptr));
  // This run's 100 ms outlast the 10 ms delay of the earlier request, so a stop that had been kept
  // for later would have hit it.
  ASSERT_TRUE(result) << result.error();
  EXPECT_EQ(*result, "{\"ok\":1}");
}

// The helper inherits the engine's output streams. A reader that waited for their end would wait
// for the helper and not for the engine.
TEST_F(RunSolverTest, HelperLeftHoldingTheStreamsDoesNotKeepTheRunWaiting) {
  const fs::path helperDone = root() / "ajudante-terminou";
  const Result<std::string> result =
      runSolver(state_, "err antes\nhelper " + helperDone.string(), standInRun(nullptr));
  ASSERT_TRUE(result) << result.error();
  const long helper = std::atol(result->c_str());
  // atol gives 0 for text that is no number, and processEnds would take the missing /proc/0 for an
  // ended process and pass wrongly.
  ASSERT_GT(helper, 1) << *result;
  // Back while the helper still held the pipes open, and the helper ended with the run.
  EXPECT_FALSE(fs::exists(helperDone));
  EXPECT_TRUE(processEnds(static_cast<pid_t>(helper)));
  EXPECT_TRUE(leftovers().empty());
}

// A program killed by force (SIGKILL, no time for anything) cannot end its engine itself; the
// engine ends with the thread that started it, which ends with the program.
TEST_F(RunSolverTest, TheEngineEndsWithTheThreadThatStartedIt) {
  // runSolver is bypassed here, so the folder, the file names and the script are prepared by hand.
  fs::create_directories(runFolder());
  const RunFiles files = runFiles(runFolder(), 1);
  writeBytes(files.problem, "pid\nsleep 60000\n");
  std::shared_ptr<ChildProcess> child;
  std::thread([&] {
    Result<std::shared_ptr<ChildProcess>> started = ChildProcess::start(
        CALVARA_STANDIN_ENGINE, {"--input", files.problem.string(), "--output",
                                 files.result.string(), "--stop-file", files.stop.string()});
    // Inside the thread this returns from the lambda only, which is why `child` is checked again
    // after the join.
    ASSERT_TRUE(started) << started.error();
    // Kept beyond the thread, so that the engine's end cannot be put down to the ChildProcess
    // being destroyed.
    child = *started;
    // Up to 400 waits of 5 ms, about 2 seconds, for the engine to write its process id. If the
    // thread ended sooner, the engine could go before telling it.
    for (int i = 0; i < 400 && readBytes(files.result).empty(); ++i)
      std::this_thread::sleep_for(5ms);
  }).join();
  ASSERT_TRUE(child);
  const pid_t pid = std::stoi(readBytes(files.result));
  EXPECT_TRUE(processEnds(pid));
}

// What a run killed with its program left goes at the next start; a run going on elsewhere (its
// problem file locked) keeps its files, and so does every file of another name.
TEST_F(RunSolverTest, TheNextStartRemovesOnlyTheFilesNoLiveRunHolds) {
  fs::create_directories(runFolder());
  // A result or stop file goes even when no problem file with its stamp is left, as with 12 and
  // 13.
  const std::vector<std::string> abandoned = {"problema-11.json", "resultado-11.json", "parar-11",
                                              "resultado-12.json", "parar-13"};
  // Besides run 20 these are near misses: a leading zero, a stamp that is no number, and extra
  // characters at the end.
  const std::vector<std::string> kept = {
      "problema-20.json", "resultado-20.json",     "parar-20",  "problema-011.json",
      "problema-x.json",  "resultado-12.json.tmp", "parar-13-", "notas.txt"};
  for (const auto& names : {abandoned, kept}) {
    for (const std::string& name : names) writeBytes(runFolder() / name, "x");
  }
  // Run 20 goes on in another program: its problem file is locked.
  const int live = ::open((runFolder() / "problema-20.json").c_str(), O_RDONLY | O_CLOEXEC);
  // An flock lock belongs to the opened file and not to the process, so this one stands in the way
  // of a second open in the same program as it would for another program.
  ASSERT_EQ(::flock(live, LOCK_EX), 0);
  removeAbandonedRunFiles(runFolder());
  ::close(live);
  EXPECT_EQ(leftovers(), std::set<std::string>(kept.begin(), kept.end()));
}

TEST_F(RunSolverTest, ShutDownEndsTheRunningEngineAndRefusesNewRuns) {
  testing::ProgressLog log;
  std::future<Result<std::string>> running = std::async(std::launch::async, [&] {
    return runSolver(state_, "err pronto\nsleep 60000\nresult {}", standInRun(&log));
  });
  ASSERT_TRUE(log.waitFor(1));
  // Unlike a stop request this gives the engine no time to finish, and the error names its own
  // reason.
  state_.shutDown();
  const Result<std::string> ended = running.get();
  ASSERT_FALSE(ended);
  EXPECT_EQ(ended.error(),
            std::string("O motor terminou sem resultado (parado porque o programa está a "
                        "terminar): ") +
                kNoResultFile);
  // The refusal lasts: the state does not open again once the run has ended.
  const Result<std::string> refused = runSolver(state_, "result {}", standInRun(nullptr));
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error(), "O programa está a terminar.");
  EXPECT_TRUE(leftovers().empty());
}

}  // namespace
}  // namespace calvara
