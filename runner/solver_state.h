// SolverState: the record of the one engine run that may be under way, shared by run_solver,
// stop_solver and the forced stops they arm. One per application (or per command-line run).
//
// Its lock is held only for short steps (check, store, take), never while files are written,
// the engine starts or its output is awaited. A run is claimed before its files are written, so
// of two runs that arrive together exactly one proceeds. There is no lock poisoning in C++: an
// exception that escapes while the lock is held marks the state broken, and every later step
// fails with kBrokenStateMessage.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "core/util/result.h"
#include "runner/child_process.h"

namespace calvara {

// Milliseconds since 1970-01-01 UTC when a run started; names its files and identifies it.
using RunStamp = std::uint64_t;

inline constexpr char kBrokenStateMessage[] = "Estado interno inválido.";
inline constexpr char kRunActiveMessage[] = "Já está a decorrer um cálculo.";
inline constexpr char kShuttingDownMessage[] = "O programa está a terminar.";

class SolverState {
 public:
  SolverState() = default;
  SolverState(const SolverState&) = delete;
  SolverState& operator=(const SolverState&) = delete;
  // Pending forced stops are cancelled. No run may be under way any more.
  ~SolverState();

  // Claims the one run. The stamp given back is `proposed`, or the next unused one when an
  // earlier run of this state already had it, so no two runs share files or a forced stop.
  Result<RunStamp> claim(RunStamp proposed);

  // Records the started engine of the claimed run `stamp`: from now on it can be stopped.
  Status store(RunStamp stamp, const std::filesystem::path& stopFile,
               std::shared_ptr<ChildProcess> child);

  // Ends the claim of `stamp` (its run is over or its start failed). An engine still held in
  // the record and still running is terminated.
  void release(RunStamp stamp) noexcept;

  struct StopTarget {
    std::filesystem::path stopFile;
    RunStamp stamp;
  };
  // The running engine's stop file and stamp; nothing when no engine runs.
  Result<std::optional<StopTarget>> stopTarget();

  // True while the engine of `stamp` is recorded.
  bool isRecorded(RunStamp stamp);

  // After `delay`, terminates the engine of `stamp` if that run is still recorded; a run that
  // ended meanwhile, or a newer one, is left alone.
  void armForcedStop(RunStamp stamp, std::chrono::milliseconds delay);

  // For the program's exit: terminates the running engine and refuses new runs.
  void shutDown() noexcept;

 private:
  struct ActiveRun {
    RunStamp stamp;
    std::filesystem::path stopFile;
    std::shared_ptr<ChildProcess> child;  // taken out when terminated by force
  };
  struct Timer {
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> done;
  };

  // Runs `body` under the lock; an exception escaping it marks the state broken.
  template <class Body>
  auto locked(Body&& body);
  void forceStop(RunStamp stamp) noexcept;

  std::mutex mutex_;
  bool broken_ = false;
  bool closing_ = false;
  std::optional<RunStamp> claimed_;  // from claim to release
  std::optional<ActiveRun> active_;  // from store to release: the record
  RunStamp lastStamp_ = 0;

  std::mutex timersMutex_;
  std::condition_variable timersWake_;
  bool timersClosing_ = false;
  std::vector<Timer> timers_;
};

}  // namespace calvara
