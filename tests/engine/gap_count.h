// Teacher gaps of an engine result, counted from its placements alone, for the engine's tests.
#pragma once

#include <map>
#include <set>
#include <string>
#include <tuple>

#include "core/engine_contract/engine_problem.h"
#include "core/engine_contract/engine_result.h"

namespace calvara::test {

// The free periods between a teacher's first and last period of a day, in each shift.
inline int teacherGapsOf(const EngineProblem& p, const EngineResult& r) {
  std::map<std::string, const EngineLesson*> lessons;
  for (const auto& l : p.lessons) lessons[l.id] = &l;
  std::map<std::string, std::string> shiftOf;
  for (const auto& c : p.classes) shiftOf[c.id] = c.shift;
  std::map<std::tuple<std::string, int, std::string>, std::set<int>> busy;
  for (const auto& pl : r.placements) {
    const EngineLesson& l = *lessons.at(pl.lesson);
    for (int q = pl.period; q < pl.period + pl.length && !l.teacherId.empty(); ++q)
      busy[{l.teacherId, pl.day, shiftOf.at(l.classId)}].insert(q);
  }
  int gaps = 0;
  for (const auto& [key, periods] : busy)
    gaps += *periods.rbegin() - *periods.begin() + 1 - static_cast<int>(periods.size());
  return gaps;
}

}  // namespace calvara::test
