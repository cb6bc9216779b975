#include "engine/exact.h"

#include <algorithm>
#include <cadical.hpp>
#include <chrono>
#include <map>

namespace calvara::engine {

namespace {

class Cnf {
 public:
  explicit Cnf(CaDiCaL::Solver& s) : s_(s) {}
  int var() { return ++vars_; }
  void clause(std::initializer_list<int> lits) {
    for (int l : lits) s_.add(l);
    s_.add(0);
  }
  int trueLit() {
    if (!true_) {
      true_ = var();
      clause({true_});
    }
    return true_;
  }

  // At most one of lits (sequential ladder).
  void atMostOne(const std::vector<int>& lits) {
    if (lits.size() < 2) return;
    int prev = 0;
    for (size_t i = 0; i < lits.size(); ++i) {
      int s = i + 1 < lits.size() ? var() : 0;
      if (s) clause({-lits[i], s});
      if (prev) {
        if (s) clause({-prev, s});
        clause({-lits[i], -prev});
      }
      prev = s;
    }
  }

  // At most k of lits (a literal may repeat to weigh more).
  void atMost(const std::vector<int>& lits, int k) {
    if (static_cast<int>(lits.size()) <= k) return;
    if (k < 0) {
      clause({-trueLit()});
      return;
    }
    if (k == 0) {
      for (int l : lits) clause({-l});
      return;
    }
    // r[j]: at least j + 1 of the literals seen so far are true (j < k).
    std::vector<int> r(k, 0);
    for (int x : lits) {
      std::vector<int> nr(k);
      for (int j = 0; j < k; ++j) nr[j] = var();
      for (int j = 0; j < k; ++j) {
        if (r[j]) clause({-r[j], nr[j]});
        if (j == 0)
          clause({-x, nr[0]});
        else if (r[j - 1])
          clause({-x, -r[j - 1], nr[j]});
      }
      if (r[k - 1]) clause({-x, -r[k - 1]});
      r = nr;
    }
  }

  // Exact counter: out[j] is true iff at least j + 1 of lits are true, for j < upTo.
  std::vector<int> counter(const std::vector<int>& lits, int upTo) {
    std::vector<int> r;  // r[j] for the prefix, 0 = false
    for (int x : lits) {
      int width = std::min<int>(upTo, static_cast<int>(r.size()) + 1);
      std::vector<int> nr(width);
      for (int j = 0; j < width; ++j) {
        nr[j] = var();
        int keep = j < static_cast<int>(r.size()) ? r[j] : 0;
        int below = j == 0 ? trueLit() : (j - 1 < static_cast<int>(r.size()) ? r[j - 1] : 0);
        if (keep) clause({-keep, nr[j]});
        if (below) clause({-x, -below, nr[j]});
        // nr[j] -> keep or (x and below)
        std::vector<int> c = {-nr[j]};
        if (keep) c.push_back(keep);
        if (below) {
          int both = var();
          clause({-both, x});
          clause({-both, below});
          c.push_back(both);
        }
        for (int l : c) s_.add(l);
        s_.add(0);
      }
      r = nr;
    }
    r.resize(upTo, 0);
    for (int& l : r)
      if (!l) {
        l = var();
        clause({-l});
      }
    return r;
  }

 private:
  CaDiCaL::Solver& s_;
  int vars_ = 0;
  int true_ = 0;
};

class Deadline : public CaDiCaL::Terminator {
 public:
  Deadline(double seconds, const std::atomic<bool>* stop)
      : end_(std::chrono::steady_clock::now() +
             std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                 std::chrono::duration<double>(seconds))),
        stop_(stop) {}
  bool terminate() override {
    return (stop_ && stop_->load()) || std::chrono::steady_clock::now() >= end_;
  }

 private:
  std::chrono::steady_clock::time_point end_;
  const std::atomic<bool>* stop_;
};

struct Start {
  int lesson, length, slot, lit;
};

}  // namespace

ExactOutcome exactAtMostUnplaced(const Model& m, int maxUnplaced, double seconds,
                                 const std::atomic<bool>* stop) {
  CaDiCaL::Solver solver;
  solver.set("quiet", 1);  // its messages would go to standard output
  Cnf cnf(solver);
  std::vector<Start> starts;
  std::map<std::pair<int, int>, std::vector<int>> classCell;    // (class, slot) -> lits
  std::map<std::pair<int, int>, std::vector<int>> teacherCell;  // (teacher, tslot) -> lits
  std::map<std::pair<int, int>, std::vector<int>> lessonDay, teacherDay;
  std::map<int, std::vector<int>> teacherWeek;
  std::map<std::pair<int, int>, int> classFixed, teacherFixed, lessonDayFixed, teacherDayFixed;
  std::map<int, int> teacherWeekFixed;
  std::vector<int> missing;

  auto tslotOf = [&](int lesson, int slot) {
    const MShift& s = m.shifts[m.lessonShift(lesson)];
    return (slot / s.periods) * m.teacherDay + s.teacherOffset + slot % s.periods;
  };
  for (const MBlock& b : m.blocks) {
    if (b.fixedSlot < 0) continue;
    const MLesson& l = m.lessons[b.lesson];
    int day = b.fixedSlot / m.periodsOf(l.cls);
    for (int k = 0; k < b.length; ++k) {
      classFixed[{l.cls, b.fixedSlot + k}] = 1;
      if (l.teacher >= 0) teacherFixed[{l.teacher, tslotOf(b.lesson, b.fixedSlot) + k}] = 1;
    }
    lessonDayFixed[{b.lesson, day}] += b.length;
    if (l.teacher >= 0) {
      teacherDayFixed[{l.teacher, day}] += b.length;
      teacherWeekFixed[l.teacher] += b.length;
    }
  }

  // The encoding of a large school takes a while too: it gives up on the stop flag.
  auto stopped = [&] { return stop && stop->load(std::memory_order_relaxed); };
  for (int li = 0; li < static_cast<int>(m.lessons.size()); ++li) {
    if ((li & 255) == 255 && stopped()) return {};
    const MLesson& l = m.lessons[li];
    const int periods = m.periodsOf(l.cls);
    for (int len : {1, 2}) {
      int n = 0;
      const MBlock* sample = nullptr;
      for (int b : l.blocks)
        if (m.blocks[b].fixedSlot < 0 && m.blocks[b].length == len) {
          ++n;
          if (!m.blocks[b].starts.empty()) sample = &m.blocks[b];
        }
      if (n == 0) continue;
      std::vector<int> lits;
      if (sample) {
        for (int slot : sample->starts) {
          bool blocked = false;
          for (int k = 0; k < len; ++k) {
            if (classFixed.count({l.cls, slot + k})) blocked = true;
            if (l.teacher >= 0 && teacherFixed.count({l.teacher, tslotOf(li, slot) + k}))
              blocked = true;
          }
          if (blocked) continue;
          int lit = cnf.var();
          lits.push_back(lit);
          starts.push_back({li, len, slot, lit});
          int day = slot / periods;
          for (int k = 0; k < len; ++k) {
            classCell[{l.cls, slot + k}].push_back(lit);
            if (l.teacher >= 0) teacherCell[{l.teacher, tslotOf(li, slot) + k}].push_back(lit);
            lessonDay[{li, day}].push_back(lit);
            if (l.teacher >= 0) {
              teacherDay[{l.teacher, day}].push_back(lit);
              teacherWeek[l.teacher].push_back(lit);
            }
          }
        }
      }
      // count[j]: at least j + 1 blocks of this length placed; never more than n.
      std::vector<int> count = cnf.counter(lits, n + 1);
      cnf.clause({-count[n]});
      // Each block short is one "missing" literal of weight len.
      for (int j = 1; j <= n && (j - 1) * len <= maxUnplaced; ++j)
        for (int w = 0; w < len; ++w) missing.push_back(-count[n - j]);
    }
  }
  if (stopped()) return {};
  for (auto& [key, lits] : classCell) cnf.atMostOne(lits);
  for (auto& [key, lits] : teacherCell) cnf.atMostOne(lits);
  if (stopped()) return {};
  for (auto& [key, lits] : lessonDay) {
    auto it = lessonDayFixed.find(key);
    cnf.atMost(lits, m.lessons[key.first].dayMax - (it == lessonDayFixed.end() ? 0 : it->second));
  }
  for (auto& [key, lits] : teacherDay) {
    auto it = teacherDayFixed.find(key);
    cnf.atMost(lits,
               m.teachers[key.first].maxPerDay - (it == teacherDayFixed.end() ? 0 : it->second));
  }
  for (auto& [t, lits] : teacherWeek) {
    int load = teacherWeekFixed[t];
    for (int b : m.teachers[t].blocks) load += m.blocks[b].fixedSlot < 0 ? m.blocks[b].length : 0;
    if (load > m.teachers[t].maxPerWeek)
      cnf.atMost(lits, m.teachers[t].maxPerWeek - teacherWeekFixed[t]);
  }
  cnf.atMost(missing, maxUnplaced);

  Deadline deadline(seconds, stop);
  solver.connect_terminator(&deadline);
  int res = solver.solve();
  solver.disconnect_terminator();
  ExactOutcome out;
  if (res == 20) {
    out.answer = ExactAnswer::kNone;
    return out;
  }
  if (res != 10) return out;
  out.answer = ExactAnswer::kFound;
  out.positions.assign(m.blocks.size(), -1);
  for (size_t b = 0; b < m.blocks.size(); ++b)
    if (m.blocks[b].fixedSlot >= 0) out.positions[b] = m.blocks[b].fixedSlot;
  for (const Start& s : starts) {
    if (solver.val(s.lit) <= 0) continue;
    // Blocks that the weekly maximum left out come last.
    bool done = false;
    for (int pass = 0; pass < 2 && !done; ++pass) {
      for (int b : m.lessons[s.lesson].blocks) {
        const MBlock& blk = m.blocks[b];
        if (blk.fixedSlot < 0 && blk.length == s.length && out.positions[b] < 0 &&
            blk.weeklyCut == (pass == 1)) {
          out.positions[b] = s.slot;
          done = true;
          break;
        }
      }
    }
  }
  return out;
}

}  // namespace calvara::engine
