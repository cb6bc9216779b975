// The generated schools the benchmarks measure on, the same every time: made by the "Nova
// escola" wizard from the Mozambique template, in two shifts of 5 days × 7 periods (odd grades in
// the morning), each subject of a shift taught by teachers who take a few of its classes each,
// and a clash-free timetable built greedily.
//
// - largeSchool: 90 classes (966 lessons, 2,805 weekly periods with a teacher), 185 teachers, a
//   few data faults so that the data check has findings to report (two repeated teacher codes,
//   every 97th lesson without a teacher), 2,712 placements (about 3 % of the periods unplaced).
// - smallSchool: 4 classes of grades 7, 8, 10 and 11, without a timetable: the school of
//   tests/fixtures/small-school.horario (bench_write_large_school --small writes it).
#pragma once

#include <array>
#include <vector>

#include "core/model/document.h"

namespace calvara::bench {

inline constexpr int kSchoolDays = 5;
inline constexpr int kSchoolPeriods = 7;

// Classes of each grade 1 to 12, per section A, B, C (grades 1 to 9 use only the first).
using ClassCounts = std::array<std::array<int, 3>, 12>;

// With data faults, every 97th lesson has no teacher and two teacher codes are repeated.
SchoolDocument generatedSchool(const ClassCounts& counts, bool dataFaults);
SchoolDocument largeSchool();
SchoolDocument smallSchool();

// The timetable's blocks scattered at random over the week: crowded with clashes, the worst case
// for the checker and the drag verdicts.
std::vector<Placement> scatteredPlacements(const SchoolDocument& doc, unsigned seed = 1);

}  // namespace calvara::bench
