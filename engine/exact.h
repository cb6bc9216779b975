// The exact phase: the hard rules as a SAT problem for CaDiCaL, asking whether a timetable with
// at most K unplaced periods exists. "No" is a proof that K + 1 is the least; "yes" comes with
// such a timetable. Special rooms are left out of the encoding (a block may always be held
// outside its room), so a "no" stays a proof and a "yes" keeps every hard rule.
// Lessons, not blocks, carry the variables: "a block of length n of this lesson starts here",
// so that interchangeable blocks of one lesson do not multiply the search.
#pragma once

#include <atomic>
#include <vector>

#include "core/engine_contract/engine_model.h"

namespace calvara::engine {

enum class ExactAnswer { kFound, kNone, kUnknown };

struct ExactOutcome {
  ExactAnswer answer = ExactAnswer::kUnknown;
  std::vector<int> positions;  // per block, when found (-1 = unplaced)
};

ExactOutcome exactAtMostUnplaced(const Model& model, int maxUnplaced, double seconds,
                                 const std::atomic<bool>* stop);

}  // namespace calvara::engine
