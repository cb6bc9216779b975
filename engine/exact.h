// One question to the exact phase about the whole school: is there a timetable with at most K
// unplaced periods? "No" is a proof that K + 1 is the least; "yes" comes with such a timetable,
// which keeps every hard rule but may hold special-room blocks outside their rooms.
#pragma once

#include <atomic>
#include <vector>

#include "engine/exact_model.h"

namespace calvara::engine {

struct ExactOutcome {
  ExactAnswer answer = ExactAnswer::kUnknown;
  std::vector<int> positions;  // per block, when found (-1 = unplaced)
};

ExactOutcome exactAtMostUnplaced(const Model& model, int maxUnplaced, double seconds,
                                 const std::atomic<bool>* stop);

}  // namespace calvara::engine
