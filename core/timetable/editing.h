// The rules of hand edits of a timetable: move or swap a block, place a missing block, remove and
// lock blocks, and the verdict of every cell while a block is dragged. Each operation is a pure
// function of the document and the current placements; nothing changes until the caller stores
// the new list. A move or an added block is accepted only when the checker finds no problem that
// was not there before.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/document.h"
#include "core/timetable/checker.h"

namespace calvara {

// Lesson id, day and period joined by "|": identifies a block in the list.
std::string placementKey(const Placement& placement);

struct EditResult {
  bool ok = false;
  std::vector<Placement> placements;  // the new list when ok, else the unchanged list
  std::string reason;                 // the message shown when refused
};

EditResult movePlacement(const SchoolDocument& doc, std::span<const Placement> placements,
                         std::string_view key, int day, int period);

EditResult placeBlock(const SchoolDocument& doc, std::span<const Placement> placements,
                      std::string_view lessonId, int length, int day, int period);

EditResult removePlacement(std::span<const Placement> placements, std::string_view key);

// The block with that key has `locked` inverted; nothing else changes.
std::vector<Placement> toggleLock(std::span<const Placement> placements, std::string_view key);

// The configured number of periods of the shift of the lesson's class; none when the lesson, its
// class or the shift is missing.
std::optional<int> shiftPeriodCount(const SchoolDocument& doc, std::string_view lessonId);

// The candidate findings without a counterpart (same code and message) among the current ones,
// each current finding matching at most one candidate. Because messages name the class, teacher,
// day and period, a clash that moves elsewhere counts as new.
std::vector<TimetableFinding> newFindings(std::span<const TimetableFinding> current,
                                          std::span<const TimetableFinding> candidate);

EditResult acceptIfNoNewProblems(const SchoolDocument& doc, std::span<const Placement> current,
                                 std::span<const Placement> candidate);

// What is being dragged: a placed block (its key) or a pending block (lesson id and length).
struct DragItem {
  std::optional<std::string> placementKey;
  Id lessonId;
  int length = 1;
};

struct TargetVerdict {
  std::string cell;  // day index and period joined by "|"
  bool ok = false;
  std::string reason;
};

// The verdict of dropping the item on each cell: the given days in their order, each with the
// periods 0 to periodCount − 1. The same as movePlacement or placeBlock at each cell.
std::vector<TargetVerdict> targetMap(const SchoolDocument& doc,
                                     std::span<const Placement> placements, const DragItem& item,
                                     std::span<const int> days, int periodCount);

}  // namespace calvara
