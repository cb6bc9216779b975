// One engine run from problem to result, in named stages: model, fixed blocks, bounds, search,
// exact phase, final check, explanations. Every stage watches the run's limits (time and stop
// file), so the result is ready within the time limit and soon after a stop. Never throws: a
// problem that cannot be solved, or a run that ran out of memory, gives status "error".
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/engine_contract/engine_problem.h"
#include "core/engine_contract/engine_result.h"
#include "engine/run_control.h"

namespace calvara::engine {

struct SolveOptions {
  std::string stopFile;        // the run stops soon after this file appears ("" = none)
  double secondsOverride = 0;  // > 0: used instead of the problem's time limit
  int workers = 0;             // 0: one per available core, at most 8
  std::function<void(const std::string&)> progress;  // one JSON object per line
  // What the exact phase may take, at most; half of what the ceiling leaves when it is known.
  std::size_t exactMemoryBytes = std::size_t{1} << 30;
  std::size_t memoryCeiling = SIZE_MAX;
  std::function<std::size_t()> memoryInUse;  // the process's, when known
};

// One run within the limits of a run already under way (the program's, whose clock started
// before the problem was read; options.stopFile is then not used). What the stages built lives
// as long as the Run, so the program can write the result before any of it is freed.
class Run {
 public:
  Run(const EngineProblem& problem, const SolveOptions& options, RunControl& control);
  ~Run();
  EngineResult solve();

 private:
  class Stages;
  std::unique_ptr<Stages> stages_;
  RunControl& control_;
};

EngineResult solve(const EngineProblem& problem, const SolveOptions& options);

// Result of a run that has no timetable to give, after `seconds`.
EngineResult errorResult(const std::string& message, bool stoppedByUser = false,
                         double seconds = 0);

// The message of a run that ran out of memory.
extern const char* const kOutOfMemory;

// Cores this process may run on.
int availableCores();

}  // namespace calvara::engine
