// Why a block stayed unplaced, in words a school secretary can act on: the rule or the class,
// teacher or room that blocks it.
#pragma once

#include <string>

#include "engine/bounds.h"
#include "engine/state.h"

namespace calvara::engine {

std::string explainUnplaced(const State& state, const Bounds& bounds, int block);

}  // namespace calvara::engine
