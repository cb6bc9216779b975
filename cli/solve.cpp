#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <thread>

#include "backend/files/app_folders.h"
#include "backend/files/document_store.h"
#include "backend/runner/run_solver.h"
#include "commands.h"
#include "core/model/document_format.h"
#include "core/timetable/problem.h"
#include "core/timetable/run_intake.h"
#include "core/views/run_panel.h"
#include "files.h"
#include "summary.h"

namespace calvara::cli {
namespace {

constexpr char kUsage[] =
    "Uso: calvara-cli solve FICHEIRO [-o SAÍDA] [--keep-locked] [--time-limit S] [--seed N]\n";

struct SolveOptions {
  std::string file;
  std::optional<std::string> out;
  bool keepLocked = false;
  std::optional<double> timeLimit;
  std::optional<int> seed;
};

std::optional<SolveOptions> parse(const Args& args) {
  SolveOptions o;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    const bool hasValue = i + 1 < args.size();
    try {
      if (a == "-o" && hasValue) {
        o.out = args[++i];
      } else if (a == "--keep-locked") {
        o.keepLocked = true;
      } else if (a == "--time-limit" && hasValue) {
        std::size_t used = 0;
        o.timeLimit = std::stod(args[++i], &used);
        if (used != args[i].size() || !(*o.timeLimit > 0)) return std::nullopt;
      } else if (a == "--seed" && hasValue) {
        std::size_t used = 0;
        o.seed = std::stoi(args[++i], &used);
        if (used != args[i].size()) return std::nullopt;
      } else if (!a.empty() && a[0] != '-' && o.file.empty()) {
        o.file = a;
      } else {
        return std::nullopt;
      }
    } catch (const std::exception&) {
      return std::nullopt;
    }
  }
  if (o.file.empty()) return std::nullopt;
  return o;
}

// The live status on standard error: one line rewritten in place on a terminal, plain lines
// otherwise (a log keeps every state).
class StatusLine {
 public:
  StatusLine(double timeLimit)
      : terminal_(::isatty(2) == 1), timeLimit_(timeLimit), start_(Clock::now()) {}

  void progress(const std::string& line) {
    if (!mergeProgress(progress_, line)) return;
    const std::string text =
        runningStatus(progress_, false) + " · " +
        elapsedLine(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start_),
                    timeLimit_);
    if (text == last_) return;
    last_ = text;
    if (terminal_) {
      std::cerr << "\r\x1b[2K" << text << std::flush;
    } else {
      std::cerr << text << "\n";
    }
  }
  void finish() {
    if (terminal_ && !last_.empty()) std::cerr << "\n";
  }

 private:
  using Clock = std::chrono::steady_clock;
  bool terminal_;
  double timeLimit_;
  Clock::time_point start_;
  nlohmann::json progress_ = nlohmann::json::object();
  std::string last_;
};

// Ctrl+C, a closed terminal or a kill end the run and its engine: the engine runs in a process
// group of its own, which the terminal's signals do not reach. While it lives, the signals wait
// for its thread instead of ending the program at once.
class StopRunOnSignals {
 public:
  explicit StopRunOnSignals(SolverState& state) {
    sigemptyset(&signals_);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&signals_, signal);
    ::pthread_sigmask(SIG_BLOCK, &signals_, &previous_);
    watcher_ = std::thread([this, &state] {
      int signal = 0;
      ::sigwait(&signals_, &signal);
      if (!done_) state.shutDown();
    });
  }
  StopRunOnSignals(const StopRunOnSignals&) = delete;
  StopRunOnSignals& operator=(const StopRunOnSignals&) = delete;
  ~StopRunOnSignals() {
    done_ = true;
    ::pthread_kill(watcher_.native_handle(), SIGTERM);
    watcher_.join();
    ::pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
  }

 private:
  sigset_t signals_;
  sigset_t previous_;
  std::atomic<bool> done_ = false;
  std::thread watcher_;
};

}  // namespace

int solve(const Args& args, const std::filesystem::path& engine) {
  const std::optional<SolveOptions> options = parse(args);
  if (!options) {
    std::cerr << kUsage;
    return 2;
  }
  Result<SchoolDocument> doc = readSchoolFile(options->file);
  if (!doc) {
    std::cerr << doc.error() << "\n";
    return 1;
  }
  // The run's own limit and seed go into the problem only; the school keeps its rules.
  SchoolDocument asked = *doc;
  if (options->timeLimit) asked.rules.timeLimit = *options->timeLimit;
  if (options->seed) asked.rules.seed = *options->seed;
  const std::string problem =
      writeEngineProblem(buildProblem(asked, {.keepLocked = options->keepLocked}));

  SolverState state;
  StatusLine status(asked.rules.timeLimit);
  SolverRun run{userCacheFolder(), findEngine(engine),
                [&status](const std::string& line) { status.progress(line); }};
  Result<std::string> resultText = [&] {
    const StopRunOnSignals stopOnSignals(state);
    return runSolver(state, problem, run);
  }();
  status.finish();
  if (!resultText) {
    std::cerr << kEngineFailureTitle << ": " << resultText.error() << "\n";
    return 1;
  }

  RunIntake intake = intakeRunResult(*doc, *resultText);
  if (!intake.accepted()) return reportRefused(*doc, intake);

  SchoolDocument solved = std::move(doc).value();
  solved.timetable = std::move(intake.timetable);
  const std::string target = options->out.value_or(options->file);
  Status written =
      saveDocument(target, writeDocument(solved), userDataFolder(), systemSecondsClock());
  if (!written) {
    std::cerr << written.error() << "\n";
    return 1;
  }
  std::cerr << intake.notice.title << ": " << intake.notice.message << "\n";
  std::cout << summaryLine(solved, *solved.timetable, 0) << "\n";
  return 0;
}

}  // namespace calvara::cli
