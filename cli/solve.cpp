#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <thread>

#include "commands.h"
#include "core/timetable/moves.h"
#include "core/timetable/problem.h"
#include "core/timetable/run_intake.h"
#include "core/views/run_panel.h"
#include "files.h"
#include "files/app_folders.h"
#include "runner/run_solver.h"
#include "summary.h"

namespace calvara::cli {
namespace {

constexpr std::string_view kOperands[] = {"FICHEIRO"};
constexpr Option kOptions[] = {
    {.name = "-o",
     .value = "SAÍDA",
     .help = "grava a escola com o horário em SAÍDA e deixa FICHEIRO como estava"},
    {.name = "--force", .help = "substitui SAÍDA quando já existe (fica uma cópia de segurança)"},
    {.name = "--keep-locked",
     .help = "mantém no lugar as aulas trancadas e recalcula as restantes"},
    {.name = "--fewest-moves",
     .help = "reajusta o horário gravado aos dados de agora e muda de tempo o mínimo de aulas "
             "(as trancadas ficam)"},
    {.name = "--time-limit",
     .value = "S",
     .help = "o tempo máximo de cálculo, em segundos (sem esta opção, o das regras da escola)"},
    {.name = "--seed",
     .value = "N",
     .help = "a semente, para outra variante do horário (sem esta opção, a das regras da escola)"},
};
constexpr char kNotes[] =
    "Sem -o, o horário fica em FICHEIRO, e a versão anterior numa cópia de segurança.\n"
    "O tempo máximo e a semente valem só para este cálculo: as regras da escola ficam.\n"
    "Com --fewest-moves coloca tantas aulas como um horário novo, muda de tempo o menos\n"
    "possível das do horário gravado e diz quantas mudaram e quantas tinham de mudar.\n"
    "Uma escola com erros nos dados é recusada (veja calvara-cli check).";
constexpr std::string_view kExamples[] = {
    "calvara-cli solve escola.horario --time-limit 120",
    "calvara-cli solve escola.horario --keep-locked -o variante.horario --seed 7",
    "calvara-cli solve escola.horario --fewest-moves"};

// calvara-solver beside this program or in the package's folder; a test may name a stand-in.
std::filesystem::path enginePath() {
  if (const char* standIn = std::getenv("CALVARA_TEST_SOLVER"); standIn && *standIn) {
    return standIn;
  }
  std::error_code ignored;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ignored);
  return enginePathFor(self.parent_path());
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
                    timeLimit_, "pode alterar com --time-limit");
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

// The options read, or the refusal of a wrong value (exit code 2).
struct RunChoice {
  std::optional<int> timeLimit, seed;
  int refused = 0;
};

RunChoice runChoice(const CommandLine& line) {
  RunChoice choice;
  if (const auto text = line.value("--time-limit")) {
    choice.timeLimit = wholeNumber(*text);
    if (!choice.timeLimit || *choice.timeLimit < 1) {
      choice.refused = usageError(
          line, "O valor de --time-limit deve ser um número inteiro de segundos: " + *text);
    }
  }
  if (const auto text = line.value("--seed"); text && !choice.refused) {
    choice.seed = wholeNumber(*text);
    if (!choice.seed) {
      choice.refused = usageError(line, "O valor de --seed deve ser um número inteiro: " + *text);
    }
  }
  return choice;
}

// The data errors as the run panel shows them; the run is refused while there is one.
bool refusedForDataErrors(const nlohmann::json& panel, const std::string& file) {
  if (!panel["runDisabled"].get<bool>()) return false;
  const nlohmann::json& errors = panel["dataErrors"];
  std::cerr << errors["title"].get<std::string>() << "\n";
  for (const auto& text : errors["lines"]) std::cerr << text.get<std::string>() << "\n";
  std::cerr << "Veja todos com: calvara-cli check " << file << "\n";
  return true;
}

// The stored timetable as the run panel sums it up: the badges on one line, then the lessons
// still to place with every reason the engine gave.
void printStoredTimetable(const nlohmann::json& panel) {
  std::string badges;
  for (const auto& badge : panel["summary"]["badges"]) {
    badges += (badges.empty() ? "" : " · ") + badge["label"].get<std::string>();
  }
  std::cout << badges << "\n";
  const nlohmann::json& missing = panel["missing"];
  if (missing.is_null()) return;
  std::cout << missing["title"].get<std::string>() << "\n"
            << missing["advice"].get<std::string>() << "\n";
  for (const auto& reason : missing["reasons"])
    std::cout << "• " << reason.get<std::string>() << "\n";
}

int run(const CommandLine& line) {
  const RunChoice choice = runChoice(line);
  if (choice.refused) return choice.refused;
  const std::string& file = line.operand(0);
  const std::string target = line.value("-o").value_or(file);
  if (line.value("-o") && !line.has("--force") && pathExists(target)) {
    return workFailed(existsMessage(target));
  }
  std::optional<SchoolDocument> doc = openSchool(file);
  if (!doc) return 1;
  const bool fewestMoves = line.has("--fewest-moves");
  if (fewestMoves && !doc->timetable) {
    return workFailed("A escola " + file +
                      " não tem horário para reajustar: gere-o primeiro com calvara-cli solve.");
  }
  if (refusedForDataErrors(runPanelView(&*doc), file)) return 1;
  // The run's own limit and seed go into the problem only; the school keeps its rules.
  SchoolDocument asked = *doc;
  if (choice.timeLimit) asked.rules.timeLimit = *choice.timeLimit;
  if (choice.seed) asked.rules.seed = *choice.seed;
  const std::string problem = writeEngineProblem(
      buildProblem(asked, {.keepLocked = line.has("--keep-locked"), .fewestMoves = fewestMoves}));

  SolverState state;
  StatusLine status(asked.rules.timeLimit);
  SolverRun solverRun{userCacheFolder(), findEngine(enginePath()),
                      [&status](const std::string& progress) { status.progress(progress); }};
  Result<std::string> resultText = [&] {
    const StopRunOnSignals stopOnSignals(state);
    return runSolver(state, problem, solverRun);
  }();
  status.finish();
  if (!resultText) {
    return workFailed(std::string(kEngineFailureTitle) + ": " + resultText.error());
  }

  RunIntake intake = intakeRunResult(*doc, *resultText);
  if (!intake.accepted()) return reportRefused(*doc, intake);

  SchoolDocument solved = std::move(*doc);
  solved.timetable = std::move(intake.timetable);
  // Without -o the school's own file is replaced, as the window saves it.
  const Status written = writeSchool(target, solved, true);
  if (!written) return workFailed(written.error());
  std::cerr << intake.notice.title << ": " << intake.notice.message << "\n";
  printStoredTimetable(runPanelView(&solved));
  if (const auto& reference = solved.timetable->reference) {
    // The moves as the core counts them from the two timetables; the least is the engine's.
    std::cout << movesSummary(movedPeriods(timetableMoves(reference->placements.get(),
                                                          solved.timetable->placements.get())),
                              reference->leastMoves, reference->movesProven)
              << "\n";
  }
  return 0;
}

}  // namespace

const Command kSolve = {
    .name = "solve",
    .operands = kOperands,
    .options = kOptions,
    .summary =
        "Gera o horário da escola com o motor de cálculo, verifica-o como a janela e, "
        "aceite, grava-o na escola; a linha de progresso vai para a saída de erros.",
    .notes = kNotes,
    .examples = kExamples,
    .run = run,
};

}  // namespace calvara::cli
