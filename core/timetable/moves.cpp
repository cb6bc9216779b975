/*
 * Compares two lists of placements lesson by lesson and words the outcome for the user. Both lists
 * are broken into single (day, period) cells per lesson, and the differences of the two sets are
 * what left and what arrived. The count and the sentence build on that.
 */
#include "core/timetable/moves.h"

#include <algorithm>
#include <map>
#include <set>

namespace calvara {

std::vector<LessonMoves> timetableMoves(std::span<const Placement> reference,
                                        std::span<const Placement> placements) {
  std::vector<Id> order;
  std::map<Id, std::pair<std::set<std::pair<int, int>>, std::set<std::pair<int, int>>>> periods;
  auto add = [&](std::span<const Placement> list, bool isReference) {
    for (const Placement& p : list) {
      auto [it, added] = periods.try_emplace(p.lessonId);
      if (added) order.push_back(p.lessonId);
      auto& cells = isReference ? it->second.first : it->second.second;
      // A block of length 2 at period 3 fills periods 3 and 4, so splitting it into two single
      // blocks there moves nothing.
      for (int k = 0; k < p.length; ++k) cells.insert({p.day, p.period + k});
    }
  };
  add(reference, true);
  add(placements, false);
  std::vector<LessonMoves> out;
  for (const Id& id : order) {
    const auto& [was, now] = periods.at(id);
    LessonMoves m{id, {}, {}};
    // std::set_difference needs sorted input, which the sets give. From {(0,1), (0,2)} to {(0,2),
    // (1,1)}, `from` is (0,1) and `to` is (1,1).
    std::set_difference(was.begin(), was.end(), now.begin(), now.end(), std::back_inserter(m.from));
    std::set_difference(now.begin(), now.end(), was.begin(), was.end(), std::back_inserter(m.to));
    if (!m.from.empty() || !m.to.empty()) out.push_back(std::move(m));
  }
  return out;
}

int movedPeriods(const std::vector<LessonMoves>& moves) {
  int n = 0;
  for (const LessonMoves& m : moves) n += static_cast<int>(m.from.size());
  return n;
}

std::string movesSummary(int moved, int least, bool proven) {
  const std::string first = moved == 0   ? "Nenhuma aula mudou de tempo"
                            : moved == 1 ? "1 aula mudou de tempo"
                                         : std::to_string(moved) + " aulas mudaram de tempo";
  // Without a bound above 0 the sentence ends after the count, even when `proven` is true.
  if (least <= 0) return first + ".";
  return first + "; pelo menos " + std::to_string(least) +
         (least == 1 ? " tinha de mudar" : " tinham de mudar") +
         (proven && moved == least ? " (mínimo provado)." : ".");
}

}  // namespace calvara
