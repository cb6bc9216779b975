// What-ifs for the explanations: a change to the school's data as a user would make it on a page,
// and the bounds of one lesson, its class and its teacher once the change is made. A change that
// lowers the bound that forces a block out is the advice the block's reason gives.
//
// The bounds are computed on the lesson's neighbourhood only (its class's lessons, its teacher's
// lessons and whatever they need), which gives the same numbers as the whole problem: a class's
// and a teacher's bounds look no further.
#pragma once

#include <map>
#include <string>
#include <tuple>

#include "core/engine_contract/bounds.h"
#include "core/engine_contract/engine_model.h"
#include "core/engine_contract/engine_problem.h"

namespace calvara::engine {

struct Change {
  enum class Kind {
    kMaxGap,             // "Folga máxima para tempos seguidos" := value (minutes)
    kNoDoubles,          // the subject `id` without "Tempos duplos"
    kSubjectMaxPerDay,   // the subject's own daily maximum := value
    kTeacherMaxPerDay,   // the teacher's own daily maximum := value
    kTeacherMaxPerWeek,  // the teacher's own weekly maximum := value
    kTeacherFree,        // the teacher available in every period
    kShiftPeriods,       // the shift with `value` periods, the new ones after the last
    kUnpin,              // no fixed periods
  };
  Kind kind;
  std::string id;  // the subject, teacher or shift concerned
  int value = 0;
};

void applyChange(EngineProblem& problem, const Change& change);

// Changes made together: one piece of advice.
using Advice = std::vector<Change>;

// The bounds that concern one lesson.
struct LocalBounds {
  int lessonForced = 0;
  GroupBound cls, teacher;  // teacher stays empty for a lesson without one
};

class WhatIf {
 public:
  WhatIf(const EngineProblem& problem, const Model& model, int lesson);
  const EngineProblem& neighbourhood() const { return sub_; }
  // The bounds with the changes made (none: as they are). Remembered, since the explanations
  // ask for the same changes more than once.
  const LocalBounds& bounds(const Advice& changes = {}) const;
  // The neighbourhood with the changes made.
  EngineProblem changed(const Advice& changes) const;
  const std::string& lessonId() const { return lesson_; }

  // Changes as a key of a memo.
  using Key = std::vector<std::tuple<int, std::string, int>>;
  static Key keyOf(const Advice& changes);

 private:
  LocalBounds compute(const Advice& changes) const;

  EngineProblem sub_;
  std::string lesson_;
  mutable std::map<Key, LocalBounds> memo_;
};

}  // namespace calvara::engine
