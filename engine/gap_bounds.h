// Proofs of how many teacher gaps any timetable has, without a solver: each teacher alone in
// each shift, the periods of their lessons spread over the days as far as the lessons' daily
// maxima and the teacher's let them (a lesson of 5 periods at most 1 a day comes on 5 days),
// each day's periods in the narrowest stretch of the teacher's free periods that holds them.
// Everything else (other teachers, the classes, double blocks) is relaxed, so each is a true
// bound, and the gaps of different teachers and shifts add up.
#pragma once

#include <vector>

#include "core/engine_contract/engine_model.h"

namespace calvara::engine {

// One teacher in one shift: least[u] is the fewest gaps with at most u of their periods there
// left out (never rising with u); empty when nothing is proven.
struct TeacherShiftGaps {
  int teacher = 0;
  std::vector<int> least;
};

std::vector<TeacherShiftGaps> teacherGapBounds(const Model& model);

// The fewest gaps of these teachers together with at most `unplaced` periods left out.
int leastTeacherGaps(const std::vector<TeacherShiftGaps>& bounds, const std::vector<int>& teachers,
                     int unplaced);

}  // namespace calvara::engine
