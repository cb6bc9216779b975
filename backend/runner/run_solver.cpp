#include "backend/runner/run_solver.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "backend/files/posix_io.h"
#include "backend/files/utf8.h"
#include "backend/runner/child_process.h"
#include "backend/runner/progress_line.h"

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

// The result file as text; the error is the reason it could not be read.
Result<std::string> readResult(const fs::path& file) {
  Result<std::string> bytes = readWholeFile(file);
  if (!bytes) return bytes;
  if (!isValidUtf8(*bytes)) return Error{"o ficheiro de resultado não é texto UTF-8 válido"};
  return bytes;
}

std::string exitCodeText(const ChildProcess::ExitCode& code) {
  return code ? "Some(" + std::to_string(*code) + ")" : "None";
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
    return Error{"Não foi possível criar " + folder.string() + ": " + created.message()};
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
    child->terminate();
    return Error{stored.error()};
  }

  Result<ChildProcess::ExitCode> ended = child->watch([&](std::string_view lineBytes) {
    if (!run.onProgress) return;
    try {
      run.onProgress(progressText(lineBytes));
    } catch (...) {
      // A progress line that cannot be shown must not end the run.
    }
  });
  std::optional<std::string> watchError;
  ChildProcess::ExitCode exitCode;
  if (ended) {
    exitCode = *ended;
  } else {
    watchError = "Erro no motor de cálculo: " + ended.error();
  }
  claim.releaseNow();

  Result<std::string> result = readResult(files.result);
  cleanup.removeNow();

  if (watchError) return Error{*watchError};
  if (result) return result;
  return Error{"O motor terminou sem resultado (código " + exitCodeText(exitCode) +
               "): " + result.error()};
}

Status stopSolver(SolverState& state, std::chrono::milliseconds forcedStopDelay) {
  Result<std::optional<SolverState::StopTarget>> target = state.stopTarget();
  if (!target) return Error{target.error()};
  if (!*target) return okStatus();
  const SolverState::StopTarget& run = **target;
  if (Status written = writeWholeFile(run.stopFile, "parar"); !written) {
    return Error{"Não foi possível pedir a paragem: " + written.error()};
  }
  if (!state.isRecorded(run.stamp)) {
    // The run ended while the file was written and its clean-up may be past: do it here.
    std::error_code ignored;
    fs::remove(run.stopFile, ignored);
    return okStatus();
  }
  state.armForcedStop(run.stamp, forcedStopDelay);
  return okStatus();
}

}  // namespace calvara
