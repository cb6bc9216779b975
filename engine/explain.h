// Why blocks stayed unplaced, in words a school secretary can act on. Each unplaced block is
// charged to the bound that forces it out (the teacher's weekly maximum; the lesson alone; its
// class's or its teacher's lessons competing for too few free periods) or, when no bound does,
// to what stands in its way in the timetable found. The reason names the rule that binds with its
// numbers, and the change to the data that would let the blocks in: a change tried on the bounds
// before it is offered. The blocks of one lesson with one reason share one text, which counts
// them.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/engine_contract/bounds.h"
#include "core/engine_contract/engine_problem.h"
#include "engine/state.h"

namespace calvara::engine {

// The reason of every block that `best` leaves unplaced (indexed by block; "" for the placed
// ones). `leastProven`: no timetable leaves fewer periods out. Once `secondsLeft` says 0 the
// remaining reasons skip the trial of changes.
std::vector<std::string> explainUnplaced(const EngineProblem& problem, const State& best,
                                         const Bounds& bounds, bool leastProven,
                                         const std::function<double()>& secondsLeft);

}  // namespace calvara::engine
