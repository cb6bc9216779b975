#include "engine/run_control.h"

#include <algorithm>
#include <filesystem>
#include <limits>

namespace calvara::engine {

namespace {

constexpr double kNever = std::numeric_limits<double>::infinity();
// After a stop the explanations get this long; the write follows.
constexpr double kWrapUpAfterStop = 0.25;
constexpr auto kPoll = std::chrono::milliseconds(20);

}  // namespace

RunControl::RunControl(std::string stopFile, Clock::time_point start)
    : stopFile_(std::move(stopFile)), start_(start), searchEnd_(kNever), limit_(kNever) {
  poll();  // a stop file that is already there stops the run before it starts
  watcher_ = std::thread([this] { watch(); });
}

RunControl::~RunControl() {
  done_ = true;
  watcher_.join();
}

void RunControl::setTimeLimit(double seconds, double reserve) {
  limit_ = seconds;
  searchEnd_ = std::max(0.0, seconds - reserve);
}

double RunControl::elapsed() const {
  return std::chrono::duration<double>(Clock::now() - start_).count();
}

double RunControl::searchRemaining() const { return std::max(0.0, searchEnd_.load() - elapsed()); }

double RunControl::wrapUpRemaining() const {
  // Half of the reserve goes to the explanations, the rest to the check and the write.
  double end = (searchEnd_.load() + limit_.load()) / 2;
  double stopAt = stopSeenAt_.load();
  if (stopAt >= 0) end = std::min(end, stopAt + kWrapUpAfterStop);
  return std::max(0.0, end - elapsed());
}

void RunControl::poll() {
  if (!stopFile_.empty() && !userStop_.load()) {
    std::error_code ec;
    if (std::filesystem::exists(stopFile_, ec)) {
      stopSeenAt_ = elapsed();
      userStop_ = true;
      stop_ = true;
    }
  }
  if (elapsed() >= searchEnd_.load()) stop_ = true;
}

void RunControl::watch() {
  while (!done_.load()) {
    try {
      poll();
    } catch (...) {
      // Out of memory for a path: the next round asks again.
    }
    std::this_thread::sleep_for(kPoll);
  }
}

}  // namespace calvara::engine
