// The limits of one run, shared by every stage from the first byte read to the result written:
// the stop file (watched from a thread of its own), the time limit and the moments at which the
// search must end and the result must be out. Stages poll shouldStop() or hand flag() to code
// that polls an atomic; none of them waits for another to notice.
#pragma once

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

namespace calvara::engine {

class RunControl {
 public:
  using Clock = std::chrono::steady_clock;

  // Starts watching `stopFile` ("" = never stops by file). The time limit is unknown until the
  // problem is read: until then only the stop file ends the run.
  explicit RunControl(std::string stopFile, Clock::time_point start = Clock::now());
  ~RunControl();
  RunControl(const RunControl&) = delete;
  RunControl& operator=(const RunControl&) = delete;

  // The whole run's budget in seconds, counted from the start; `reserve` of it is kept for the
  // stages after the search (checks, explanations, the write).
  void setTimeLimit(double seconds, double reserve);

  double elapsed() const;
  bool stopRequested() const { return userStop_.load(std::memory_order_relaxed); }
  // The search and the exact phase must end: the stop file appeared or their time is up.
  bool shouldStop() const { return stop_.load(std::memory_order_relaxed); }
  const std::atomic<bool>* flag() const { return &stop_; }
  // Seconds left for the search and the exact phase (never negative).
  double searchRemaining() const;
  // Seconds left before the result must be written: the time limit, or shortly after a stop.
  double wrapUpRemaining() const;

 private:
  void poll();
  void watch();

  const std::filesystem::path stopFile_;
  const Clock::time_point start_;
  std::atomic<double> searchEnd_;  // seconds from start
  std::atomic<double> limit_;
  std::atomic<double> stopSeenAt_{-1};
  std::atomic<bool> stop_{false}, userStop_{false}, done_{false};
  std::thread watcher_;
};

}  // namespace calvara::engine
