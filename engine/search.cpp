#include "engine/search.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include "engine/parallel.h"

namespace calvara::engine {

namespace {

using Clock = std::chrono::steady_clock;

// The workers beyond the first two anneal differently, so that more cores search more widely
// instead of repeating the same cycles.
struct Temperament {
  double hot, cycleScale;
};
constexpr Temperament kTemperaments[] = {{5, 1}, {2, 1}, {10, 1},  {3, 0.5},
                                         {1, 1}, {5, 2}, {2, 0.5}, {8, 1}};

// Epochs run for this long before the search announces its total number of epochs.
constexpr double kPaceSeconds = 0.2;
// The workers whose progress decides the search's end: those of a two-core machine.
constexpr int kTeam = 2;
// What pushing out a period held where the reference has it weighs in an ejection chain, beside
// the block's own weight (10 at first, growing each time it comes back).
constexpr double kReferenceWeight = 5;

class Worker {
 public:
  Worker(const State& base, uint64_t seed, int lowerBound, int maxTeacherGaps)
      : s_(base),
        m_(base.model()),
        rng_(seed),
        lowerBound_(lowerBound),
        maxTeacherGaps_(maxTeacherGaps) {
    const int nb = static_cast<int>(m_.blocks.size());
    weight_.assign(nb, 10);
    lastPlaced_.assign(nb, -1000000);
    classBlocks_.assign(m_.classes.size(), {});
    for (int b = 0; b < nb; ++b) {
      const MBlock& blk = m_.blocks[b];
      if (blk.fixedSlot < 0 && !blk.weeklyCut && !blk.starts.empty()) {
        movable_.push_back(b);
        classBlocks_[m_.lessons[blk.lesson].cls].push_back(b);
      }
    }
  }

  State& state() { return s_; }
  Snapshot& best() { return best_; }

  void construct(const std::atomic<bool>* stop) {
    // With a reference timetable, first every block that can go back where it was.
    if (m_.hasReference) {
      for (int b : movable_) {
        if (s_.start(b) >= 0) continue;
        const MBlock& blk = m_.blocks[b];
        for (int st : blk.starts) {
          if (m_.referenceHits(blk.lesson, st, blk.length) < blk.length) continue;
          const bool room = roomFor(b, st);
          if (!room && !s_.canPlace(b, st, false)) continue;
          s_.place(b, st, room);
          lastPlaced_[b] = iter_;
          break;
        }
      }
    }
    std::vector<int> order = movable_;
    std::vector<uint32_t> tie(m_.blocks.size());
    for (auto& t : tie) t = static_cast<uint32_t>(rng_());
    std::sort(order.begin(), order.end(), [&](int a, int b) {
      const MBlock& x = m_.blocks[a];
      const MBlock& y = m_.blocks[b];
      if (x.starts.size() != y.starts.size()) return x.starts.size() < y.starts.size();
      if (x.length != y.length) return x.length > y.length;
      return tie[a] < tie[b];
    });
    for (size_t i = 0; i < order.size(); ++i) {
      if ((i & 63) == 0 && stop && stop->load(std::memory_order_relaxed)) break;
      if (s_.start(order[i]) < 0) placeBest(order[i]);
    }
    s_.clearJournal();
    record();
  }

  // How this worker anneals: its starting temperature and the length of its cycles against
  // the common one.
  void temper(double hot, double cycleScale) {
    hot_ = hot;
    cycleScale_ = cycleScale;
  }

  // One stretch of an annealing cycle; the temperature falls from hot_ to kCold over a cycle
  // and the cycle goes on where the previous stretch stopped.
  void run(int steps, int cycleLength, const std::atomic<bool>* stop) {
    constexpr double kCold = 0.5;
    const double length = cycleLength * cycleScale_;
    for (int i = 0; i < steps; ++i) {
      if (stop && (i & 63) == 0 && stop->load(std::memory_order_relaxed)) break;
      double f = std::min(1.0, static_cast<double>(cycleStep_) / length);
      double t = hot_ * std::pow(kCold / hot_, f);
      ++iter_;
      ++cycleStep_;
      step(t);
      s_.clearJournal();
      if (s_.cost() < best_.cost) record();
    }
  }

  bool cycleDone(int cycleLength) const { return cycleStep_ >= cycleLength * cycleScale_; }

  void adopt(const Snapshot& snap) {
    cycleStep_ = 0;
    s_.assign(snap.positions, snap.rooms);
    if (snap.cost < best_.cost) best_ = snap;
  }

 private:
  uint32_t rand(uint32_t n) { return static_cast<uint32_t>(rng_() % n); }
  double unit() { return static_cast<double>(rng_() >> 11) * (1.0 / 9007199254740992.0); }

  void record() {
    best_.positions = s_.positions();
    best_.rooms = s_.rooms();
    best_.cost = s_.cost();
    best_.parts = s_.parts();
  }

  bool roomFor(int b, int start) const {
    return m_.blocks[b].wantsRoom && s_.canPlace(b, start, true);
  }

  // Places a free block at its cheapest free start; false when none is free.
  bool placeBest(int b) {
    int64_t bestCost = INT64_MAX;
    int bestStart = -1;
    bool bestRoom = false;
    for (int st : m_.blocks[b].starts) {
      bool room = roomFor(b, st);
      if (!room && !s_.canPlace(b, st, false)) continue;
      int64_t c = s_.costIfPlaced(b, st, room) * 4 + rand(4);
      if (c < bestCost) {
        bestCost = c;
        bestStart = st;
        bestRoom = room;
      }
    }
    if (bestStart < 0) return false;
    s_.place(b, bestStart, bestRoom);
    lastPlaced_[b] = iter_;
    return true;
  }

  void addEject(std::vector<int>& out, int x) {
    if (std::find(out.begin(), out.end(), x) == out.end()) out.push_back(x);
  }

  // The blocks that must leave so that b can start at `start`; false when a fixed block is in
  // the way. With `room` the block's special room is made free as well.
  bool conflicts(int b, int start, bool room, std::vector<int>& out) {
    out.clear();
    const MBlock& blk = m_.blocks[b];
    const MLesson& l = m_.lessons[blk.lesson];
    const int ts = s_.teacherSlot(blk.lesson, start);
    const int day = start / m_.periodsOf(l.cls);
    for (int k = 0; k < blk.length; ++k) {
      int x = s_.classAt(l.cls, start + k);
      if (x >= 0 && x != b) {
        if (m_.blocks[x].fixedSlot >= 0) return false;
        addEject(out, x);
      }
      if (l.teacher >= 0) {
        int y = s_.teacherAt(l.teacher, ts + k);
        if (y >= 0 && y != b) {
          if (m_.blocks[y].fixedSlot >= 0) return false;
          addEject(out, y);
        }
      }
    }
    auto dayOf = [&](int x) {
      return s_.start(x) / m_.periodsOf(m_.lessons[m_.blocks[x].lesson].cls);
    };
    auto ejectedOn = [&](auto pred) {
      int n = 0;
      for (int x : out)
        if (pred(x)) n += m_.blocks[x].length;
      return n;
    };
    // The lesson's daily maximum.
    int over = s_.lessonDay(blk.lesson, day) + blk.length - l.dayMax - ejectedOn([&](int x) {
                 return m_.blocks[x].lesson == blk.lesson && dayOf(x) == day;
               });
    for (int x : l.blocks) {
      if (over <= 0) break;
      if (x == b || s_.start(x) < 0 || dayOf(x) != day || m_.blocks[x].fixedSlot >= 0) continue;
      if (std::find(out.begin(), out.end(), x) != out.end()) continue;
      out.push_back(x);
      over -= m_.blocks[x].length;
    }
    if (over > 0) return false;
    if (l.teacher >= 0) {
      const MTeacher& t = m_.teachers[l.teacher];
      int tover =
          s_.teacherDayLoad(l.teacher, day) + blk.length - t.maxPerDay - ejectedOn([&](int x) {
            return m_.lessons[m_.blocks[x].lesson].teacher == l.teacher && dayOf(x) == day;
          });
      if (tover > 0) {
        size_t n = t.blocks.size();
        size_t off = rand(static_cast<uint32_t>(n));
        for (size_t i = 0; i < n && tover > 0; ++i) {
          int x = t.blocks[(off + i) % n];
          if (x == b || s_.start(x) < 0 || dayOf(x) != day || m_.blocks[x].fixedSlot >= 0) continue;
          if (std::find(out.begin(), out.end(), x) != out.end()) continue;
          out.push_back(x);
          tover -= m_.blocks[x].length;
        }
        if (tover > 0) return false;
      }
    }
    if (room) {
      const int cap = m_.rooms[l.room].capacity;
      if (cap <= 0) return false;
      for (int k = 0; k < blk.length; ++k) {
        const auto& occ = s_.roomOccupants(l.room, ts + k);
        int left = 0;
        for (int x : occ)
          if (std::find(out.begin(), out.end(), x) == out.end()) ++left;
        for (int x : occ) {
          if (left < cap) break;
          if (x == b || m_.blocks[x].fixedSlot >= 0) continue;
          if (std::find(out.begin(), out.end(), x) != out.end()) continue;
          out.push_back(x);
          --left;
        }
        if (left >= cap) return false;
      }
    }
    return true;
  }

  // Ejection chain step: the unplaced block goes where it displaces the least weight.
  void ejectInsert(int b) {
    const MBlock& blk = m_.blocks[b];
    weight_[b] += 1;
    double bestScore = 1e300;
    int bestStart = -1;
    bool bestRoom = false;
    std::vector<int> ej, bestEj;
    const int tenure = 10 + static_cast<int>(rand(10));
    for (int st : blk.starts) {
      for (int withRoom = blk.wantsRoom ? 1 : 0; withRoom >= 0; --withRoom) {
        if (!conflicts(b, st, withRoom, ej)) continue;
        double score = unit() * 0.5 + (withRoom || !blk.wantsRoom ? 0 : 3.0 * blk.length);
        for (int x : ej) {
          // A block where the reference has it moves when it is pushed out.
          score +=
              weight_[x] + kReferenceWeight * m_.referenceHits(m_.blocks[x].lesson, s_.start(x),
                                                               m_.blocks[x].length);
          if (iter_ - lastPlaced_[x] < tenure) score += 1000;
        }
        if (score < bestScore) {
          bestScore = score;
          bestStart = st;
          bestRoom = withRoom;
          bestEj = ej;
        }
      }
    }
    if (bestStart < 0) return;
    size_t mk = s_.mark();
    for (int x : bestEj) s_.remove(x);
    if (!s_.canPlace(b, bestStart, bestRoom)) {
      s_.undo(mk);
      return;
    }
    s_.place(b, bestStart, bestRoom);
    lastPlaced_[b] = iter_;
    for (int x : bestEj) placeBest(x);
  }

  bool accept(int64_t delta, double t) {
    if (delta <= 0) return true;
    return unit() < std::exp(-static_cast<double>(delta) / t);
  }

  int randomPlacedMovable() {
    for (int tries = 0; tries < 8; ++tries) {
      int b = movable_[rand(static_cast<uint32_t>(movable_.size()))];
      if (s_.start(b) >= 0) return b;
    }
    return -1;
  }

  // Kempe chain between two times of one shift: b's time and `to`. Every single block at either
  // time that shares a class or a teacher with a block of the chain joins it, and the whole
  // chain changes time, so no class or teacher clash can arise. False when the chain meets a
  // double or fixed block or grows too long.
  bool kempe(int b, int to) {
    const int from = s_.start(b);
    if (from == to || m_.blocks[b].length != 1) return false;
    const int shift = m_.lessonShift(m_.blocks[b].lesson);
    const int periods = m_.shifts[shift].periods;
    const int tFrom =
        (from / periods) * m_.teacherDay + m_.shifts[shift].teacherOffset + from % periods;
    const int tTo = (to / periods) * m_.teacherDay + m_.shifts[shift].teacherOffset + to % periods;
    chain_.assign(1, b);
    auto join = [&](int y) {
      if (y < 0 || std::find(chain_.begin(), chain_.end(), y) != chain_.end()) return true;
      if (m_.blocks[y].length != 1 || m_.blocks[y].fixedSlot >= 0 || chain_.size() >= 24)
        return false;
      chain_.push_back(y);
      return true;
    };
    for (size_t i = 0; i < chain_.size(); ++i) {
      int x = chain_[i];
      const MLesson& l = m_.lessons[m_.blocks[x].lesson];
      bool atFrom = s_.start(x) == from;
      if (!join(s_.classAt(l.cls, atFrom ? to : from))) return false;
      if (l.teacher >= 0 && !join(s_.teacherAt(l.teacher, atFrom ? tTo : tFrom))) return false;
    }
    targets_.clear();
    for (int x : chain_) {
      int dest = s_.start(x) == from ? to : from;
      const auto& st = m_.blocks[x].starts;
      if (!std::binary_search(st.begin(), st.end(), dest)) return false;
      targets_.push_back(dest);
    }
    for (int x : chain_) s_.remove(x);
    for (size_t i = 0; i < chain_.size(); ++i) {
      int x = chain_[i];
      bool room = roomFor(x, targets_[i]);
      if (!room && !s_.canPlace(x, targets_[i], false)) return false;
      s_.place(x, targets_[i], room);
    }
    return true;
  }

  void step(double t) {
    if (movable_.empty()) return;
    const CostParts& parts = s_.parts();
    if (parts.unplacedPeriods > lowerBound_) {
      int u = rand(4);
      if (u == 0) {
        std::vector<int> pool;
        for (int b : movable_)
          if (s_.start(b) < 0) pool.push_back(b);
        if (!pool.empty()) {
          int b = pool[rand(static_cast<uint32_t>(pool.size()))];
          if (!placeBest(b)) ejectInsert(b);
          return;
        }
      }
    }
    const int64_t before = s_.cost();
    const size_t mk = s_.mark();
    int kind = rand(10);  // 4 moves, 2 swaps, 2 Kempe chains, 2 pushes
    int b = randomPlacedMovable();
    if (b < 0) return;
    const MBlock& blk = m_.blocks[b];
    if (kind < 4) {  // move to a free start
      int st = blk.starts[rand(static_cast<uint32_t>(blk.starts.size()))];
      s_.remove(b);
      bool room = roomFor(b, st);
      if (!room && !s_.canPlace(b, st, false)) {
        s_.undo(mk);
        return;
      }
      s_.place(b, st, room);
    } else if (kind < 6) {  // swap with a block of the same class and length
      const auto& mates = classBlocks_[m_.lessons[blk.lesson].cls];
      int c = mates[rand(static_cast<uint32_t>(mates.size()))];
      if (c == b || s_.start(c) < 0 || m_.blocks[c].length != blk.length ||
          m_.blocks[c].lesson == blk.lesson)
        return;
      int pb = s_.start(b), pc = s_.start(c);
      s_.remove(b);
      s_.remove(c);
      if (!std::binary_search(blk.starts.begin(), blk.starts.end(), pc) ||
          !std::binary_search(m_.blocks[c].starts.begin(), m_.blocks[c].starts.end(), pb)) {
        s_.undo(mk);
        return;
      }
      bool rb = roomFor(b, pc);
      if (!rb && !s_.canPlace(b, pc, false)) {
        s_.undo(mk);
        return;
      }
      s_.place(b, pc, rb);
      bool rc = roomFor(c, pb);
      if (!rc && !s_.canPlace(c, pb, false)) {
        s_.undo(mk);
        return;
      }
      s_.place(c, pb, rc);
    } else if (kind < 8) {  // Kempe chain to another time of the same shift
      int st = blk.starts[rand(static_cast<uint32_t>(blk.starts.size()))];
      if (!kempe(b, st)) {
        s_.undo(mk);
        return;
      }
    } else {  // move, pushing at most two blocks elsewhere
      int st = blk.starts[rand(static_cast<uint32_t>(blk.starts.size()))];
      if (st == s_.start(b)) return;
      std::vector<int> ej;
      s_.remove(b);
      bool room = blk.wantsRoom && rand(2) == 0;
      if (!conflicts(b, st, room, ej) || ej.size() > 2) {
        s_.undo(mk);
        return;
      }
      for (int x : ej) s_.remove(x);
      s_.place(b, st, room || roomFor(b, st));
      for (int x : ej) {
        if (!placeBest(x)) {
          s_.undo(mk);
          return;
        }
      }
    }
    if (s_.parts().teacherGaps > maxTeacherGaps_ || !accept(s_.cost() - before, t)) s_.undo(mk);
  }

  State s_;
  const Model& m_;
  std::mt19937_64 rng_;
  int lowerBound_;
  int maxTeacherGaps_;
  int64_t iter_ = 0;
  int64_t cycleStep_ = 0;
  double hot_ = 30.0, cycleScale_ = 1.0;
  std::vector<int> weight_;
  std::vector<int64_t> lastPlaced_;
  std::vector<int> movable_;
  std::vector<std::vector<int>> classBlocks_;
  std::vector<int> chain_, targets_;
  Snapshot best_;
};

}  // namespace

SearchOutcome runSearch(const State& base, const SearchOptions& o) {
  const auto t0 = Clock::now();
  // Stopped before it began: copying the timetable for each worker would only delay the answer.
  if (o.stop && o.stop->load()) {
    SearchOutcome out;
    out.best = {base.positions(), base.rooms(), base.cost(), base.parts()};
    out.cutShort = true;
    return out;
  }
  const int k = std::max(1, o.workers);
  std::vector<std::unique_ptr<Worker>> workers;
  for (int i = 0; i < k; ++i) {
    workers.push_back(std::make_unique<Worker>(base, o.seed * 7919 + i * 104729 + 1, o.lowerBound,
                                               o.maxTeacherGaps));
    const Temperament& t = kTemperaments[i % std::size(kTemperaments)];
    workers.back()->temper(t.hot, t.cycleScale);
  }

  auto parallel = [&](auto fn) { runParallel(k, fn); };
  auto stopped = [&] { return o.stop && o.stop->load(); };
  auto since = [&](Clock::time_point t) {
    return std::chrono::duration<double>(Clock::now() - t).count();
  };

  parallel([&](int i) { workers[i]->construct(o.stop); });
  const auto searchStart = Clock::now();

  // The first workers search as they would on a machine with only that many cores, and only
  // their progress decides when the search ends: they take no timetable from the others. So
  // more cores give the same search and more besides, and a result at least as good.
  const int team = std::min(k, kTeam);
  SearchOutcome out;
  Snapshot teamBest;
  SearchProgress progress;
  auto gather = [&] {
    for (int i = 0; i < k; ++i) {
      const Snapshot& b = workers[i]->best();
      if (i < team && b.cost < teamBest.cost) teamBest = b;
      if (b.cost < out.best.cost) {
        out.best = b;
        ++progress.improvements;
      }
    }
  };
  gather();
  auto noteGood = [&] {
    if (progress.firstGoodSeconds < 0 && out.best.parts.unplacedPeriods <= o.lowerBound &&
        out.best.parts.classGaps == 0)
      progress.firstGoodSeconds = since(t0);
  };
  noteGood();
  auto done = [&](const CostParts& p) {
    return p.unplacedPeriods <= o.lowerBound && p.moved <= o.movesLowerBound && p.classGaps == 0 &&
           p.roomShortfall == 0 && p.teacherGaps == 0 && p.pref == 0 && p.spread == 0;
  };
  // A cycle long enough for every block to be tried a few hundred times.
  const int cycleLength = std::max(20000, 200 * static_cast<int>(base.model().blocks.size()));
  // Small schools take short epochs, so that their patience is not spent on nothing.
  const int epochSteps =
      std::clamp(10 * static_cast<int>(base.model().blocks.size()), 500, o.epochSteps);
  const int patience = std::max(o.patienceEpochs, 3 * cycleLength / (2 * epochSteps));
  int lastImprovement = 0;  // the epoch of the team's last better timetable
  // The pace is measured once the construction's leftovers are placed (its first epochs, with
  // many ejection chains, are far slower than the rest), or from a tenth of the time on.
  Clock::time_point paceFrom{}, settled{};
  int paceEpochs = 0;
  while (!done(out.best.parts)) {
    if (stopped() || since(t0) >= o.secondsLimit) {
      out.cutShort = true;
      break;
    }
    const int64_t before = teamBest.cost;
    parallel([&](int i) { workers[i]->run(epochSteps, cycleLength, o.stop); });
    ++out.epochs;
    gather();
    noteGood();
    if (teamBest.cost < before) lastImprovement = out.epochs;
    // A worker whose cycle has cooled down starts the next one from the best timetable (of its
    // team, for the first ones).
    for (int i = 0; i < k; ++i)
      if (workers[i]->cycleDone(cycleLength)) workers[i]->adopt(i < team ? teamBest : out.best);
    const double elapsed = since(t0);
    progress.epoch = out.epochs;
    progress.seconds = elapsed;
    if (settled == Clock::time_point{} && (out.best.parts.unplacedPeriods <= o.lowerBound ||
                                           since(searchStart) >= o.secondsLimit / 10)) {
      settled = paceFrom = Clock::now();
      paceEpochs = out.epochs;
    }
    // The total: the epochs that fit in the time left at the pace measured, announced once. The
    // search may end sooner; it goes on past the total only when the pace quickens.
    if (progress.attempts == 0 && settled != Clock::time_point{} &&
        since(paceFrom) >= kPaceSeconds) {
      const double perEpoch = since(paceFrom) / (out.epochs - paceEpochs);
      progress.attempts =
          out.epochs +
          static_cast<int>(std::ceil(std::max(0.0, o.secondsLimit - elapsed) / perEpoch));
    }
    progress.best = out.best.parts;
    if (o.onEpoch) o.onEpoch(progress);
    // Lack of progress: nothing better for a cycle and a half of work (the time of a large
    // school's cycle grows with it). Leftover blocks and gaps are then the exact phase's to
    // prove or to remove.
    if (out.epochs - lastImprovement >= patience) break;
    const bool leftover = teamBest.parts.unplacedPeriods > o.lowerBound;
    if (elapsed >= o.secondsLimit * (leftover ? o.leftoverShare : o.share)) break;
  }
  if (stopped()) out.cutShort = true;
  out.attempts = progress.attempts > 0 ? progress.attempts : out.epochs;
  out.improvements = progress.improvements;
  out.firstGoodSeconds = progress.firstGoodSeconds;
  return out;
}

}  // namespace calvara::engine
