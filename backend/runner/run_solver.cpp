#include "backend/runner/run_solver.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "backend/disk/error_text.h"
#include "backend/disk/whole_file.h"
#include "backend/runner/child_process.h"
#include "backend/runner/progress_line.h"
#include "core/util/text.h"

namespace calvara {
namespace {

namespace fs = std::filesystem;

Result<RunStamp> clockStamp() {
  const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
  const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch).count();
  if (millis < 0) return Error{"O relógio do sistema indica uma data anterior a 1970."};
  return static_cast<RunStamp>(millis);
}

// Deletes the run's files on every way out of a run, a failed start included: a leftover
// problem file is of no use to anybody.
class RunFilesCleanup {
 public:
  explicit RunFilesCleanup(RunFiles files) : files_(std::move(files)) {}
  RunFilesCleanup(const RunFilesCleanup&) = delete;
  RunFilesCleanup& operator=(const RunFilesCleanup&) = delete;
  ~RunFilesCleanup() { removeNow(); }

  // Files that never existed are no failure.
  void removeNow() noexcept {
    std::error_code ignored;
    fs::remove(files_.problem, ignored);
    fs::remove(files_.result, ignored);
    fs::remove(files_.stop, ignored);
  }

 private:
  RunFiles files_;
};

// Holds the claim of one run until it is released, on every way out.
class ClaimGuard {
 public:
  ClaimGuard(SolverState& state, RunStamp stamp) : state_(state), stamp_(stamp) {}
  ClaimGuard(const ClaimGuard&) = delete;
  ClaimGuard& operator=(const ClaimGuard&) = delete;
  ~ClaimGuard() { releaseNow(); }

  void releaseNow() noexcept {
    if (held_) state_.release(stamp_);
    held_ = false;
  }

 private:
  SolverState& state_;
  RunStamp stamp_;
  bool held_ = true;
};

// Far above any result; a larger file is refused before it is read.
constexpr std::uintmax_t kMaxResultBytes = 64 * 1024 * 1024;

// The result file as text; the error is the reason it could not be read. Only a regular file
// is read: a named pipe in its place must not hold the run up.
Result<std::string> readResult(const fs::path& file) {
  Result<std::string> bytes = readRegularFile(file, kMaxResultBytes);
  if (!bytes) {
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(file, ec))) {
      return Error{"O ficheiro de resultado não existe."};
    }
    return bytes;
  }
  if (!isValidUtf8(*bytes)) return Error{"O ficheiro de resultado não é texto UTF-8 válido."};
  return bytes;
}

// How the engine ended, in words, for the message of a run without a result.
std::string endingText(const ChildProcess::Ending& ending, ChildProcess::Termination forced) {
  switch (forced) {
    case ChildProcess::Termination::kForcedStop:
      return "parado à força por não ter terminado a tempo depois do pedido de paragem";
    case ChildProcess::Termination::kShutDown:
      return "parado porque o programa está a terminar";
    case ChildProcess::Termination::kRunOver:
    case ChildProcess::Termination::kNone:
      break;
  }
  if (ending.exitCode) return "saiu com o código " + std::to_string(*ending.exitCode);
  if (ending.signal != 0) {
    const char* name = ::sigabbrev_np(ending.signal);
    return "terminado pelo sinal " +
           (name ? "SIG" + std::string(name) : std::to_string(ending.signal));
  }
  return "terminado sem código de saída";
}

}  // namespace

RunFiles runFiles(const fs::path& folder, RunStamp stamp) {
  const std::string name = std::to_string(stamp);
  return {folder / ("problema-" + name + ".json"), folder / ("resultado-" + name + ".json"),
          folder / ("parar-" + name)};
}

fs::path enginePathFor(const fs::path& programFolder) {
  const fs::path beside = programFolder / kEngineProgramName;
  std::error_code ignored;
  if (fs::exists(beside, ignored)) return beside;
  return programFolder.parent_path() / "lib" / "calvara" / kEngineProgramName;
}

Result<fs::path> findEngine(const fs::path& program) {
  struct stat info {};
  if (::stat(program.c_str(), &info) != 0) {
    return Error{program.string() + ": " + systemErrorText(errno)};
  }
  if (S_ISDIR(info.st_mode)) return Error{program.string() + ": " + systemErrorText(EISDIR)};
  if (!S_ISREG(info.st_mode) || ::access(program.c_str(), X_OK) != 0) {
    return Error{program.string() + ": " + systemErrorText(EACCES)};
  }
  return program;
}

Result<std::string> runSolver(SolverState& state, std::string_view problem, const SolverRun& run) {
  if (!run.runFolder) return Error{"Pasta temporária indisponível: " + run.runFolder.error()};
  const fs::path& folder = *run.runFolder;
  std::error_code created;
  fs::create_directories(folder, created);
  if (created) {
    return Error{"Não foi possível criar " + folder.string() + ": " + systemErrorText(created)};
  }
  Result<RunStamp> now = clockStamp();
  if (!now) return Error{now.error()};

  Result<RunStamp> claimed = state.claim(*now);
  if (!claimed) return Error{claimed.error()};
  const RunStamp stamp = *claimed;
  const RunFiles files = runFiles(folder, stamp);
  RunFilesCleanup cleanup(files);
  ClaimGuard claim(state, stamp);

  if (Status written = writeWholeFile(files.problem, problem); !written) {
    return Error{"Não foi possível gravar os dados: " + written.error()};
  }
  if (!run.engine) return Error{"Motor de cálculo não encontrado: " + run.engine.error()};
  const std::vector<std::string> args = {"--input",     files.problem.string(),
                                         "--output",    files.result.string(),
                                         "--stop-file", files.stop.string()};
  Result<std::shared_ptr<ChildProcess>> started = ChildProcess::start(*run.engine, args);
  if (!started) return Error{"Não foi possível iniciar o motor de cálculo: " + started.error()};
  const std::shared_ptr<ChildProcess> child = *started;
  if (Status stored = state.store(stamp, files.stop, child); !stored) {
    child->terminate(ChildProcess::Termination::kRunOver);
    return Error{stored.error()};
  }

  ProgressThrottle progress([&](const std::string& text) {
    if (!run.onProgress) return;
    try {
      run.onProgress(text);
    } catch (...) {
      // A progress line that cannot be shown must not end the run.
    }
  });
  Result<ChildProcess::Ending> ended = child->watch(
      [&](std::string_view lineBytes) { progress.line(lineBytes); }, [&] { progress.tick(); });
  progress.finish();
  std::optional<std::string> watchError;
  ChildProcess::Ending ending;
  if (ended) {
    ending = *ended;
  } else {
    watchError = "Erro no motor de cálculo: " + ended.error();
  }
  claim.releaseNow();

  Result<std::string> result = readResult(files.result);
  cleanup.removeNow();

  if (watchError) return Error{*watchError};
  if (result) return result;
  return Error{"O motor terminou sem resultado (" + endingText(ending, child->termination()) +
               "): " + result.error()};
}

Status stopSolver(SolverState& state, std::chrono::milliseconds forcedStopDelay) {
  Result<std::optional<SolverState::StopTarget>> target = state.stopTarget();
  if (!target) return Error{target.error()};
  if (!*target) return okStatus();
  const SolverState::StopTarget& run = **target;
  const Status written = writeWholeFile(run.stopFile, "parar");
  if (!state.isRecorded(run.stamp)) {
    // The run ended while the file was written and its clean-up may be past: do it here.
    std::error_code ignored;
    if (written) fs::remove(run.stopFile, ignored);
    return okStatus();
  }
  // Even an engine that keeps its stop file from being written is ended after the delay.
  state.armForcedStop(run.stamp, forcedStopDelay);
  if (!written) return Error{"Não foi possível pedir a paragem: " + written.error()};
  return okStatus();
}

}  // namespace calvara
