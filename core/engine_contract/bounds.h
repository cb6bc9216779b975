// Proofs of how many periods must stay unplaced whatever the timetable. Each lesson alone (its
// daily maximum, its teacher's free periods and daily maximum, its double blocks and the pause
// rule); then, per class and per teacher, a flow of the lessons' periods through their days into
// the periods where the class, the teacher and the lesson are all free (a bipartite matching with
// the daily and weekly maxima on the way). Each is a relaxation of the hard rules, so every
// deficit is a true lower bound, and the periods of different classes (or teachers) are disjoint,
// so their deficits add up.
#pragma once

#include <functional>
#include <vector>

#include "core/engine_contract/engine_model.h"

namespace calvara::engine {

struct LessonBound {
  int maxPlaceable = 0;   // most periods of the lesson that any timetable can hold
  int daysAvailable = 0;  // days on which its teacher has at least one free period
  int forced(const MLesson& l) const { return l.hours - maxPlaceable; }
};

// One class or one teacher.
struct GroupBound {
  int load = 0;       // weekly periods of its lessons
  int placeable = 0;  // most of them that any timetable holds
  int forced = 0;     // of load − placeable, the part that the lessons alone already force
  int deficit() const { return load - placeable; }
  // What the lessons alone do not explain: periods lost to competition for shared periods.
  int competition() const { return deficit() - forced; }
  // When there is competition: the lessons that compete (the source side of a minimum cut) and
  // the slots they compete for (class slots for a class, teacher slots for a teacher).
  std::vector<int> competing;
  std::vector<int> slots;
};

// One special room in one shift: the periods its lessons want in it against the places it has.
// A period held outside the room still counts as placed, so a shortfall leaves lessons out of
// the room, not out of the timetable.
struct RoomBound {
  int room = 0;
  int shift = 0;
  int demand = 0;  // periods that the lessons of the shift's classes want in the room
  int supply = 0;  // its capacity in every period of the shift's week
  int shortfall() const { return demand > supply ? demand - supply : 0; }
};

struct Bounds {
  int unplacedPeriods = 0;  // proven least number of unplaced periods
  bool complete = true;     // false when the run had to stop before every group was counted
  std::vector<LessonBound> lessons;
  std::vector<GroupBound> classes, teachers;
};

// Stops early (with a smaller, still valid bound) when `keepGoing` says so.
Bounds computeBounds(const Model& model, const std::function<bool()>& keepGoing = {});

LessonBound lessonBound(const Model& model, int lesson);
GroupBound classBound(const Model& model, int cls, const std::vector<LessonBound>& lessons);
GroupBound teacherBound(const Model& model, int teacher, const std::vector<LessonBound>& lessons);
// The special rooms, per shift whose classes want them, in the order of the rooms.
std::vector<RoomBound> roomBounds(const Model& model);

}  // namespace calvara::engine
