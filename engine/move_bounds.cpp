#include "engine/move_bounds.h"

#include <algorithm>
#include <climits>
#include <deque>

namespace calvara::engine {

namespace {

// Minimum-cost flow by successive cheapest paths, found by Bellman-Ford with a queue: the
// networks are a class's or a teacher's week, and some costs are negative.
class CostFlow {
 public:
  int addNode() {
    out_.emplace_back();
    return static_cast<int>(out_.size()) - 1;
  }
  void addEdge(int from, int to, int capacity, int cost) {
    out_[from].push_back(static_cast<int>(edges_.size()));
    edges_.push_back({to, capacity, cost});
    out_[to].push_back(static_cast<int>(edges_.size()));
    edges_.push_back({from, 0, -cost});
  }

  struct Outcome {
    int flow = 0;
    int cost = 0;
    int cheapest = 0;  // the cost of the cheapest flow of any amount
  };
  // The cheapest flow of at least `least` (less only where the capacities allow no more).
  Outcome run(int source, int sink, int least) {
    Outcome o;
    const size_t n = out_.size();
    std::vector<int> dist(n), via(n);
    std::vector<char> queued(n, 0);
    std::deque<int> queue;
    for (;;) {
      std::fill(dist.begin(), dist.end(), INT_MAX);
      dist[source] = 0;
      queue.assign(1, source);
      while (!queue.empty()) {
        const int u = queue.front();
        queue.pop_front();
        queued[u] = 0;
        for (int e : out_[u]) {
          const Edge& x = edges_[e];
          if (x.capacity <= 0 || dist[u] + x.cost >= dist[x.to]) continue;
          dist[x.to] = dist[u] + x.cost;
          via[x.to] = e;
          if (!queued[x.to]) {
            queued[x.to] = 1;
            queue.push_back(x.to);
          }
        }
      }
      // The paths' costs only grow: past the least flow, one that costs nothing is the end.
      if (dist[sink] == INT_MAX || (dist[sink] >= 0 && o.flow >= least)) break;
      int push = INT_MAX;
      for (int v = sink; v != source; v = edges_[via[v] ^ 1].to)
        push = std::min(push, edges_[via[v]].capacity);
      if (dist[sink] > 0) push = std::min(push, least - o.flow);
      for (int v = sink; v != source; v = edges_[via[v] ^ 1].to) {
        edges_[via[v]].capacity -= push;
        edges_[via[v] ^ 1].capacity += push;
      }
      o.flow += push;
      o.cost += push * dist[sink];
      o.cheapest = std::min(o.cheapest, o.cost);
    }
    return o;
  }

 private:
  struct Edge {
    int to, capacity, cost;
  };
  std::vector<Edge> edges_;  // edge i and i ^ 1 are each other's reverse
  std::vector<std::vector<int>> out_;
};

class Counter {
 public:
  explicit Counter(const Model& m) : m_(m) {
    classFixed_.resize(m.classes.size());
    for (size_t c = 0; c < m.classes.size(); ++c)
      classFixed_[c].assign(m.days * m.periodsOf(static_cast<int>(c)), 0);
    teacherFixed_.assign(m.teachers.size(), std::vector<char>(m.days * m.teacherDay, 0));
    for (const MBlock& b : m.blocks) {
      if (b.fixedSlot < 0) continue;
      const MLesson& l = m.lessons[b.lesson];
      for (int k = 0; k < b.length; ++k) {
        classFixed_[l.cls][b.fixedSlot + k] = 1;
        if (l.teacher >= 0) teacherFixed_[l.teacher][teacherSlot(b.lesson, b.fixedSlot + k)] = 1;
      }
    }
  }

  // The reference periods of `lessons` that must move when at most `left` of their periods
  // are left out: those of a class when `teacher` is -1 (each class period held once),
  // otherwise those of the teacher (each teacher period held once, the teacher's maxima kept).
  int forced(const std::vector<int>& lessons, int teacher, int left) {
    int reference = 0;
    for (int li : lessons) reference += static_cast<int>(m_.lessons[li].reference.size());
    if (reference == 0) return 0;
    std::vector<Lesson> info;
    for (int li : lessons) info.push_back(lesson(li));
    if (referenceFits(info, teacher, left)) return 0;
    return reference - kept(info, teacher, left);
  }

 private:
  struct Lesson {
    int index;
    std::vector<int> fixed;  // its fixed class slots, sorted
    std::vector<char> free;  // per class slot: some block of it may be held there
    int hitsFixed = 0;       // fixed slots that are the reference's
  };

  int teacherSlot(int lesson, int slot) const {
    const MShift& s = m_.shifts[m_.lessonShift(lesson)];
    return (slot / s.periods) * m_.teacherDay + s.teacherOffset + slot % s.periods;
  }
  bool isReference(const MLesson& l, int slot) const {
    return std::binary_search(l.reference.begin(), l.reference.end(), slot);
  }

  Lesson lesson(int li) const {
    const MLesson& l = m_.lessons[li];
    Lesson out{li, {}, std::vector<char>(m_.days * m_.periodsOf(l.cls), 0)};
    for (int b : l.blocks) {
      const MBlock& blk = m_.blocks[b];
      if (blk.fixedSlot >= 0) {
        for (int k = 0; k < blk.length; ++k) out.fixed.push_back(blk.fixedSlot + k);
        continue;
      }
      for (int st : blk.starts)
        for (int k = 0; k < blk.length; ++k) out.free[st + k] = 1;
    }
    std::sort(out.fixed.begin(), out.fixed.end());
    // A period that another lesson's fixed block takes from the class or the teacher is no
    // lesson's to have.
    for (size_t s = 0; s < out.free.size(); ++s) {
      if (!out.free[s]) continue;
      const bool taken =
          classFixed_[l.cls][s] ||
          (l.teacher >= 0 && teacherFixed_[l.teacher][teacherSlot(li, static_cast<int>(s))]);
      if (taken) out.free[s] = 0;
    }
    for (int s : out.fixed) out.hitsFixed += isReference(l, s);
    return out;
  }

  int dayOf(const Lesson& x, int slot) const {
    return slot / m_.periodsOf(m_.lessons[x.index].cls);
  }
  int key(const Lesson& x, int slot, int teacher) const {
    return teacher < 0 ? slot : teacherSlot(x.index, slot);
  }

  // Whether the reference itself, with the fixed periods, keeps every rule the flow knows and
  // leaves out no more than `left` periods: then nothing of it must move.
  bool referenceFits(const std::vector<Lesson>& info, int teacher, int left) const {
    std::vector<int> keys, teacherDays(m_.days, 0);
    long short_ = 0;
    for (const Lesson& x : info) {
      const MLesson& l = m_.lessons[x.index];
      std::vector<int> held;
      std::set_union(l.reference.begin(), l.reference.end(), x.fixed.begin(), x.fixed.end(),
                     std::back_inserter(held));
      if (static_cast<int>(held.size()) > l.hours) return false;
      short_ += l.hours - static_cast<int>(held.size());
      std::vector<int> perDay(m_.days, 0);
      for (int s : held) {
        const bool fixed = std::binary_search(x.fixed.begin(), x.fixed.end(), s);
        if (!fixed && !x.free[s]) return false;
        if (++perDay[dayOf(x, s)] > l.dayMax) return false;
        ++teacherDays[dayOf(x, s)];
        keys.push_back(key(x, s, teacher));
      }
    }
    if (short_ > left) return false;
    std::sort(keys.begin(), keys.end());
    if (std::adjacent_find(keys.begin(), keys.end()) != keys.end()) return false;
    if (teacher < 0) return true;
    const MTeacher& t = m_.teachers[teacher];
    return static_cast<int>(keys.size()) <= t.maxPerWeek &&
           std::all_of(teacherDays.begin(), teacherDays.end(),
                       [&](int n) { return n <= t.maxPerDay; });
  }

  // The most reference periods that the flow keeps in place.
  int kept(const std::vector<Lesson>& info, int teacher, int left) const {
    CostFlow f;
    const int source = f.addNode(), sink = f.addNode();
    const int width = teacher < 0 ? m_.periodsOf(m_.lessons[info[0].index].cls) : m_.teacherDay;
    std::vector<int> slotNode(m_.days * width, -1);
    std::vector<int> fixedOnDay(m_.days, 0);
    int required = 0, hitsFixed = 0, fixedTotal = 0;
    for (const Lesson& x : info) {
      const MLesson& l = m_.lessons[x.index];
      const int movable = l.hours - static_cast<int>(x.fixed.size());
      required += std::max(0, movable);
      hitsFixed += x.hitsFixed;
      const int node = f.addNode();
      f.addEdge(source, node, std::max(0, movable), 0);
      std::vector<int> lessonFixedOn(m_.days, 0);
      for (int s : x.fixed) {
        ++lessonFixedOn[dayOf(x, s)];
        ++fixedOnDay[dayOf(x, s)];
        ++fixedTotal;
      }
      const int periods = m_.periodsOf(l.cls);
      for (int d = 0; d < m_.days; ++d) {
        const int day = f.addNode();
        f.addEdge(node, day, std::max(0, l.dayMax - lessonFixedOn[d]), 0);
        for (int s = d * periods; s < (d + 1) * periods; ++s) {
          if (!x.free[s]) continue;
          int& slot = slotNode[key(x, s, teacher)];
          if (slot < 0) slot = f.addNode();
          f.addEdge(day, slot, 1, isReference(l, s) ? -1 : 0);
        }
      }
    }
    if (teacher < 0) {
      for (int node : slotNode)
        if (node >= 0) f.addEdge(node, sink, 1, 0);
    } else {
      const MTeacher& t = m_.teachers[teacher];
      const int week = f.addNode();
      f.addEdge(week, sink, std::max(0, t.maxPerWeek - fixedTotal), 0);
      for (int d = 0; d < m_.days; ++d) {
        const int day = f.addNode();
        f.addEdge(day, week, std::max(0, t.maxPerDay - fixedOnDay[d]), 0);
        for (int ts = d * width; ts < (d + 1) * width; ++ts)
          if (slotNode[ts] >= 0) f.addEdge(slotNode[ts], day, 1, 0);
      }
    }
    const int least = static_cast<int>(std::max<long>(0, required - static_cast<long>(left)));
    const CostFlow::Outcome o = f.run(source, sink, least);
    // Short of the least, no timetable leaves out as few: the cheapest flow's bound is the one
    // that holds.
    if (o.flow < least) return hitsFixed - o.cheapest;
    return hitsFixed - o.cost;
  }

  const Model& m_;
  std::vector<std::vector<char>> classFixed_, teacherFixed_;
};

}  // namespace

int MoveBounds::least(const Model& m, const std::vector<int>& part) const {
  std::vector<char> seenClass(m.classes.size(), 0), seenTeacher(m.teachers.size(), 0);
  int byClass = 0, byTeacher = 0;
  for (int li : part) {
    const MLesson& l = m.lessons[li];
    if (li < static_cast<int>(lessons.size()) && l.teacher < 0) byTeacher += lessons[li];
    if (l.cls < static_cast<int>(classes.size()) && !seenClass[l.cls]) {
      seenClass[l.cls] = 1;
      byClass += classes[l.cls];
    }
    if (l.teacher >= 0 && l.teacher < static_cast<int>(teachers.size()) &&
        !seenTeacher[l.teacher]) {
      seenTeacher[l.teacher] = 1;
      byTeacher += teachers[l.teacher];
    }
  }
  return std::max(byClass, byTeacher);
}

int MoveBounds::total(const Model& m) const {
  std::vector<int> all(m.lessons.size());
  for (size_t li = 0; li < all.size(); ++li) all[li] = static_cast<int>(li);
  return lost + least(m, all);
}

MoveBounds moveBounds(const Model& m, const Bounds& placed, int unplaced,
                      const std::function<bool()>& keepGoing) {
  MoveBounds out;
  out.lost = m.lostReference;
  if (!m.hasReference) return out;
  // What each group leaves out at least, and all of them: the classes', or the teachers' with
  // the lessons without a teacher. A group leaves out at most what the others do not: those of
  // its own kind, and those of the other kind that share no lesson with it.
  auto deficit = [](const std::vector<GroupBound>& groups, int i) {
    return i < static_cast<int>(groups.size()) ? groups[i].deficit() : 0;
  };
  auto lessonForced = [&](int li) {
    return li < static_cast<int>(placed.lessons.size()) ? placed.lessons[li].forced(m.lessons[li])
                                                        : 0;
  };
  long byClass = 0, byTeacher = 0;
  for (size_t c = 0; c < m.classes.size(); ++c) byClass += deficit(placed.classes, c);
  for (size_t t = 0; t < m.teachers.size(); ++t) byTeacher += deficit(placed.teachers, t);
  for (size_t li = 0; li < m.lessons.size(); ++li)
    if (m.lessons[li].teacher < 0) byTeacher += lessonForced(li);
  // The teachers' side of a set of lessons (their teachers', each once, or their own), and
  // the classes' side.
  auto teacherSide = [&](const std::vector<int>& lessons) {
    std::vector<int> seen;
    long n = 0;
    for (int li : lessons) {
      const int t = m.lessons[li].teacher;
      if (t < 0) {
        n += lessonForced(li);
      } else if (std::find(seen.begin(), seen.end(), t) == seen.end()) {
        seen.push_back(t);
        n += deficit(placed.teachers, t);
      }
    }
    return n;
  };
  auto classSide = [&](const std::vector<int>& lessons) {
    std::vector<int> seen;
    long n = 0;
    for (int li : lessons) {
      const int c = m.lessons[li].cls;
      if (std::find(seen.begin(), seen.end(), c) != seen.end()) continue;
      seen.push_back(c);
      n += deficit(placed.classes, c);
    }
    return n;
  };
  auto left = [&](const std::vector<int>& lessons) {
    const long others = std::max(byClass - classSide(lessons), byTeacher - teacherSide(lessons));
    return static_cast<int>(std::clamp<long>(unplaced - others, 0, INT_MAX));
  };
  Counter counter(m);
  auto stopped = [&](size_t i) { return (i & 63) == 63 && keepGoing && !keepGoing(); };
  for (size_t c = 0; c < m.classes.size(); ++c) {
    if (stopped(c)) return out;
    out.classes.push_back(counter.forced(m.classLessons[c], -1, left(m.classLessons[c])));
  }
  for (size_t t = 0; t < m.teachers.size(); ++t) {
    if (stopped(t)) return out;
    const std::vector<int>& lessons = m.teachers[t].lessons;
    out.teachers.push_back(counter.forced(lessons, static_cast<int>(t), left(lessons)));
  }
  out.lessons.assign(m.lessons.size(), 0);
  for (int li = 0; li < static_cast<int>(m.lessons.size()); ++li)
    if (m.lessons[li].teacher < 0) out.lessons[li] = counter.forced({li}, -1, left({li}));
  return out;
}

}  // namespace calvara::engine
