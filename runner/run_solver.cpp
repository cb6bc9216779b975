#include "runner/run_solver.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <optional>
#include <set>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "core/util/text.h"
#include "disk/error_text.h"
#include "disk/whole_file.h"
#include "runner/child_process.h"
#include "runner/progress_line.h"

namespace calvara {
namespace {

namespace fs = std::filesystem;

Result<RunStamp> clockStamp() {
  const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
  const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch).count();
  if (millis < 0) return Error{"O relógio do sistema indica uma data anterior a 1970."};
  return static_cast<RunStamp>(millis);
}

// The run's own files: the problem file is created locked and the lock is held until the files
// are gone, so a later start can tell them from those of a run that was killed. They are deleted
// on every way out of a run, a failed start included: a leftover problem file is of no use to
// anybody.
class RunFilesCleanup {
 public:
  explicit RunFilesCleanup(RunFiles files) : files_(std::move(files)) {}
  RunFilesCleanup(const RunFilesCleanup&) = delete;
  RunFilesCleanup& operator=(const RunFilesCleanup&) = delete;
  ~RunFilesCleanup() { removeNow(); }

  // Locks the problem file (created empty) and writes `problem` into it; the error is the
  // system's. A file another start removed between its opening and its locking is made again.
  Status writeProblem(std::string_view problem) {
    for (int attempt = 0; attempt < 3 && lock_ < 0; ++attempt) {
      const int fd = ::open(files_.problem.c_str(),
                            O_RDONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0666);
      if (fd < 0) return Error{systemErrorText(errno)};
      int locked;
      while ((locked = ::flock(fd, LOCK_EX)) != 0 && errno == EINTR) {
      }
      struct stat held {};
      struct stat named {};
      if (locked == 0 && ::fstat(fd, &held) == 0 && ::lstat(files_.problem.c_str(), &named) == 0 &&
          held.st_ino == named.st_ino && held.st_dev == named.st_dev) {
        lock_ = fd;
      } else {
        ::close(fd);
      }
    }
    if (lock_ < 0) return Error{systemErrorText(ENOLCK)};
    return writeWholeFile(files_.problem, problem);
  }

  // Files that never existed are no failure; the lock goes last.
  void removeNow() noexcept {
    std::error_code ignored;
    fs::remove(files_.problem, ignored);
    fs::remove(files_.result, ignored);
    fs::remove(files_.stop, ignored);
    if (lock_ >= 0) ::close(lock_);
    lock_ = -1;
  }

 private:
  RunFiles files_;
  int lock_ = -1;
};

// The stamp of a run file's name ("problema-STAMP.json", "resultado-STAMP.json", "parar-STAMP"),
// none for any other name.
std::optional<RunStamp> runStampOf(const std::string& name) {
  for (const auto& [prefix, suffix] : {std::pair{"problema-", ".json"},
                                       std::pair{"resultado-", ".json"}, std::pair{"parar-", ""}}) {
    const std::string_view start(prefix);
    const std::string_view end(suffix);
    if (!name.starts_with(start) || !name.ends_with(end)) continue;
    const std::string digits = name.substr(start.size(), name.size() - start.size() - end.size());
    RunStamp stamp = 0;
    const auto [last, error] = std::from_chars(digits.data(), digits.data() + digits.size(), stamp);
    // Written back, the stamp must give the same name (no sign, no leading zero).
    if (error == std::errc() && last == digits.data() + digits.size() &&
        std::to_string(stamp) == digits) {
      return stamp;
    }
  }
  return std::nullopt;
}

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

  if (Status written = cleanup.writeProblem(problem); !written) {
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

void removeAbandonedRunFiles(const fs::path& folder) {
  std::error_code ec;
  std::set<RunStamp> stamps;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
    if (const auto stamp = runStampOf(entry.path().filename().string())) stamps.insert(*stamp);
  }
  for (const RunStamp stamp : stamps) {
    const RunFiles files = runFiles(folder, stamp);
    const int fd = ::open(files.problem.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    // A lock that cannot be had is a live run's; a file that cannot be opened for another reason
    // cannot be told, and stays.
    const bool abandoned =
        fd >= 0 ? ::flock(fd, LOCK_EX | LOCK_NB) == 0 : errno == ENOENT || errno == ELOOP;
    if (abandoned) {
      fs::remove(files.problem, ec);
      fs::remove(files.result, ec);
      fs::remove(files.stop, ec);
    }
    if (fd >= 0) ::close(fd);
  }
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
