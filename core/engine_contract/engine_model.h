// The engine's own view of a problem: entities numbered densely, lessons cut into the blocks that
// the search places, and for every block the start slots that the static rules allow (inside the
// shift, double blocks not across a long pause, teacher available). Built once from EngineProblem.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/engine_contract/engine_problem.h"
#include "core/engine_contract/engine_result.h"
#include "core/util/result.h"

namespace calvara::engine {

enum class Pref { kNone, kEarly, kLate };

// The periods of a block from `period` on that fall in the half of a shift of `periods` periods
// that its subject does not prefer.
inline int wrongHalf(Pref pref, int period, int length, int periods) {
  int n = 0;
  for (int q = period; q < period + length; ++q)
    n += (pref == Pref::kEarly && 2 * q >= periods) || (pref == Pref::kLate && 2 * q < periods - 1);
  return n;
}

struct MShift {
  std::string name;
  int periods = 0;
  int teacherOffset = 0;       // first period of this shift in a teacher's day
  std::vector<int> pause;      // pause[p]: minutes between periods p and p + 1
  std::vector<char> doubleOk;  // doubleOk[p]: p and p + 1 may form one double block
};

struct MClass {
  std::string name;
  int shift = 0;
};

struct MTeacher {
  std::string name;
  int maxPerDay = 0;
  int maxPerWeek = 0;
  bool ownMaxPerDay = false;  // the teacher's own maxima, not the general rules'
  bool ownMaxPerWeek = false;
  std::vector<char> unavailable;  // [day * teacherDay + shift offset + period]
  std::vector<int> lessons;
  std::vector<int> blocks;  // every block of the teacher's lessons
};

struct MRoom {
  std::string name;
  int capacity = 0;
};

struct MLesson {
  std::string id;
  std::string subjectName;
  int source = 0;   // index in the problem's lessons
  int subject = 0;  // index in the problem's subjects
  int cls = 0;
  int teacher = -1;  // -1: the lesson has no teacher
  int room = -1;     // special room, -1 when the subject has none
  int hours = 0;
  int dayMax = 0;
  int roomPeriods = 0;
  int fixedPeriods = 0;
  bool ownDayMax = false;    // the subject's own daily maximum, not the general rule's
  bool shareDayMax = false;  // raised above the rule to an even share of the week
  bool isDouble = false;
  Pref pref = Pref::kNone;
  std::vector<int> blocks;
  std::vector<int> reference;  // class slots of its periods in the reference timetable, sorted
};

struct MBlock {
  int lesson = 0;
  int length = 1;
  int fixedSlot = -1;       // class slot (day * periods + period) of a pinned block
  bool wantsRoom = false;   // this block counts towards the lesson's special-room periods
  bool weeklyCut = false;   // left out by the search: the teacher's weekly maximum is reached
  std::vector<int> starts;  // class slots where the block may start
};

struct Model {
  int days = 0;
  int teacherDay = 0;  // periods of all shifts in one teacher day
  int maxGap = 0;      // minutes between two periods of one double block, at most
  std::vector<std::string> dayNames;
  std::vector<MShift> shifts;
  std::vector<MClass> classes;
  std::vector<MTeacher> teachers;
  std::vector<MRoom> rooms;
  std::vector<MLesson> lessons;
  std::vector<MBlock> blocks;
  std::vector<std::vector<int>> classLessons;
  std::vector<EngineIssue> warnings;
  // The reference timetable, when the problem has one: its periods, repeats collapsed, and
  // those that no timetable of this problem can hold (of a lesson gone or without periods, on a
  // day or at a period its class no longer has), which are moved whatever happens.
  bool hasReference = false;
  int referencePeriods = 0;
  int lostReference = 0;

  int periodsOf(int cls) const { return shifts[classes[cls].shift].periods; }
  int lessonShift(int lesson) const { return classes[lessons[lesson].cls].shift; }
  std::string label(int lesson) const {
    return classes[lessons[lesson].cls].name + " / " + lessons[lesson].subjectName;
  }
  // The periods of the lesson's reference that a block of `length` from `start` holds.
  int referenceHits(int lesson, int start, int length) const {
    int n = 0;
    for (int slot : lessons[lesson].reference) n += slot >= start && slot < start + length;
    return n;
  }
};

// Fails with a Portuguese message when the problem is inconsistent (an unknown class, subject,
// teacher, shift or room; a shift without periods that a class uses; a fixed entry outside its
// shift or beyond the lesson's periods), or when `keepGoing` (asked between stages and every few
// thousand lessons) says to stop.
Result<Model> buildModel(const EngineProblem& problem, const std::function<bool()>& keepGoing = {});

}  // namespace calvara::engine
