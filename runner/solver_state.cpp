/*
 * Tracks one run through claim, store and release, and terminates its engine when a delay runs
 * out, the run is released or the program exits. mutex_ guards the record and timersMutex_ the
 * timer threads; a timer drops the second before forceStop takes the first, so the two are not
 * held together.
 */
#include "runner/solver_state.h"

#include <utility>

namespace calvara {

template <class Body>
auto SolverState::locked(Body&& body) {
  const std::lock_guard lock(mutex_);
  try {
    return body();
  } catch (...) {
    // The lock outlives the try block, so the flag is still set under mutex_.
    broken_ = true;
    throw;
  }
}

SolverState::~SolverState() {
  {
    // Setting the flag under the lock keeps a timer from missing the wake-up between its check and
    // its sleep. The joins come after unlocking, because a woken timer needs this mutex to go on.
    const std::lock_guard lock(timersMutex_);
    timersClosing_ = true;
  }
  timersWake_.notify_all();
  for (Timer& timer : timers_) timer.thread.join();
}

Result<RunStamp> SolverState::claim(RunStamp proposed) {
  return locked([&]() -> Result<RunStamp> {
    if (broken_) return Error{kBrokenStateMessage};
    if (claimed_) return Error{kRunActiveMessage};
    if (closing_) return Error{kShuttingDownMessage};
    // With 1000 used last, a proposal of 1000 or, after the clock went back, 900 becomes 1001.
    const RunStamp stamp = proposed > lastStamp_ ? proposed : lastStamp_ + 1;
    lastStamp_ = stamp;
    claimed_ = stamp;
    return stamp;
  });
}

Status SolverState::store(RunStamp stamp, const std::filesystem::path& stopFile,
                          std::shared_ptr<ChildProcess> child) {
  return locked([&]() -> Status {
    if (broken_) return Error{kBrokenStateMessage};
    // Refuses an engine that was being started when shutDown ran; runSolver then terminates it.
    if (closing_) return Error{kShuttingDownMessage};
    if (claimed_ != stamp) return Error{kBrokenStateMessage};
    active_ = ActiveRun{stamp, stopFile, std::move(child)};
    return okStatus();
  });
}

void SolverState::release(RunStamp stamp) noexcept {
  std::shared_ptr<ChildProcess> child;
  try {
    locked([&] {
      if (broken_) return;
      if (claimed_ == stamp) claimed_.reset();
      if (active_ && active_->stamp == stamp) {
        child = std::move(active_->child);
        active_.reset();
      }
    });
  } catch (...) {
    // The state is marked broken; nothing else can be done here.
  }
  if (child && child->running()) child->terminate(ChildProcess::Termination::kRunOver);
}

Result<std::optional<SolverState::StopTarget>> SolverState::stopTarget() {
  return locked([&]() -> Result<std::optional<StopTarget>> {
    if (broken_) return Error{kBrokenStateMessage};
    if (!active_) return std::optional<StopTarget>();
    return std::optional<StopTarget>(StopTarget{active_->stopFile, active_->stamp});
  });
}

bool SolverState::isRecorded(RunStamp stamp) {
  const std::lock_guard lock(mutex_);
  return !broken_ && active_ && active_->stamp == stamp;
}

void SolverState::armForcedStop(RunStamp stamp, std::chrono::milliseconds delay) {
  const std::lock_guard lock(timersMutex_);
  // Forget the timers that have fired; a session arms only a few.
  std::erase_if(timers_, [](Timer& timer) {
    if (!timer.done->load()) return false;
    // Joining under timersMutex_ cannot deadlock: done is set after the timer's last use of that
    // mutex.
    timer.thread.join();
    return true;
  });
  auto done = std::make_shared<std::atomic<bool>>(false);
  std::thread thread([this, stamp, delay, done] {
    bool cancelled;
    {
      std::unique_lock wait(timersMutex_);
      cancelled = timersWake_.wait_for(wait, delay, [this] { return timersClosing_; });
    }
    if (!cancelled) forceStop(stamp);
    done->store(true);
  });
  timers_.push_back({std::move(thread), std::move(done)});
}

void SolverState::forceStop(RunStamp stamp) noexcept {
  try {
    locked([&] {
      if (broken_ || !active_ || active_->stamp != stamp || !active_->child) return;
      // Moved out, so later stops find no child, while active_ stays and isRecorded remains true
      // until release.
      std::shared_ptr<ChildProcess> child = std::move(active_->child);
      child->terminate(ChildProcess::Termination::kForcedStop);
    });
  } catch (...) {
    // Gives up silently, like a forced stop that finds nothing to stop.
  }
}

void SolverState::shutDown() noexcept {
  try {
    locked([&] {
      closing_ = true;
      if (!broken_ && active_ && active_->child) {
        active_->child->terminate(ChildProcess::Termination::kShutDown);
      }
    });
  } catch (...) {
  }
}

}  // namespace calvara
