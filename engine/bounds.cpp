/*
 * Computes how many periods must stay unplaced at least, by relaxing the timetable problem. A
 * table of reachable counts first bounds each lesson alone; a flow from lessons through days then
 * bounds the lessons of each class and of each teacher together. Inside a class or teacher the
 * larger of the flow's excess and the lessons' own shortfalls counts, and these are summed over
 * classes and over teachers. The two sums view the same lessons, so the larger one is the result.
 */
#include "engine/bounds.h"

#include <algorithm>
#include <cstdint>

namespace calvara::engine {

namespace {

// Most periods of one lesson over the week when nothing else competes for the periods.
LessonBound lessonBound(const Model& m, int li) {
  const MLesson& l = m.lessons[li];
  const MShift& shift = m.shifts[m.classes[l.cls].shift];
  const int P = shift.periods;
  int singles = 0, doubles = 0;
  std::vector<int> fixedOnDay(m.days, 0);
  std::vector<char> fixedCell(m.days * P, 0);
  for (int b : l.blocks) {
    const MBlock& blk = m.blocks[b];
    if (blk.fixedSlot >= 0) {
      // Slots number the week day by day, so with P = 6 slot 14 is period 2 of day 2, both counted
      // from zero.
      fixedOnDay[blk.fixedSlot / P] += blk.length;
      for (int k = 0; k < blk.length; ++k) fixedCell[blk.fixedSlot + k] = 1;
    } else if (blk.length == 2) {
      ++doubles;
    } else {
      ++singles;
    }
  }
  int dayCap = l.dayMax;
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
    if (avail > 0) ++out.daysAvailable;
    int pairs = 0;  // disjoint double positions, greedy from the left (optimal on a line)
    for (int p = 0; p + 1 < P; ++p) {
      if (free[p] && free[p + 1] && shift.doubleOk[p]) {
        ++pairs;
        // Skips the pair's second period so that pairs stay disjoint: five free periods in a row
        // that allow doubles give two pairs, not four.
        ++p;
      }
    }
    // Fixed blocks use up the day's maximum first; they may already exceed it, hence the floor at
    // zero.
    int cap = std::max(0, dayCap - fixedOnDay[d]);
    // Extends a copy, so that what this day adds is not extended again by the same day. With one
    // double, three singles and two free days of at most 2 periods, (2, 1) is reached but not (3,
    // 1): 4 of 5 periods fit.
    auto next = reach;
    for (int s = 0; s <= singles; ++s) {
      for (int t = 0; t <= doubles; ++t) {
        if (!reach[s][t]) continue;
        for (int dt = 0; dt <= pairs && t + dt <= doubles && 2 * dt <= cap; ++dt) {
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
  // Fixed blocks were kept out of the table, so their periods are added back.
  for (int d = 0; d < m.days; ++d) best += fixedOnDay[d];
  out.maxPlaceable = best;
  return out;
}

// Largest flow through a small dense network (Edmonds-Karp); n is at most a few dozen.
int maxFlow(std::vector<std::vector<int>> cap, int source, int sink) {
  const int n = static_cast<int>(cap.size());
  int total = 0;
  // Each round finds a shortest path with spare capacity by breadth-first search; when none
  // reaches the sink, the flow is largest.
  while (true) {
    std::vector<int> prev(n, -1);
    prev[source] = source;
    std::vector<int> queue = {source};
    for (size_t i = 0; i < queue.size() && prev[sink] < 0; ++i) {
      int u = queue[i];
      for (int v = 0; v < n; ++v)
        if (prev[v] < 0 && cap[u][v] > 0) {
          prev[v] = u;
          queue.push_back(v);
        }
    }
    if (prev[sink] < 0) return total;
    int push = INT32_MAX;
    for (int v = sink; v != source; v = prev[v]) push = std::min(push, cap[prev[v]][v]);
    for (int v = sink; v != source; v = prev[v]) {
      cap[prev[v]][v] -= push;
      // The reverse capacity lets a later path take back flow sent here, without which the total
      // could stop short of the maximum.
      cap[v][prev[v]] += push;
    }
    total += push;
  }
}

// Periods of a lesson that can go on a day, for the lesson alone: its daily maximum and the
// periods its teacher is free.
int lessonDayCap(const Model& m, int li, int d) {
  const MLesson& l = m.lessons[li];
  const MShift& shift = m.shifts[m.classes[l.cls].shift];
  // The teacher's daily maximum is left out here: for a teacher's group it enters through that
  // day's capacity to the sink.
  int free = 0;
  for (int p = 0; p < shift.periods; ++p)
    free += l.teacher < 0 ||
            !m.teachers[l.teacher].unavailable[d * m.teacherDay + shift.teacherOffset + p];
  return std::min(free, l.dayMax);
}

// Most periods of a group of lessons when each day offers dayCap[d] periods to the group.
int groupFlow(const Model& m, const std::vector<int>& group, const std::vector<int>& dayCap) {
  const int n = static_cast<int>(group.size());
  // Lessons are nodes 0 to n − 1 and days n to n + days − 1; three lessons over five days put the
  // source at 8 and the sink at 9.
  const int source = n + m.days, sink = source + 1;
  std::vector<std::vector<int>> cap(sink + 1, std::vector<int>(sink + 1, 0));
  for (int i = 0; i < n; ++i) {
    cap[source][i] = m.lessons[group[i]].hours;
    for (int d = 0; d < m.days; ++d) cap[i][n + d] = lessonDayCap(m, group[i], d);
  }
  for (int d = 0; d < m.days; ++d) cap[n + d][sink] = dayCap[d];
  return maxFlow(std::move(cap), source, sink);
}

}  // namespace

Bounds computeBounds(const Model& m) {
  Bounds out;
  const int nl = static_cast<int>(m.lessons.size());
  std::vector<int> lessonForced(nl, 0);
  for (int li = 0; li < nl; ++li) {
    out.lessons.push_back(lessonBound(m, li));
    lessonForced[li] = std::max(0, m.lessons[li].hours - out.lessons[li].maxPlaceable);
  }

  // Per class: the larger of the shift's capacity excess and the lessons' own bounds.
  out.classExcess.assign(m.classes.size(), 0);
  std::vector<int> classLoad(m.classes.size(), 0), classForced(m.classes.size(), 0);
  for (int li = 0; li < nl; ++li) {
    classLoad[m.lessons[li].cls] += m.lessons[li].hours;
    classForced[m.lessons[li].cls] += lessonForced[li];
  }
  int byClass = 0;
  for (size_t c = 0; c < m.classes.size(); ++c) {
    std::vector<int> group;
    for (int li = 0; li < nl; ++li)
      if (m.lessons[li].cls == static_cast<int>(c)) group.push_back(li);
    std::vector<int> dayCap(m.days, m.shifts[m.classes[c].shift].periods);
    out.classCapacity.push_back(groupFlow(m, group, dayCap));
    out.classExcess[c] = std::max(0, classLoad[c] - out.classCapacity.back());
    // The larger, not the sum, since both figures can count the same unplaced period.
    byClass += std::max(out.classExcess[c], classForced[c]);
  }

  // Per teacher: free periods (with the daily maximum) and the weekly maximum.
  out.teacherExcess.assign(m.teachers.size(), 0);
  std::vector<int> teacherLoad(m.teachers.size(), 0), teacherForced(m.teachers.size(), 0);
  std::vector<std::vector<char>> teachesShift(m.teachers.size(),
                                              std::vector<char>(m.shifts.size(), 0));
  int byTeacher = 0;
  for (int li = 0; li < nl; ++li) {
    const MLesson& l = m.lessons[li];
    if (l.teacher < 0) {
      // A lesson without a teacher belongs to no teacher's group, so its own bound is added
      // directly.
      byTeacher += lessonForced[li];
      continue;
    }
    teacherLoad[l.teacher] += l.hours;
    teacherForced[l.teacher] += lessonForced[li];
    teachesShift[l.teacher][m.classes[l.cls].shift] = 1;
  }
  for (size_t t = 0; t < m.teachers.size(); ++t) {
    const MTeacher& tt = m.teachers[t];
    int free = 0;
    std::vector<int> dayCap(m.days, 0);
    for (int d = 0; d < m.days; ++d) {
      int day = 0;
      for (size_t s = 0; s < m.shifts.size(); ++s) {
        // Only shifts in which the teacher has lessons offer periods the teacher can use.
        if (!teachesShift[t][s]) continue;
        for (int p = 0; p < m.shifts[s].periods; ++p)
          day += !tt.unavailable[d * m.teacherDay + m.shifts[s].teacherOffset + p];
      }
      dayCap[d] = std::min(day, tt.maxPerDay);
      free += dayCap[d];
    }
    std::vector<int> group;
    for (int li = 0; li < nl; ++li)
      if (m.lessons[li].teacher == static_cast<int>(t)) group.push_back(li);
    int cap = std::min({free, tt.maxPerWeek, groupFlow(m, group, dayCap)});
    out.teacherCapacity.push_back(cap);
    out.teacherExcess[t] = std::max(0, teacherLoad[t] - cap);
    byTeacher += std::max(out.teacherExcess[t], teacherForced[t]);
  }
  out.unplacedPeriods = std::max(byClass, byTeacher);
  return out;
}

}  // namespace calvara::engine
