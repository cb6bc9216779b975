#include "engine/exact_model.h"

#include <algorithm>
#include <cadical.hpp>
#include <chrono>

#include "engine/cnf.h"

namespace calvara::engine {

namespace {

using Clock = std::chrono::steady_clock;
using Cells = std::vector<std::pair<int64_t, int>>;

bool stopped(const ExactLimits& limits) {
  return (limits.stop && limits.stop->load(std::memory_order_relaxed)) ||
         (limits.settled && limits.settled->load(std::memory_order_relaxed));
}

// Ends a question at its deadline, on the run's stop, when it is out of date, or when the
// process passes the memory budget (the solver's learnt clauses grow as it goes).
class Watch : public CaDiCaL::Terminator {
 public:
  Watch(double seconds, const ExactLimits& limits, std::size_t memoryAtStart)
      : end_(Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                std::chrono::duration<double>(std::max(0.0, seconds)))),
        limits_(limits),
        memoryAtStart_(memoryAtStart) {}
  bool terminate() override {
    if (stopped(limits_) || (limits_.interrupted && limits_.interrupted())) return true;
    if (limits_.memoryInUse && limits_.memoryInUse() > memoryAtStart_ + limits_.memoryBytes) {
      overMemory = true;
      return true;
    }
    return Clock::now() >= end_;
  }
  bool overMemory = false;

 private:
  Clock::time_point end_;
  const ExactLimits& limits_;
  std::size_t memoryAtStart_;
};

// The literals of one cell of a sorted list of cells.
std::vector<int> litsAt(const Cells& cells, int64_t key) {
  auto it = std::lower_bound(cells.begin(), cells.end(), std::pair<int64_t, int>{key, INT32_MIN});
  std::vector<int> out;
  for (; it != cells.end() && it->first == key; ++it) out.push_back(it->second);
  return out;
}

template <class Fn>
void forEachCell(const Cells& cells, Fn fn) {
  std::vector<int> lits;
  for (size_t i = 0; i < cells.size();) {
    lits.clear();
    size_t j = i;
    while (j < cells.size() && cells[j].first == cells[i].first) lits.push_back(cells[j++].second);
    fn(cells[i].first, lits);
    i = j;
  }
}

bool holds(const std::vector<int64_t>& sorted, int64_t key) {
  return std::binary_search(sorted.begin(), sorted.end(), key);
}

int timesHeld(const std::vector<int64_t>& sorted, int64_t key) {
  const auto range = std::equal_range(sorted.begin(), sorted.end(), key);
  return static_cast<int>(range.second - range.first);
}

void pushTimes(std::vector<int>& out, int lit, int times) { out.insert(out.end(), times, lit); }

template <class T>
void sortUnique(std::vector<T>& v) {
  std::sort(v.begin(), v.end());
  v.erase(std::unique(v.begin(), v.end()), v.end());
}

}  // namespace

struct ExactModel::Clauses : Cnf {
  using Cnf::Cnf;
};

ExactModel::ExactModel(const Model& model, std::vector<int> lessons, const ExactLimits& limits,
                       int variant, const Held& held)
    : m_(model),
      lessons_(std::move(lessons)),
      limits_(limits),
      held_(held),
      solver_(std::make_unique<CaDiCaL::Solver>()) {
  solver_->set("quiet", 1);  // its messages would go to standard output
  // The solvers of one question differ in their seed and in their first guess for each start.
  if (variant > 0) {
    solver_->set("seed", variant);
    solver_->set("phase", variant % 2 == 0);
  }
  cnf_ = std::make_unique<Clauses>(*solver_);
  cnf_->limit(limits_.memoryBytes / 2);
  if (limits_.memoryInUse) memoryAtStart_ = limits_.memoryInUse();
  sortUnique(lessons_);
  collectHeld();
  encodeRules();
}

ExactModel::~ExactModel() = default;

bool ExactModel::keepGoing() {
  if (!ok_) return false;
  // Half of the budget for the clauses, half for what the solver learns from them.
  if (stopped(limits_) || cnf_->full() ||
      (limits_.memoryInUse && limits_.memoryInUse() > memoryAtStart_ + limits_.memoryBytes))
    ok_ = false;
  return ok_;
}

int64_t ExactModel::classKey(int cls, int slot) const {
  return static_cast<int64_t>(cls) * m_.days * 12 + slot;  // a shift has at most 12 periods
}

int64_t ExactModel::teacherKey(int teacher, int tslot) const {
  return static_cast<int64_t>(teacher) * m_.days * m_.teacherDay + tslot;
}

int ExactModel::teacherSlot(int lesson, int slot) const {
  const MShift& s = m_.shifts[m_.lessonShift(lesson)];
  return (slot / s.periods) * m_.teacherDay + s.teacherOffset + slot % s.periods;
}

int64_t ExactModel::roomKey(int room, int lesson, int slot) const {
  return static_cast<int64_t>(room) * m_.days * m_.teacherDay + teacherSlot(lesson, slot);
}

bool ExactModel::moves(int block) const {
  const MBlock& b = m_.blocks[block];
  return b.fixedSlot < 0 && std::binary_search(lessons_.begin(), lessons_.end(), b.lesson) &&
         (!held_.free || (*held_.free)[block]);
}

int ExactModel::heldAt(int block) const {
  const MBlock& b = m_.blocks[block];
  if (b.fixedSlot >= 0) return b.fixedSlot;
  if (!held_.positions || moves(block)) return -1;
  return (*held_.positions)[block];
}

// The cells that held blocks take from the model's classes, teachers and rooms: those of the
// lessons of its classes and teachers, and of the other users of its rooms.
void ExactModel::collectHeld() {
  const Model& m = m_;
  std::vector<int> rooms;
  for (int li : lessons_) {
    const MLesson& l = m.lessons[li];
    classes_.push_back(l.cls);
    if (l.teacher >= 0) teachers_.push_back(l.teacher);
    if (l.room >= 0) rooms.push_back(l.room);
  }
  sortUnique(classes_);
  sortUnique(teachers_);
  sortUnique(rooms);
  std::vector<int> context = lessons_;
  if (held_.positions) {
    for (int c : classes_)
      context.insert(context.end(), m.classLessons[c].begin(), m.classLessons[c].end());
    for (int t : teachers_)
      context.insert(context.end(), m.teachers[t].lessons.begin(), m.teachers[t].lessons.end());
    for (size_t li = 0; li < m.lessons.size() && !rooms.empty(); ++li)
      if (std::binary_search(rooms.begin(), rooms.end(), m.lessons[li].room))
        context.push_back(static_cast<int>(li));
    sortUnique(context);
  }
  for (int li : context) {
    const MLesson& l = m.lessons[li];
    for (int b : l.blocks) {
      const int at = heldAt(b);
      if (at < 0) continue;
      // Without a timetable, a fixed block that wants its room is taken to be in it.
      const bool inRoom =
          l.room >= 0 && (held_.rooms ? (*held_.rooms)[b] != 0 : m.blocks[b].wantsRoom);
      for (int k = 0; k < m.blocks[b].length; ++k) {
        classHeld_.push_back(classKey(l.cls, at + k));
        if (l.teacher >= 0) teacherHeld_.push_back(teacherKey(l.teacher, teacherSlot(li, at + k)));
        if (inRoom) roomHeld_.push_back(roomKey(l.room, li, at + k));
      }
    }
  }
  std::sort(classHeld_.begin(), classHeld_.end());
  std::sort(teacherHeld_.begin(), teacherHeld_.end());
  std::sort(roomHeld_.begin(), roomHeld_.end());
  // The teacher's days in each shift the teacher teaches in.
  for (int t : teachers_)
    for (int li : m.teachers[t].lessons)
      teacherRows_.push_back(t * static_cast<int>(m.shifts.size()) + m.lessonShift(li));
  sortUnique(teacherRows_);
}

void ExactModel::encodeRules() {
  const Model& m = m_;
  Cnf& cnf = *cnf_;
  const int days = m.days;
  auto local = [&](int t) {
    return static_cast<int>(std::lower_bound(teachers_.begin(), teachers_.end(), t) -
                            teachers_.begin());
  };
  // Held periods of each teacher by day, and in the week.
  std::vector<int> teacherDayHeld(teachers_.size() * days, 0), teacherWeekHeld(teachers_.size());
  for (size_t t = 0; t < teachers_.size(); ++t) {
    const int64_t first = teacherKey(teachers_[t], 0);
    for (auto it = std::lower_bound(teacherHeld_.begin(), teacherHeld_.end(), first);
         it != teacherHeld_.end() && *it < first + static_cast<int64_t>(days) * m.teacherDay;
         ++it) {
      ++teacherDayHeld[t * days + (*it - first) / m.teacherDay];
      ++teacherWeekHeld[t];
    }
  }

  std::vector<std::vector<int>> teacherDay(teachers_.size() * days), teacherWeek(teachers_.size());
  std::vector<int> teacherLoad(teachers_.size(), 0);
  for (size_t i = 0; i < lessons_.size(); ++i) {
    if ((i & 255) == 255 && !keepGoing()) return;
    const int li = lessons_[i];
    const MLesson& l = m.lessons[li];
    const int periods = m.periodsOf(l.cls);
    const int lt = l.teacher >= 0 ? local(l.teacher) : -1;
    std::vector<std::vector<int>> lessonDay(days);
    std::vector<int> heldDay(days, 0);
    for (int b : l.blocks)
      if (const int at = heldAt(b); at >= 0) heldDay[at / periods] += m.blocks[b].length;
    for (int len : {1, 2}) {
      Group g{li, len, 0, 0, {}, {}};
      const MBlock* sample = nullptr;
      for (int b : l.blocks) {
        const MBlock& blk = m.blocks[b];
        if (!moves(b) || blk.length != len) continue;
        ++g.blocks;
        g.wantRoom += blk.wantsRoom;
        if (!blk.starts.empty()) sample = &blk;
      }
      if (g.blocks == 0) continue;
      if (lt >= 0) teacherLoad[lt] += g.blocks * len;
      const int group = static_cast<int>(groups_.size());
      for (int slot : sample ? sample->starts : std::vector<int>{}) {
        bool blocked = false;
        for (int k = 0; k < len; ++k) {
          blocked =
              blocked || holds(classHeld_, classKey(l.cls, slot + k)) ||
              (lt >= 0 && holds(teacherHeld_, teacherKey(l.teacher, teacherSlot(li, slot) + k)));
        }
        if (blocked) continue;
        const int lit = cnf.var();
        // With a reference, each block is first tried where the reference has it.
        if (m.hasReference) solver_->phase(m.referenceHits(li, slot, len) == len ? lit : -lit);
        g.lits.push_back(lit);
        starts_.push_back({group, slot, lit, 0});
        const int day = slot / periods;
        for (int k = 0; k < len; ++k) {
          classCells_.push_back({classKey(l.cls, slot + k), lit});
          if (lt >= 0)
            teacherCells_.push_back({teacherKey(l.teacher, teacherSlot(li, slot) + k), lit});
        }
        pushTimes(lessonDay[day], lit, len);
        if (lt >= 0) {
          pushTimes(teacherDay[lt * days + day], lit, len);
          pushTimes(teacherWeek[lt], lit, len);
        }
      }
      // count[j]: at least j + 1 blocks placed; never more than there are.
      g.count = cnf.counter(g.lits, g.blocks + 1);
      cnf.clause({-g.count[g.blocks]});
      groups_.push_back(std::move(g));
    }
    for (int d = 0; d < days; ++d) cnf.atMost(lessonDay[d], l.dayMax - heldDay[d]);
  }
  if (!keepGoing()) return;
  std::sort(classCells_.begin(), classCells_.end());
  std::sort(teacherCells_.begin(), teacherCells_.end());
  forEachCell(classCells_, [&](int64_t, const std::vector<int>& lits) { cnf.atMostOne(lits); });
  if (!keepGoing()) return;
  forEachCell(teacherCells_, [&](int64_t, const std::vector<int>& lits) { cnf.atMostOne(lits); });
  for (size_t t = 0; t < teachers_.size(); ++t) {
    const MTeacher& teacher = m.teachers[teachers_[t]];
    for (int d = 0; d < days; ++d)
      cnf.atMost(teacherDay[t * days + d], teacher.maxPerDay - teacherDayHeld[t * days + d]);
    if (teacherLoad[t] + teacherWeekHeld[t] > teacher.maxPerWeek)
      cnf.atMost(teacherWeek[t], teacher.maxPerWeek - teacherWeekHeld[t]);
  }
  keepGoing();
}

// Gaps of class days or of teacher days (per shift): a cell is a gap when it is free while some
// cell before it and some after it are taken. With `forbid` there may be none; otherwise one
// indicator per possible gap, forced true by the gap.
std::vector<int> ExactModel::gapIndicators(Measure measure, bool forbid) {
  const Model& m = m_;
  Cnf& cnf = *cnf_;
  std::vector<int> indicators;
  // One row: the keys of its cells in order, taken for good where a held block is.
  auto row = [&](const std::vector<int64_t>& keys, const Cells& cells,
                 const std::vector<int64_t>& held) {
    const int n = static_cast<int>(keys.size());
    std::vector<int> occ(n, 0);  // 0: never taken
    bool any = false;
    for (int q = 0; q < n; ++q) {
      if (holds(held, keys[q])) {
        occ[q] = cnf.trueLit();
        any = true;
        continue;
      }
      std::vector<int> lits = litsAt(cells, keys[q]);
      if (lits.empty()) continue;
      occ[q] = cnf.var();
      any = true;
      std::vector<int> taken = {-occ[q]};
      for (int l : lits) {
        taken.push_back(l);
        cnf.clause({-l, occ[q]});
      }
      cnf.clause(taken);
    }
    if (!any) return;
    // before[q]: some cell up to q taken; after[q]: some cell from q on taken.
    std::vector<int> before(n, 0), after(n, 0);
    for (int q = 0; q < n; ++q) {
      const int prev = q > 0 ? before[q - 1] : 0;
      if (!occ[q] && !prev) continue;
      before[q] = cnf.var();
      if (occ[q]) cnf.clause({-occ[q], before[q]});
      if (prev) cnf.clause({-prev, before[q]});
    }
    for (int q = n - 1; q >= 0; --q) {
      const int next = q + 1 < n ? after[q + 1] : 0;
      if (!occ[q] && !next) continue;
      after[q] = cnf.var();
      if (occ[q]) cnf.clause({-occ[q], after[q]});
      if (next) cnf.clause({-next, after[q]});
    }
    for (int q = 1; q + 1 < n; ++q) {
      if (!before[q - 1] || !after[q + 1] || occ[q] == cnf.trueLit()) continue;
      std::vector<int> c = {-before[q - 1], -after[q + 1]};
      if (occ[q]) c.push_back(occ[q]);
      if (!forbid) {
        indicators.push_back(cnf.var());
        c.push_back(indicators.back());
      }
      cnf.clause(c);
    }
  };
  std::vector<int64_t> keys;
  if (measure == Measure::kClassGaps) {
    for (size_t i = 0; i < classes_.size(); ++i) {
      if ((i & 63) == 63 && !keepGoing()) return {};
      const int periods = m.periodsOf(classes_[i]);
      for (int d = 0; d < m.days; ++d) {
        keys.clear();
        for (int q = 0; q < periods; ++q) keys.push_back(classKey(classes_[i], d * periods + q));
        row(keys, classCells_, classHeld_);
      }
    }
  } else {
    const int shifts = static_cast<int>(m.shifts.size());
    for (size_t i = 0; i < teacherRows_.size(); ++i) {
      if ((i & 63) == 63 && !keepGoing()) return {};
      const int t = teacherRows_[i] / shifts;
      const MShift& shift = m.shifts[teacherRows_[i] % shifts];
      for (int d = 0; d < m.days; ++d) {
        keys.clear();
        for (int q = 0; q < shift.periods; ++q)
          keys.push_back(teacherKey(t, d * m.teacherDay + shift.teacherOffset + q));
        row(keys, teacherCells_, teacherHeld_);
      }
    }
  }
  return indicators;
}

// Per lesson: a unit per period in the half of the day its subject does not prefer, and per
// block beyond the first on one day (with a held block there, every other block counts;
// otherwise every block after the first).
void ExactModel::countSoft() {
  if (softCounted_) return;
  softCounted_ = true;
  std::vector<std::vector<int>> onDay(m_.days);
  std::vector<int> heldOn(m_.days);
  size_t s = 0;  // starts_ follow the lessons' order
  for (int li : lessons_) {
    const MLesson& l = m_.lessons[li];
    const int periods = m_.periodsOf(l.cls);
    for (auto& d : onDay) d.clear();
    std::fill(heldOn.begin(), heldOn.end(), 0);
    for (int b : l.blocks) {
      const int at = heldAt(b);
      if (at < 0) continue;
      ++heldOn[at / periods];
      prefHeld_ += wrongHalf(l.pref, at % periods, m_.blocks[b].length, periods);
    }
    for (; s < starts_.size() && groups_[starts_[s].group].lesson == li; ++s) {
      const Start& st = starts_[s];
      onDay[st.slot / periods].push_back(st.lit);
      pushTimes(prefUnits_, st.lit,
                wrongHalf(l.pref, st.slot % periods, groups_[st.group].length, periods));
    }
    for (int d = 0; d < m_.days; ++d) {
      spreadHeld_ += std::max(0, heldOn[d] - 1);
      if (heldOn[d] > 0) {
        spreadUnits_.insert(spreadUnits_.end(), onDay[d].begin(), onDay[d].end());
      } else if (onDay[d].size() > 1) {
        const std::vector<int> atLeast = cnf_->upperCounter(onDay[d], l.dayMax);
        spreadUnits_.insert(spreadUnits_.end(), atLeast.begin() + 1, atLeast.end());
      }
    }
  }
}

// Per period of the reference of each lesson: none when a held block of the lesson holds it, a
// fixed unit when no start of the lesson's can, otherwise a unit forced by none of those starts.
void ExactModel::countMoves(Counted& c) {
  size_t s = 0;  // starts_ follow the lessons' order
  for (int li : lessons_) {
    const MLesson& l = m_.lessons[li];
    const size_t first = s;
    while (s < starts_.size() && groups_[starts_[s].group].lesson == li) ++s;
    for (int slot : l.reference) {
      bool held = false;
      for (int b : l.blocks) {
        const int at = heldAt(b);
        held = held || (at >= 0 && slot >= at && slot < at + m_.blocks[b].length);
      }
      if (held) continue;
      std::vector<int> clause;
      for (size_t k = first; k < s; ++k) {
        const Start& st = starts_[k];
        if (slot >= st.slot && slot < st.slot + groups_[st.group].length) clause.push_back(st.lit);
      }
      if (clause.empty()) {
        ++c.fixed;
        continue;
      }
      const int unit = cnf_->var();
      clause.push_back(unit);
      cnf_->clause(clause);
      c.lits.push_back(unit);
    }
  }
}

void ExactModel::count(Measure measure, int cap) {
  Counted& c = measures_[static_cast<int>(measure)];
  if (c.built || !keepGoing()) return;
  c.built = true;
  switch (measure) {
    case Measure::kUnplacedPeriods:
      // Each block short is `length` units; past the cap none is needed.
      for (const Group& g : groups_)
        for (int j = 1; j <= g.blocks && (j - 1) * g.length < cap; ++j)
          pushTimes(c.lits, -g.count[g.blocks - j], g.length);
      break;
    case Measure::kClassGaps:
    case Measure::kTeacherGaps:
      c.lits = gapIndicators(measure, false);
      break;
    case Measure::kPref:
      countSoft();
      c.lits = prefUnits_;
      c.fixed = prefHeld_;
      break;
    case Measure::kSpread:
      countSoft();
      c.lits = spreadUnits_;
      c.fixed = spreadHeld_;
      break;
    case Measure::kMoves:
      countMoves(c);
      break;
  }
  if (!keepGoing()) return;
  c.out = cnf_->upperCounter(c.lits, std::max(0, cap - c.fixed));
  for (int o : c.out) solver_->freeze(o);  // assumed later: never eliminated
  keepGoing();
}

void ExactModel::fix(const AtMost& bound) {
  Counted& c = measures_[static_cast<int>(bound.measure)];
  if (!c.built && bound.value == 0 &&
      (bound.measure == Measure::kClassGaps || bound.measure == Measure::kTeacherGaps)) {
    // No gap at all: a clause per possible gap instead of a count.
    c.built = true;
    gapIndicators(bound.measure, true);
    keepGoing();
    return;
  }
  if (bound.value < 0) {
    cnf_->clause({-cnf_->trueLit()});
    return;
  }
  count(bound.measure, bound.value + 1);
  const int value = bound.value - c.fixed;
  if (!ok_) return;
  if (value < 0)
    cnf_->clause({-cnf_->trueLit()});
  else if (value < static_cast<int>(c.out.size()))
    cnf_->clause({-c.out[value]});
}

void ExactModel::requireRooms() {
  if (!keepGoing()) return;
  const Model& m = m_;
  Cnf& cnf = *cnf_;
  Cells roomCells;
  std::vector<std::vector<int>> roomLits(groups_.size());
  for (Start& s : starts_) {
    const Group& g = groups_[s.group];
    if (g.wantRoom == 0 || s.roomLit) continue;
    s.roomLit = cnf.var();
    cnf.clause({-s.roomLit, s.lit});
    roomLits[s.group].push_back(s.roomLit);
    for (int k = 0; k < g.length; ++k)
      roomCells.push_back({roomKey(m.lessons[g.lesson].room, g.lesson, s.slot + k), s.roomLit});
  }
  for (size_t gi = 0; gi < groups_.size(); ++gi) {
    const Group& g = groups_[gi];
    if (g.wantRoom == 0) continue;
    // inRoom[j]: at least j + 1 blocks in the room, never more than want it; with k blocks
    // short, at least wantRoom − k of the placed ones are in the room.
    const std::vector<int> inRoom = cnf.counter(roomLits[gi], g.wantRoom + 1);
    cnf.clause({-inRoom[g.wantRoom]});
    for (int j = 0; j < g.wantRoom; ++j)
      cnf.clause({-g.count[g.blocks - j - 1], inRoom[g.wantRoom - j - 1]});
  }
  std::sort(roomCells.begin(), roomCells.end());
  forEachCell(roomCells, [&](int64_t key, const std::vector<int>& lits) {
    const int room = static_cast<int>(key / (static_cast<int64_t>(m.days) * m.teacherDay));
    cnf.atMost(lits, m.rooms[room].capacity - timesHeld(roomHeld_, key));
  });
  keepGoing();
}

ExactAnswer ExactModel::solve(const std::vector<AtMost>& assumed, double seconds) {
  if (!ok_) return ExactAnswer::kUnknown;
  for (const AtMost& a : assumed) {
    const Counted& c = measures_[static_cast<int>(a.measure)];
    const int value = a.value - c.fixed;
    if (value < 0) return ExactAnswer::kNone;
    if (value < static_cast<int>(c.out.size())) solver_->assume(-c.out[value]);
  }
  Watch watch(seconds, limits_, memoryAtStart_);
  solver_->connect_terminator(&watch);
  const int res = solver_->solve();
  solver_->disconnect_terminator();
  if (watch.overMemory) ok_ = false;  // the budget is spent: no further question
  return res == 10 ? ExactAnswer::kFound : res == 20 ? ExactAnswer::kNone : ExactAnswer::kUnknown;
}

std::vector<int> ExactModel::movable() const {
  std::vector<int> out;
  for (int li : lessons_)
    for (int b : m_.lessons[li].blocks)
      if (moves(b)) out.push_back(b);
  return out;
}

void ExactModel::found(std::vector<int>& positions, std::vector<char>& rooms) const {
  std::vector<std::vector<std::pair<int, bool>>> chosen(groups_.size());  // (slot, in room)
  for (const Start& s : starts_)
    if (solver_->val(s.lit) > 0)
      chosen[s.group].push_back({s.slot, s.roomLit && solver_->val(s.roomLit) > 0});
  for (size_t gi = 0; gi < groups_.size(); ++gi) {
    const Group& g = groups_[gi];
    // The starts in the room go to the blocks that want it; the others to the blocks that do
    // not, then to the rest. Blocks that the weekly maximum left out come last: the search
    // does not move them.
    std::vector<int> blocks;
    for (int b : m_.lessons[g.lesson].blocks)
      if (moves(b) && m_.blocks[b].length == g.length) blocks.push_back(b);
    auto rank = [&](int b, bool forRoom) {
      const MBlock& blk = m_.blocks[b];
      return (blk.wantsRoom == forRoom ? 0 : 2) + (blk.weeklyCut ? 1 : 0);
    };
    for (int b : blocks) {
      positions[b] = -1;
      rooms[b] = 0;
    }
    std::stable_sort(chosen[gi].begin(), chosen[gi].end(),
                     [](const auto& x, const auto& y) { return x.second > y.second; });
    for (const auto& [slot, inRoom] : chosen[gi]) {
      int pick = -1;
      for (int b : blocks)
        if (positions[b] < 0 && (pick < 0 || rank(b, inRoom) < rank(pick, inRoom))) pick = b;
      if (pick < 0) break;
      positions[pick] = slot;
      rooms[pick] = inRoom;
    }
  }
}

}  // namespace calvara::engine
