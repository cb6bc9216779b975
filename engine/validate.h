// The engine's last check before it writes: every hard rule re-checked on the result itself,
// straight from the problem text's records. It shares no code with the model or the search, so
// a fault there cannot hide here.
#pragma once

#include <string>
#include <vector>

#include "core/engine_contract/engine_problem.h"
#include "core/engine_contract/engine_result.h"

namespace calvara::engine {

struct Violation {
  int placement = -1;  // index into result.placements; -1 when no single placement is to blame
  std::string message;
};

std::vector<Violation> validateResult(const EngineProblem& problem, const EngineResult& result);

}  // namespace calvara::engine
