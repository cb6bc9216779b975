// The runner's tests: a run folder inside the test's folder, the scripted stand-in engine, and a
// collector of progress lines that a test can wait on while a run goes on in another thread.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "runner/run_solver.h"
#include "temp_folder.h"

namespace calvara::testing {

// Progress lines as they arrive, from any thread.
class ProgressLog {
 public:
  void add(const std::string& line) {
    {
      const std::lock_guard lock(mutex_);
      lines_.push_back(line);
    }
    changed_.notify_all();
  }

  std::vector<std::string> lines() {
    const std::lock_guard lock(mutex_);
    return lines_;
  }

  // Waits until `count` lines have arrived; a generous bound only keeps a broken run from
  // hanging the test.
  bool waitFor(std::size_t count) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, std::chrono::seconds(20),
                             [&] { return lines_.size() >= count; });
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::string> lines_;
};

class RunnerTest : public TempFolderTest {
 protected:
  std::filesystem::path runFolder() const { return root() / "cache" / "org.calvara.horarios"; }

  SolverRun standInRun(ProgressLog* log) const {
    return SolverRun{runFolder(), findEngine(CALVARA_STANDIN_ENGINE),
                     [log](const std::string& line) {
                       if (log) log->add(line);
                     }};
  }

  // Files left in the run folder (none is the rule after every run).
  std::set<std::string> leftovers() const { return fileNames(runFolder()); }
};

}  // namespace calvara::testing
