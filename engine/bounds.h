// Counting arguments that prove how many periods must stay unplaced whatever the timetable:
// each lesson alone (its daily maximum, its teacher's free periods and daily maximum, its double
// blocks), each class (its shift's capacity) and each teacher (free periods, weekly maximum).
// Each bound is a relaxation, so the sums below are true lower bounds.
#pragma once

#include <vector>

#include "engine/model.h"

namespace calvara::engine {

struct LessonBound {
  int maxPlaceable = 0;   // most periods of the lesson that any timetable can hold
  int daysAvailable = 0;  // days on which its teacher has at least one free period
};

struct Bounds {
  int unplacedPeriods = 0;  // proven least number of unplaced periods
  std::vector<LessonBound> lessons;
  // Periods of a class or teacher beyond what its days can hold (shift periods, free periods,
  // daily maxima of teacher and subjects, weekly maximum), with that capacity.
  std::vector<int> classExcess, classCapacity;
  std::vector<int> teacherExcess, teacherCapacity;
};

Bounds computeBounds(const Model& model);

}  // namespace calvara::engine
