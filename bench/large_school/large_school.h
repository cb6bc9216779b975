// The large school every benchmark measures on, the same every time: made by the "Nova escola"
// wizard from the Mozambique template, 90 classes in two shifts of 5 days × 7 periods (966
// lessons, 2,805 weekly periods with a teacher), 185 teachers each teaching one subject to a few
// classes of one shift, a few data faults so that the data check has findings to report (two
// repeated teacher codes, lessons without a teacher), and a clash-free timetable built greedily
// in which about 3 % of the periods stay unplaced (2,712 placements).
#pragma once

#include <vector>

#include "core/model/document.h"

namespace calvara::bench {

inline constexpr int kLargeSchoolDays = 5;
inline constexpr int kLargeSchoolPeriods = 7;

SchoolDocument largeSchool();

// The timetable's blocks scattered at random over the week: crowded with clashes, the worst case
// for the checker and the drag verdicts.
std::vector<Placement> scatteredPlacements(const SchoolDocument& doc, unsigned seed = 1);

}  // namespace calvara::bench
