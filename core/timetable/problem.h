// From the school document to the engine's problem: the EngineProblem (active days renumbered
// from 0, lessons with weekly periods only, the fixed periods), its compact text, and the data
// signature that tells whether a timetable still matches the data.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/engine_contract/engine_problem.h"
#include "core/model/document.h"
#include "core/util/enum_text.h"

namespace calvara {

struct ProblemOptions {
  // The locked placements of the current timetable become fixed periods.
  bool keepLocked = false;
  // The current timetable goes with the problem as its reference, so that the engine moves as
  // few of its lessons as it can (the locked ones are kept as well).
  bool fewestMoves = false;
};

// The runs the run panel starts: "Gerar novo horário", "Recalcular (manter …)", "Reajustar".
enum class RunMode { kFresh, kKeepLocked, kFewestMoves };
inline constexpr EnumText<RunMode> kRunModeTexts[] = {{RunMode::kFresh, "fresh"},
                                                      {RunMode::kKeepLocked, "keepLocked"},
                                                      {RunMode::kFewestMoves, "fewestMoves"}};
constexpr ProblemOptions problemOptions(RunMode mode) {
  return {.keepLocked = mode == RunMode::kKeepLocked, .fewestMoves = mode == RunMode::kFewestMoves};
}

EngineProblem buildProblem(const SchoolDocument& doc, ProblemOptions options = {});

// Compact JSON with the keys in the problem's order, minimal escaping and JavaScript's number
// form: the text the engine reads and the signature hashes.
std::string writeEngineProblem(const EngineProblem& problem);

// FNV-1a, 32 bits, over the UTF-16 code units of a UTF-8 text (a character outside the Basic
// Multilingual Plane gives its two surrogate units), so the value equals the browser's.
uint32_t fnv1aUtf16(std::string_view utf8);

// The hash of the problem text built without locked placements and with the time limit and the
// seed set to 0, as 8 lower-case hex digits.
std::string computeDataSignature(const SchoolDocument& doc);

}  // namespace calvara
