// The reading stage: the problem file's text, its JSON (abandoned as soon as the run must stop)
// and the ranges the program allows, so that no value a school could not have entered (a lesson
// of a hundred million periods, a shift of a thousand) reaches the model.
#pragma once

#include <string>

#include "core/engine_contract/engine_problem.h"
#include "core/util/result.h"
#include "engine/run_control.h"

namespace calvara::engine {

Result<EngineProblem> readProblemFile(const std::string& path, const RunControl& control);

// Fails with a Portuguese message naming the first value outside the document's own ranges.
Status checkProblemRanges(const EngineProblem& problem);

}  // namespace calvara::engine
