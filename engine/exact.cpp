/*
 * Builds an exact model over all lessons, fixes the limit on unplaced periods in it and solves
 * once; the positions stay empty unless a timetable is found.
 */
#include "engine/exact.h"

#include <numeric>

namespace calvara::engine {

ExactOutcome exactAtMostUnplaced(const Model& m, int maxUnplaced, double seconds,
                                 const std::atomic<bool>* stop) {
  std::vector<int> lessons(m.lessons.size());
  std::iota(lessons.begin(), lessons.end(), 0);
  ExactLimits limits;
  limits.stop = stop;
  ExactModel model(m, std::move(lessons), limits);
  model.fix({Measure::kUnplacedPeriods, maxUnplaced});
  ExactOutcome out;
  out.answer = model.solve({}, seconds);
  if (out.answer != ExactAnswer::kFound) return out;
  // found() writes only the blocks that move, so the fixed ones are set here first.
  out.positions.assign(m.blocks.size(), -1);
  for (size_t b = 0; b < m.blocks.size(); ++b)
    if (m.blocks[b].fixedSlot >= 0) out.positions[b] = m.blocks[b].fixedSlot;
  std::vector<char> rooms(m.blocks.size(), 0);
  model.found(out.positions, rooms);
  return out;
}

}  // namespace calvara::engine
