/*
 * Computes lower bounds on the periods that must stay unplaced. Pinned blocks are taken out of
 * every day, slot and capacity first, the rest is maximised, and the pinned periods are added back
 * to the result. The bounds of the single lessons come first, because the class and teacher flows
 * use them as source capacities and as the forced share of the loss. Both flows treat a double
 * block as separate periods, so the pairing rule reaches them only through those capacities. Room
 * demand is tallied separately and does not enter the total.
 */
#include "core/engine_contract/bounds.h"

#include <algorithm>

#include "core/engine_contract/flow.h"

namespace calvara::engine {

namespace {

// A class slot is day * periods + period, so the division gives the day: with 6 periods, slot 13
// is on day 2. The block counts with its whole length on the day where it starts.
int fixedOnDay(const Model& m, int li, int day) {
  const int periods = m.periodsOf(m.lessons[li].cls);
  int n = 0;
  for (int b : m.lessons[li].blocks) {
    const MBlock& blk = m.blocks[b];
    if (blk.fixedSlot >= 0 && blk.fixedSlot / periods == day) n += blk.length;
  }
  return n;
}

// Class slots held by the fixed blocks of a class.
std::vector<char> classFixedCells(const Model& m, int cls) {
  std::vector<char> cells(m.days * m.periodsOf(cls), 0);
  for (int li : m.classLessons[cls])
    for (int b : m.lessons[li].blocks)
      for (int k = 0; m.blocks[b].fixedSlot >= 0 && k < m.blocks[b].length; ++k)
        cells[m.blocks[b].fixedSlot + k] = 1;
  return cells;
}

// Teacher slots held by the fixed blocks of a teacher, and the fixed periods of each day.
struct TeacherFixed {
  std::vector<int> slots;  // sorted
  std::vector<int> perDay;
  int total = 0;
};

TeacherFixed teacherFixed(const Model& m, int t) {
  TeacherFixed out;
  out.perDay.assign(m.days, 0);
  for (int b : m.teachers[t].blocks) {
    const MBlock& blk = m.blocks[b];
    if (blk.fixedSlot < 0) continue;
    const MShift& s = m.shifts[m.lessonShift(blk.lesson)];
    const int day = blk.fixedSlot / s.periods;
    // Class slots count only the periods of one shift, teacher slots those of all shifts. With 11
    // periods in a teacher day and a 5-period shift at offset 6, class slot 7 is day 1, period 2,
    // hence teacher slot 1 * 11 + 6 + 2 = 19.
    for (int k = 0; k < blk.length; ++k)
      out.slots.push_back(day * m.teacherDay + s.teacherOffset + blk.fixedSlot % s.periods + k);
    out.perDay[day] += blk.length;
    out.total += blk.length;
  }
  // Blocks arrive in lesson order, not slot order, and the binary search in holds needs them
  // sorted.
  std::sort(out.slots.begin(), out.slots.end());
  return out;
}

bool holds(const TeacherFixed& f, int tslot) {
  return std::binary_search(f.slots.begin(), f.slots.end(), tslot);
}

// Periods of the lesson's non-fixed blocks that the lesson alone can hold: the source of the
// lesson in both flows.
int freeCapacity(const MLesson& l, const LessonBound& b) {
  // maxPlaceable includes the pinned periods, so they come off here and both callers add them
  // again after the flow.
  return std::max(0, b.maxPlaceable - l.fixedPeriods);
}

// The lessons and slots on the source side of the cut, kept only when they tell something.
void keepCut(GroupBound& g, const FlowNetwork& f, const std::vector<std::pair<int, int>>& lessons,
             const std::vector<std::pair<int, int>>& slots) {
  // Needs load, placeable and forced to be final, so it must run after the flow. Without
  // competition both lists stay empty.
  if (g.competition() <= 0) return;
  const auto& side = f.sourceSide();
  for (auto [li, node] : lessons)
    if (side[node]) g.competing.push_back(li);
  for (auto [slot, node] : slots)
    if (side[node]) g.slots.push_back(slot);
}

}  // namespace

// Runs a reachability table over the days: which numbers of singles and doubles can be placed
// together, given what each day still offers. Pinned blocks stay out of the table and only use up
// periods and daily allowance.
LessonBound lessonBound(const Model& m, int li) {
  const MLesson& l = m.lessons[li];
  const MShift& shift = m.shifts[m.classes[l.cls].shift];
  const int P = shift.periods;
  int singles = 0, doubles = 0;
  std::vector<int> fixedDay(m.days, 0);
  std::vector<char> fixedCell(m.days * P, 0);
  for (int b : l.blocks) {
    const MBlock& blk = m.blocks[b];
    if (blk.fixedSlot >= 0) {
      fixedDay[blk.fixedSlot / P] += blk.length;
      for (int k = 0; k < blk.length; ++k) fixedCell[blk.fixedSlot + k] = 1;
    } else if (blk.length == 2) {
      ++doubles;
    } else {
      ++singles;
    }
  }
  int dayCap = l.dayMax;
  // A lesson without a teacher is limited by its own daily maximum alone.
  if (l.teacher >= 0) dayCap = std::min(dayCap, m.teachers[l.teacher].maxPerDay);
  // reach[s][t]: s singles and t doubles can be placed on the days seen so far.
  std::vector<std::vector<char>> reach(singles + 1, std::vector<char>(doubles + 1, 0));
  reach[0][0] = 1;
  LessonBound out;
  for (int d = 0; d < m.days; ++d) {
    std::vector<char> free(P, 0);
    int avail = 0;
    for (int p = 0; p < P; ++p) {
      bool ok = !fixedCell[d * P + p];
      if (l.teacher >= 0 &&
          m.teachers[l.teacher].unavailable[d * m.teacherDay + shift.teacherOffset + p])
        ok = false;
      free[p] = ok;
      avail += ok;
    }
    // The lesson's own pinned periods are not free here, so a day with nothing else open is not
    // counted.
    if (avail > 0) ++out.daysAvailable;
    int pairs = 0;  // disjoint double positions, greedy from the left (optimal on a line)
    for (int p = 0; p + 1 < P; ++p) {
      if (free[p] && free[p + 1] && shift.doubleOk[p]) {
        ++pairs;
        // Together with the loop's own increment this jumps past both periods of the pair. Five
        // free periods in a row, all joinable, give pairs at 0 and 2, so two.
        ++p;
      }
    }
    // Pinned periods may already exceed the daily maximum; the day then offers nothing instead of
    // a negative allowance.
    int cap = std::max(0, dayCap - fixedDay[d]);
    // Results go into a copy while reach is read, so one day's allowance cannot be spent twice.
    // The copy also keeps the states that leave this day empty.
    auto next = reach;
    for (int s = 0; s <= singles; ++s) {
      for (int t = 0; t <= doubles; ++t) {
        if (!reach[s][t]) continue;
        for (int dt = 0; dt <= pairs && t + dt <= doubles && 2 * dt <= cap; ++dt) {
          // Singles fit into any free period that the doubles leave, so comparing totals is
          // enough. With cap 4, five free periods and one double, up to two singles can join it.
          for (int ds = 0; s + ds <= singles && 2 * dt + ds <= cap && 2 * dt + ds <= avail; ++ds)
            next[s + ds][t + dt] = 1;
        }
      }
    }
    reach = std::move(next);
  }
  int best = 0;
  for (int s = 0; s <= singles; ++s)
    for (int t = 0; t <= doubles; ++t)
      if (reach[s][t]) best = std::max(best, s + 2 * t);
  // The pinned periods were kept out of the table and count as placed: 3 reachable periods and 2
  // pinned ones give 5.
  for (int d = 0; d < m.days; ++d) best += fixedDay[d];
  out.maxPlaceable = best;
  return out;
}

// Source → lesson (what the lesson alone can hold) → lesson's day (its daily maximum and its
// teacher's) → class slot where the class and the teacher are free → sink.
GroupBound classBound(const Model& m, int c, const std::vector<LessonBound>& lb) {
  const MShift& shift = m.shifts[m.classes[c].shift];
  const int P = shift.periods;
  const std::vector<char> classFixed = classFixedCells(m, c);
  FlowNetwork f;
  const int source = f.addNode(), sink = f.addNode();
  std::vector<std::pair<int, int>> slotNodes;
  // Pinned slots get a node too, so that slotNodes can be indexed by class slot below, but no edge
  // to the sink, so nothing can flow through them.
  for (int s = 0; s < m.days * P; ++s) {
    slotNodes.push_back({s, f.addNode()});
    if (!classFixed[s]) f.addEdge(slotNodes.back().second, sink, 1);
  }
  GroupBound g;
  int fixedTotal = 0;
  std::vector<std::pair<int, int>> lessonNodes;
  for (int li : m.classLessons[c]) {
    const MLesson& l = m.lessons[li];
    g.load += l.hours;
    g.forced += lb[li].forced(l);
    fixedTotal += l.fixedPeriods;
    const int node = f.addNode();
    lessonNodes.push_back({li, node});
    f.addEdge(source, node, freeCapacity(l, lb[li]));
    const MTeacher* t = l.teacher >= 0 ? &m.teachers[l.teacher] : nullptr;
    const TeacherFixed tf = t ? teacherFixed(m, l.teacher) : TeacherFixed{};
    for (int d = 0; d < m.days; ++d) {
      int cap = l.dayMax - fixedOnDay(m, li, d);
      // tf.perDay covers the teacher's pinned blocks in all classes, not just this one. The
      // remaining allowance is applied to each lesson separately, which can only make the bound
      // more generous.
      if (t) cap = std::min(cap, t->maxPerDay - tf.perDay[d]);
      if (cap <= 0) continue;
      const int day = f.addNode();
      f.addEdge(node, day, cap);
      for (int q = 0; q < P; ++q) {
        const int ts = d * m.teacherDay + shift.teacherOffset + q;
        if (classFixed[d * P + q] || (t && (t->unavailable[ts] || holds(tf, ts)))) continue;
        f.addEdge(day, slotNodes[d * P + q].second, 1);
      }
    }
  }
  // The flow carries only periods that are not pinned, while load counts all of them, so the
  // pinned ones are added before the two are compared.
  g.placeable = f.maxFlow(source, sink) + fixedTotal;
  keepCut(g, f, lessonNodes, slotNodes);
  return g;
}

// Source → lesson → lesson's day (its daily maximum) → teacher slot where the teacher and the
// class are free → teacher's day (the teacher's daily maximum) → week (weekly maximum) → sink.
GroupBound teacherBound(const Model& m, int t, const std::vector<LessonBound>& lb) {
  const MTeacher& teacher = m.teachers[t];
  const TeacherFixed tf = teacherFixed(m, t);
  FlowNetwork f;
  const int source = f.addNode(), sink = f.addNode(), week = f.addNode();
  // Pinned periods bypass the network, so their share is taken off the weekly and daily capacities
  // in advance.
  f.addEdge(week, sink, teacher.maxPerWeek - tf.total);
  std::vector<int> dayNode(m.days);
  for (int d = 0; d < m.days; ++d) {
    dayNode[d] = f.addNode();
    f.addEdge(dayNode[d], week, teacher.maxPerDay - tf.perDay[d]);
  }
  std::vector<int> slotNode(static_cast<size_t>(m.days) * m.teacherDay, -1);
  std::vector<std::pair<int, int>> slotNodes, lessonNodes;
  // Creates the node of a teacher slot on first use, so only slots that some lesson can reach
  // enter the network. The single unit to the day node keeps two lessons from sharing a slot; d
  // must be the day of ts.
  auto slot = [&](int ts, int d) {
    if (slotNode[ts] < 0) {
      slotNode[ts] = f.addNode();
      slotNodes.push_back({ts, slotNode[ts]});
      f.addEdge(slotNode[ts], dayNode[d], 1);
    }
    return slotNode[ts];
  };
  GroupBound g;
  std::vector<int> fixedClassOf;  // classes whose fixed cells are in `classFixed`
  std::vector<std::vector<char>> classFixed;
  for (int li : teacher.lessons) {
    const MLesson& l = m.lessons[li];
    g.load += l.hours;
    g.forced += lb[li].forced(l);
    const int node = f.addNode();
    lessonNodes.push_back({li, node});
    f.addEdge(source, node, freeCapacity(l, lb[li]));
    auto known = std::find(fixedClassOf.begin(), fixedClassOf.end(), l.cls);
    if (known == fixedClassOf.end()) {
      fixedClassOf.push_back(l.cls);
      classFixed.push_back(classFixedCells(m, l.cls));
      // The push_back may have invalidated the iterator, so it is set again to the new last
      // element.
      known = fixedClassOf.end() - 1;
    }
    const std::vector<char>& cf = classFixed[known - fixedClassOf.begin()];
    const MShift& shift = m.shifts[m.classes[l.cls].shift];
    for (int d = 0; d < m.days; ++d) {
      // Only the lesson's own maximum applies here; the teacher's is shared by all lessons through
      // the day nodes.
      const int cap = l.dayMax - fixedOnDay(m, li, d);
      if (cap <= 0) continue;
      const int day = f.addNode();
      f.addEdge(node, day, cap);
      for (int q = 0; q < shift.periods; ++q) {
        const int ts = d * m.teacherDay + shift.teacherOffset + q;
        if (cf[d * shift.periods + q] || teacher.unavailable[ts] || holds(tf, ts)) continue;
        f.addEdge(day, slot(ts, d), 1);
      }
    }
  }
  g.placeable = f.maxFlow(source, sink) + tf.total;
  keepCut(g, f, lessonNodes, slotNodes);
  return g;
}

std::vector<RoomBound> roomBounds(const Model& m) {
  std::vector<int> demand(m.rooms.size() * m.shifts.size(), 0);
  for (const MBlock& b : m.blocks) {
    // Blocks are marked only for lessons that have a room, so l.room is a valid index below.
    if (!b.wantsRoom) continue;
    const MLesson& l = m.lessons[b.lesson];
    demand[l.room * m.shifts.size() + m.classes[l.cls].shift] += b.length;
  }
  std::vector<RoomBound> out;
  for (size_t r = 0; r < m.rooms.size(); ++r) {
    for (size_t s = 0; s < m.shifts.size(); ++s) {
      const int wanted = demand[r * m.shifts.size() + s];
      if (wanted == 0) continue;
      // Supply is counted in periods: capacity 2 over 5 days of 6 periods gives 60.
      out.push_back({static_cast<int>(r), static_cast<int>(s), wanted,
                     m.rooms[r].capacity * m.days * m.shifts[s].periods});
    }
  }
  return out;
}

Bounds computeBounds(const Model& m, const std::function<bool()>& keepGoing) {
  Bounds out;
  auto stop = [&](size_t i) {
    // Asks keepGoing only at indices 255, 511 and so on, to keep the call rare. An empty function
    // means never stop.
    if ((i & 255) != 255 || !keepGoing || keepGoing()) return false;
    out.complete = false;
    return true;
  };
  const int nl = static_cast<int>(m.lessons.size());
  out.lessons.reserve(nl);
  for (int li = 0; li < nl; ++li) {
    // Without the bounds of all lessons no flow can be built, so the total stays 0, which is still
    // a valid bound.
    if (stop(li)) return out;
    out.lessons.push_back(lessonBound(m, li));
  }
  int byClass = 0, byTeacher = 0;
  for (size_t c = 0; c < m.classes.size(); ++c) {
    if (stop(c)) break;
    out.classes.push_back(classBound(m, static_cast<int>(c), out.lessons));
    byClass += out.classes.back().deficit();
  }
  for (size_t t = 0; t < m.teachers.size() && out.complete; ++t) {
    if (stop(t)) break;
    out.teachers.push_back(teacherBound(m, static_cast<int>(t), out.lessons));
    byTeacher += out.teachers.back().deficit();
  }
  // Lessons without a teacher are in no teacher's group, so their own forced loss is added here to
  // complete that total.
  for (int li = 0; li < nl; ++li)
    if (m.lessons[li].teacher < 0) byTeacher += out.lessons[li].forced(m.lessons[li]);
  // Both totals describe the same lessons from two sides, so adding them would count losses twice.
  // With 3 by class and 5 by teacher, 5 are proven.
  out.unplacedPeriods = std::max(byClass, byTeacher);
  return out;
}

}  // namespace calvara::engine
