// What a timetable moved from the one it was adjusted from: per lesson, the periods of the
// reference that it no longer holds and those it holds that the reference did not have, each
// as (day, period) in the document's numbering. A lesson's periods are interchangeable, so a
// period counts as moved only when the lesson no longer has one at that day and period.
#pragma once

#include <span>
#include <string>
#include <utility>
#include <vector>

#include "core/model/document.h"

namespace calvara {

struct LessonMoves {
  Id lessonId;
  std::vector<std::pair<int, int>> from;  // the reference's, sorted
  std::vector<std::pair<int, int>> to;    // the timetable's, sorted
};

// The lessons that moved, in the order the reference first names them (then the timetable).
std::vector<LessonMoves> timetableMoves(std::span<const Placement> reference,
                                        std::span<const Placement> placements);

// The periods of the reference moved: the sum of the lessons' `from`.
int movedPeriods(const std::vector<LessonMoves>& moves);

// "12 aulas mudaram de tempo; pelo menos 9 tinham de mudar.", singular where it is one, and
// " (mínimo provado)" where the engine proved the count the least and it still is.
std::string movesSummary(int moved, int least, bool proven = false);

}  // namespace calvara
