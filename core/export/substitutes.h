// Who can stand in for an absent teacher: the teachers free in a slot, ranked so that those
// already at school next to that period come first and those at their daily limit last.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/export/timetable_index.h"

namespace calvara {

struct SubstituteCandidate {
  const Teacher* teacher = nullptr;
  int lessonsToday = 0;         // periods the teacher already gives that day, any shift
  bool presentInShift = false;  // has a lesson in the shift that day
  bool adjacent = false;        // has a lesson of the shift in the period before or after
  bool atDailyLimit = false;    // lessonsToday reached the teacher's (or the school's) daily max
  // 0 adjacent, 1 present in the shift, 2 would have to come to school, 3 at the daily limit.
  int rank = 2;
};

// Every teacher but the absent one, in document order, who is neither unavailable nor teaching
// at (day, shift position, period k), ordered by rank, then by lessons that day; ties keep
// document order.
std::vector<SubstituteCandidate> substituteCandidates(const TimetableIndex& index,
                                                      std::string_view absentTeacherId, int day,
                                                      int shift, int k);

// One period that the absent teacher gives on a day, with the candidates for it.
struct SubstitutionItem {
  const PlacedLesson* lesson = nullptr;
  int shift = 0;  // position of the class's shift
  int period = 0;
  std::vector<SubstituteCandidate> candidates;
};

// Each period covered by the teacher's placements on the day, in classes whose shift exists,
// sorted by the shift's position and then by period.
std::vector<SubstitutionItem> substitutionItems(const TimetableIndex& index,
                                                std::string_view teacherId, int day);

}  // namespace calvara
