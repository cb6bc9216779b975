// Proofs of how many periods of the reference timetable must move, whatever the timetable: those
// that no timetable of the problem can hold, and per class and per teacher a flow of the
// lessons' periods into the periods where they may be held (a period costs nothing where the
// reference has it), with the daily and weekly maxima and the fixed periods on the way. The most
// periods of the reference that a flow keeps in place bounds those that any timetable keeps, so
// the rest must move. Every period of a class (or a teacher) belongs to it alone, so the bounds
// of different classes (or teachers) add up.
#pragma once

#include <functional>
#include <vector>

#include "core/engine_contract/bounds.h"
#include "core/engine_contract/engine_model.h"

namespace calvara::engine {

struct MoveBounds {
  int lost = 0;  // the model's lostReference
  std::vector<int> classes, teachers;
  std::vector<int> lessons;  // for the lessons without a teacher, each alone; 0 for the others
  // The least over some lessons that share no class or teacher with the others: the larger of
  // their classes' and their teachers' (with the lessons without a teacher), lost ones apart.
  int least(const Model& model, const std::vector<int>& part) const;
  int total(const Model& model) const;
};

// For the timetables that leave out at most `unplaced` periods (INT_MAX: any timetable), with
// `placed` the counting bounds on unplaced periods: each class (or teacher) leaves out at least
// its own deficit, so at most `unplaced` less the others' deficits, and its flow must hold the
// rest. That makes the bound stronger where a period that must move takes the place of another.
// Stops early (with smaller, still valid bounds) when `keepGoing` says so.
MoveBounds moveBounds(const Model& model, const Bounds& placed, int unplaced,
                      const std::function<bool()>& keepGoing = {});

}  // namespace calvara::engine
