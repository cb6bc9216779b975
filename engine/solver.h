// One engine run from problem to result: model, fixed blocks, bounds, search, explanations and
// the final independent check. Never throws; a problem that cannot be solved gives status "error".
#pragma once

#include <atomic>
#include <functional>
#include <string>

#include "core/engine_contract/engine_problem.h"
#include "core/engine_contract/engine_result.h"

namespace calvara::engine {

struct SolveOptions {
  std::string stopFile;        // the run stops soon after this file appears ("" = none)
  double secondsOverride = 0;  // > 0: used instead of the problem's time limit
  int workers = 0;             // 0: one per available core, at most 8
  std::function<void(const std::string&)> progress;  // one JSON object per line
};

EngineResult solve(const EngineProblem& problem, const SolveOptions& options);

// Result for a problem text that cannot be read.
EngineResult errorResult(const std::string& message);

// Cores this process may run on.
int availableCores();

}  // namespace calvara::engine
