// Taking an engine result into the document's numbering: the Timetable record built from an
// EngineResult and the document the problem was built from. The caller checks the placements
// (checker.h) before storing it.
#pragma once

#include <chrono>
#include <string>

#include "core/engine_contract/engine_result.h"
#include "core/model/document.h"

namespace calvara {

// Day positions become document days (−1 for a position beyond the active days, which the checker
// reports as `day`); `locked` comes from `fixed`, `inRoom` from a true-like `room`; statistics
// default to "", 0 and false; `generatedAt` is `now` in UTC with milliseconds; `edited` unset.
// The engine's name and messages are cut to kMaxTextChars characters.
Timetable timetableFromResult(
    const SchoolDocument& doc, const EngineResult& result,
    std::chrono::system_clock::time_point now = std::chrono::system_clock::now());

// "2025-03-01T08:05:09.042Z".
std::string isoUtcMillis(std::chrono::system_clock::time_point time);

}  // namespace calvara
