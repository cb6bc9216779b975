// EngineResult: the engine's answer (status, findings, statistics, placements, unplaced blocks),
// with its JSON writer and reader, shared by the engine and the code that takes results in.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/util/result.h"

namespace calvara {

struct EngineIssue {
  std::string level;  // "error" or "warning"
  std::string message;
};

struct EngineStats {
  std::optional<std::string> engine;
  std::optional<double> seconds;
  std::optional<bool> minimumUnplacedProven;
  std::optional<bool> stoppedByUser;
  std::optional<int> classGaps;
  std::optional<int> teacherGaps;
  // The least teacher gaps of any timetable that places as many periods with as few class gaps
  // (0 when nothing is proven), and whether `teacherGaps` is that least.
  std::optional<int> teacherGapsLowerBound;
  std::optional<bool> teacherGapsProven;
  // With a reference timetable: its periods not held where it has them, at least how many of
  // them any timetable that places as many periods must move, and whether `moved` is that least.
  std::optional<int> moved;
  std::optional<int> movesLowerBound;
  std::optional<bool> movesProven;
};

struct EnginePlacement {
  std::string lesson;
  int day = 0;  // active-day position
  int period = 0;
  int length = 1;
  bool fixed = false;
  std::optional<bool> room;  // absent: held in the special room when the subject has one
};

struct EngineUnplaced {
  std::string lesson;
  int length = 1;
  std::string message;
};

struct EngineResult {
  std::string status;  // "complete", "partial" or "error"
  std::vector<EngineIssue> issues;
  std::optional<EngineStats> stats;
  std::vector<EnginePlacement> placements;
  std::vector<EngineUnplaced> unplaced;
};

// Compact JSON; absent optional values are left out.
std::string writeEngineResult(const EngineResult& result);
// The same text handed to `sink` in pieces of about a megabyte, so that a large result is never
// held whole while it is written.
void writeEngineResult(const EngineResult& result,
                       const std::function<void(std::string_view)>& sink);

// Reads a result text. Missing lists count as empty and unknown keys are ignored; `room` takes
// any value and keeps whether it is true-like. Fails on text that is not a JSON object or on a
// listed key of the wrong type.
Result<EngineResult> readEngineResult(const std::string& text);

// Fails as soon as the text's "placements" or "unplaced" list is found to hold more than
// `maxBlocks` entries, reading no further: a result too large for its problem is refused before
// it costs the time and memory of a full reading. Text that is not JSON passes (reading it says
// why it is not a result).
Status checkResultSize(std::string_view text, std::size_t maxBlocks);

}  // namespace calvara
