#include "engine/exact_phase.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <numeric>

#include "engine/gap_bounds.h"
#include "engine/parallel.h"

namespace calvara::engine {

namespace {

// The encoding takes about this much per start of a movable block, clauses and solver together
// (measured on the benchmark schools' encodings, gaps counted, with room to spare).
constexpr std::size_t kBytesPerStart = 8192;
// A question gets at least this long, however many parts share the time.
constexpr double kLeastSeconds = 0.05;
// A question on a neighbourhood: most take milliseconds, and one that does not is let go.
constexpr double kRoundSeconds = 0.1;
// Failed questions on neighbourhoods before one on the whole part, which first gets this long
// and twice as long each time after.
constexpr int kFailsPerSlack = 12;
constexpr double kWholeSeconds = 0.25;
// A question on the whole part is asked again, lower, no sooner than this.
constexpr double kAskAgain = 2;
// A part's time below which no solver on the whole part is built: it would take most of it;
// and the size past which its proofs do not come in a school's time (a school of 60 classes).
constexpr double kLeastWholeSeconds = 1;
constexpr long kMostWholeStarts = 40'000;
// How far above those of the timetable the phase began with the softer measures may go, at
// most, for fewer teacher gaps found on a neighbourhood (the whole part's solver goes further).
constexpr int kMostSlack = 16;
// The shares of the time left that the descents on moves, class gaps and teacher gaps take; the
// search after them has the rest.
constexpr double kMovesShare = 0.5;
constexpr double kClassShare = 0.3;
constexpr double kTeacherShare = 0.75;

template <class T>
void sortUnique(std::vector<T>& v) {
  std::sort(v.begin(), v.end());
  v.erase(std::unique(v.begin(), v.end()), v.end());
}

int find(std::vector<int>& up, int x) {
  while (up[x] != x) x = up[x] = up[up[x]];
  return x;
}

}  // namespace

ExactPhase::ExactPhase(const Model& m, const RunControl& control, const ExactLimits& limits,
                       uint64_t seed, int threads, std::function<void()> onChange)
    : m_(m),
      control_(control),
      limits_(limits),
      seed_(seed),
      threads_(std::max(1, threads)),
      onChange_(std::move(onChange)) {
  // Lessons joined by a class, a teacher or a special room.
  const int nl = static_cast<int>(m.lessons.size());
  std::vector<int> up(nl);
  std::iota(up.begin(), up.end(), 0);
  auto join = [&](const std::vector<int>& lessons) {
    for (size_t i = 1; i < lessons.size(); ++i) up[find(up, lessons[i])] = find(up, lessons[0]);
  };
  for (const auto& lessons : m.classLessons) join(lessons);
  for (const MTeacher& t : m.teachers) join(t.lessons);
  std::vector<std::vector<int>> byRoom(m.rooms.size());
  for (int li = 0; li < nl; ++li)
    if (m.lessons[li].room >= 0) byRoom[m.lessons[li].room].push_back(li);
  for (const auto& lessons : byRoom) join(lessons);
  std::vector<int> partOf(nl, -1);
  for (int li = 0; li < nl; ++li) {
    const int root = find(up, li);
    if (partOf[root] < 0) {
      partOf[root] = static_cast<int>(parts_.size());
      parts_.emplace_back();
    }
    Part& p = parts_[partOf[root]];
    const MLesson& l = m.lessons[li];
    p.lessons.push_back(li);
    p.classes.push_back(l.cls);
    if (l.teacher >= 0) p.teachers.push_back(l.teacher);
    for (int b : l.blocks) {
      if (m.blocks[b].fixedSlot >= 0) continue;
      p.blocks.push_back(b);
      p.starts += static_cast<long>(m.blocks[b].starts.size());
    }
  }
  for (Part& p : parts_) {
    sortUnique(p.classes);
    sortUnique(p.teachers);
  }
}

ExactPhase::Scratch ExactPhase::scratch() const {
  return {std::vector<int>(m_.blocks.size(), -1), std::vector<char>(m_.blocks.size(), 0)};
}

double ExactPhase::share(const std::vector<int>& todo, size_t i, double all) const {
  long left = 0;
  for (size_t k = i; k < todo.size(); ++k) left += 1 + parts_[todo[k]].starts;
  all = std::min(all, control_.searchRemaining());
  return std::min(all, std::max(kLeastSeconds, all * (1 + parts_[todo[i]].starts) / left));
}

bool ExactPhase::fits(const Part& part, int solvers) const {
  return static_cast<std::size_t>(part.starts) <= limits_.memoryBytes / solvers / kBytesPerStart;
}

void ExactPhase::decode(const ExactModel& x, const Part& part, Scratch& scratch) const {
  for (int b : part.blocks) scratch.positions[b] = -1;
  x.found(scratch.positions, scratch.rooms);
}

bool ExactPhase::take(State& work, const Part& part, bool roomsFromModel, const Better& better,
                      const Scratch& scratch, CostParts* seen) {
  const CostParts before = measures(work, part);
  const size_t mark = work.mark();
  for (int b : part.blocks)
    if (work.start(b) >= 0) work.remove(b);
  bool placed = true;
  // Back into the special rooms where they have space, when the model left the rooms out.
  for (int b : part.blocks) {
    const int st = scratch.positions[b];
    if (st < 0) continue;
    const bool room = roomsFromModel ? scratch.rooms[b] != 0
                                     : m_.blocks[b].wantsRoom && work.canPlace(b, st, true);
    if (!work.canPlace(b, st, room)) {
      placed = false;  // a decoding fault: keep what was there
      break;
    }
    work.place(b, st, room);
  }
  const CostParts after = measures(work, part);
  if (seen) *seen = after;
  if (placed && better(before, after)) {
    work.clearJournal();
    ++solutions_;
    if (onChange_) onChange_();
    return true;
  }
  work.undo(mark);
  work.clearJournal();
  return false;
}

// The part's measures in `s`, as the exact model counts them.
CostParts ExactPhase::measures(const State& s, const Part& p) const {
  CostParts out;
  for (int b : p.blocks) {
    const int st = s.start(b);
    if (st < 0) out.unplacedPeriods += m_.blocks[b].length;
    if (st >= 0 && m_.blocks[b].wantsRoom && !s.inRoom(b)) out.roomShortfall += m_.blocks[b].length;
  }
  for (int c : p.classes) out.classGaps += s.classGaps(c);
  for (int t : p.teachers) out.teacherGaps += s.teacherGaps(t);
  for (int li : p.lessons) {
    out.pref += s.lessonPref(li);
    out.spread += s.lessonSpread(li);
    out.moved += s.lessonMoved(li);
  }
  return out;
}

bool ExactPhase::unplaced(State& best, const Bounds& bounds) {
  bool changed = false;
  // Each part's least by the bounds: its classes' deficits, or its teachers' and the lessons
  // without a teacher; the parts' periods are disjoint, so their least add up.
  std::vector<int> least(parts_.size(), 0), have(parts_.size(), 0);
  std::vector<int> todo;
  for (size_t i = 0; i < parts_.size(); ++i) {
    const Part& p = parts_[i];
    int byClass = 0, byTeacher = 0;
    for (int c : p.classes)
      if (c < static_cast<int>(bounds.classes.size())) byClass += bounds.classes[c].deficit();
    for (int t : p.teachers)
      if (t < static_cast<int>(bounds.teachers.size())) byTeacher += bounds.teachers[t].deficit();
    for (int li : p.lessons)
      if (m_.lessons[li].teacher < 0 && li < static_cast<int>(bounds.lessons.size()))
        byTeacher += bounds.lessons[li].forced(m_.lessons[li]);
    least[i] = std::max(byClass, byTeacher);
    for (int b : p.blocks)
      if (best.start(b) < 0) have[i] += m_.blocks[b].length;
    if (have[i] > least[i] && fits(p, 1)) todo.push_back(static_cast<int>(i));
  }
  Scratch sc = scratch();
  for (size_t k = 0; k < todo.size() && !control_.shouldStop(); ++k) {
    const int i = todo[k];
    const Part& p = parts_[i];
    const double seconds = share(todo, k, control_.searchRemaining());
    ExactModel x(m_, p.lessons, limits_);
    x.count(Measure::kUnplacedPeriods, have[i]);
    while (least[i] < have[i] && x.ok() && !control_.shouldStop()) {
      const int target = (least[i] + have[i] - 1) / 2;
      const ExactAnswer answer = x.solve({{Measure::kUnplacedPeriods, target}}, seconds);
      if (answer == ExactAnswer::kNone) {
        least[i] = target + 1;
        if (onChange_) onChange_();
      } else if (answer == ExactAnswer::kFound &&
                 (decode(x, p, sc), take(
                                        best, p, false,
                                        [](const CostParts& was, const CostParts& now) {
                                          return now.unplacedPeriods < was.unplacedPeriods;
                                        },
                                        sc))) {
        changed = true;
        have[i] = 0;
        for (int b : p.blocks)
          if (best.start(b) < 0) have[i] += m_.blocks[b].length;
      } else {
        break;
      }
    }
  }
  int proven = 0;
  for (size_t i = 0; i < parts_.size(); ++i) proven += std::min(least[i], have[i]);
  unplacedProven_ = std::max(proven, bounds.unplacedPeriods);
  return changed;
}

// A neighbourhood of a teacher with gaps: the blocks of the classes the teacher teaches on a
// day of the teacher's and one other day (kind 0); with the classes of a second teacher of
// theirs (kind 1); and on a third day (kind 2). For class gaps, the same around a class with
// gaps: its blocks, then with the classes of one of its teachers. For moves, the same around a
// lesson that moved, on the day of a period it lost and the day of a block held elsewhere.
// Small enough for a question that takes milliseconds, wide enough for the days to change.
ExactPhase::Part ExactPhase::neighbourhood(const State& s, const Part& p, Measure measure, int kind,
                                           std::mt19937_64& rng,
                                           std::vector<char>& freeBlock) const {
  Part n;
  auto dayOf = [&](int b) {
    return s.start(b) / m_.periodsOf(m_.lessons[m_.blocks[b].lesson].cls);
  };
  std::vector<char> freeClass(m_.classes.size(), 0), freeDay(m_.days, 0);
  std::vector<int> withGaps, days;  // days: one entry per block there
  // Frees a teacher's classes, and returns a day of theirs.
  auto teacherClasses = [&](int teacher) {
    for (int li : m_.teachers[teacher].lessons) freeClass[m_.lessons[li].cls] = 1;
  };
  if (measure == Measure::kTeacherGaps) {
    for (int t : p.teachers)
      if (s.teacherGaps(t) > 0) withGaps.push_back(t);
    if (withGaps.empty()) return n;
    const MTeacher& t = m_.teachers[withGaps[rng() % withGaps.size()]];
    teacherClasses(static_cast<int>(&t - m_.teachers.data()));
    for (int b : t.blocks)
      if (s.start(b) >= 0) days.push_back(dayOf(b));
    if (kind > 0) {
      const auto& mates = m_.classLessons[m_.lessons[t.lessons[rng() % t.lessons.size()]].cls];
      const int other = m_.lessons[mates[rng() % mates.size()]].teacher;
      if (other >= 0) teacherClasses(other);
    }
  } else if (measure == Measure::kMoves) {
    for (int li : p.lessons)
      if (s.lessonMoved(li) > 0) withGaps.push_back(li);
    if (withGaps.empty()) return n;
    const int li = withGaps[rng() % withGaps.size()];
    const MLesson& l = m_.lessons[li];
    freeClass[l.cls] = 1;
    if (l.teacher >= 0) teacherClasses(l.teacher);
    const int periods = m_.periodsOf(l.cls);
    std::vector<int> lost, elsewhere;
    for (int slot : l.reference)
      if (s.classAt(l.cls, slot) < 0 || m_.blocks[s.classAt(l.cls, slot)].lesson != li)
        lost.push_back(slot / periods);
    for (int b : l.blocks) {
      const int at = s.start(b);
      if (at >= 0 && m_.referenceHits(li, at, m_.blocks[b].length) < m_.blocks[b].length)
        elsewhere.push_back(at / periods);
    }
    if (!lost.empty()) freeDay[lost[rng() % lost.size()]] = 1;
    if (!elsewhere.empty()) freeDay[elsewhere[rng() % elsewhere.size()]] = 1;
    if (kind > 0) {
      const int other =
          m_.lessons[m_.classLessons[l.cls][rng() % m_.classLessons[l.cls].size()]].teacher;
      if (other >= 0) teacherClasses(other);
    }
  } else {
    for (int c : p.classes)
      if (s.classGaps(c) > 0) withGaps.push_back(c);
    if (withGaps.empty()) return n;
    const int c = withGaps[rng() % withGaps.size()];
    freeClass[c] = 1;
    for (int li : m_.classLessons[c])
      for (int b : m_.lessons[li].blocks)
        if (s.start(b) >= 0) days.push_back(dayOf(b));
    if (kind > 0) {
      const int other = m_.lessons[m_.classLessons[c][rng() % m_.classLessons[c].size()]].teacher;
      if (other >= 0) teacherClasses(other);
    }
  }
  if (!days.empty()) freeDay[days[rng() % days.size()]] = 1;
  for (int k = 0; k < 1 + (kind == 2); ++k) freeDay[rng() % m_.days] = 1;
  for (int b : p.blocks) {
    const int li = m_.blocks[b].lesson;
    freeBlock[b] = freeClass[m_.lessons[li].cls] && (s.start(b) < 0 || freeDay[dayOf(b)]);
    if (!freeBlock[b]) continue;
    n.blocks.push_back(b);
    if (n.lessons.empty() || n.lessons.back() != li) n.lessons.push_back(li);
  }
  sortUnique(n.lessons);
  for (int li : n.lessons) {
    n.classes.push_back(m_.lessons[li].cls);
    if (m_.lessons[li].teacher >= 0) n.teachers.push_back(m_.lessons[li].teacher);
  }
  sortUnique(n.classes);
  sortUnique(n.teachers);
  return n;
}

// The measure that a descent lowers, in a part's measures.
int amountOf(const CostParts& parts, Measure measure) {
  switch (measure) {
    case Measure::kClassGaps:
      return parts.classGaps;
    case Measure::kTeacherGaps:
      return parts.teacherGaps;
    case Measure::kMoves:
      return parts.moved;
    default:
      return 0;
  }
}

// Whether a descent's model holds the special rooms: only where no period is outside its room
// yet, and for moves, which come before the rooms, only on a neighbourhood: the whole part's
// "no" must be a proof whatever the rooms.
bool modelsRooms(Measure measure, const CostParts& now, bool whole) {
  return now.roomShortfall == 0 && !(measure == Measure::kMoves && whole);
}

// One part's descent on moves, class gaps or teacher gaps, shared by the solvers that work on
// it.
struct ExactPhase::GapRun {
  Measure measure;
  const Part& part;
  State& best;
  CostParts start;  // the part's measures when the phase began
  std::chrono::steady_clock::time_point end;
  ExactLimits limits;
  std::atomic<bool> settled{false};  // proven, or no gap left
  std::atomic<int> takes{0};         // timetables taken
  int least = 0;
  int floor = 0;  // proven without a solver: reached, nothing is left to find
  bool changed = false;
  int solvers = 1;
  bool wholeFits = false;
  // The whole part's solver's best timetable, when it was not taken at once.
  int candidateGaps = INT32_MAX;
  Scratch candidate;

  double left() const {
    return std::chrono::duration<double>(end - std::chrono::steady_clock::now()).count();
  }
  bool over() const { return settled.load() || left() <= 0; }
  int gaps(const CostParts& parts) const { return amountOf(parts, measure); }
  // Less of the measure, none of the measures before it worse.
  bool better(const CostParts& was, const CostParts& now) const {
    if (now.unplacedPeriods > was.unplacedPeriods) return false;
    if (measure == Measure::kMoves) return now.moved < was.moved;
    return now.moved <= was.moved && now.roomShortfall <= was.roomShortfall &&
           (measure == Measure::kClassGaps
                ? now.classGaps < was.classGaps
                : now.classGaps <= was.classGaps && now.teacherGaps < was.teacherGaps);
  }
};

std::unique_ptr<ExactModel> ExactPhase::gapModel(const Scratch& held, const CostParts& now,
                                                 const Part& scope, const ExactLimits& limits,
                                                 int variant, const std::vector<char>* freeBlock,
                                                 Measure measure) const {
  auto x = std::make_unique<ExactModel>(m_, scope.lessons, limits, variant,
                                        Held{&held.positions, &held.rooms, freeBlock});
  x->fix({Measure::kUnplacedPeriods, now.unplacedPeriods});
  if (m_.hasReference && measure != Measure::kMoves) x->fix({Measure::kMoves, now.moved});
  // With periods already outside their rooms, the rooms stay out of the model: a "no" is a
  // proof all the same, and a "yes" counts only when it keeps the rooms as well.
  if (modelsRooms(measure, now, !freeBlock)) x->requireRooms();
  if (measure == Measure::kTeacherGaps) x->fix({Measure::kClassGaps, now.classGaps});
  x->count(measure, amountOf(now, measure));
  return x;
}

// Questions on neighbourhoods, each a small model of its own: fewer gaps, with the softer
// measures of the part no more than `slack` above those it had when the phase began;
// when they keep failing, a wider slack. Alone, it also asks about the whole part each time the
// slack widens, for twice as long each time.
void ExactPhase::neighbourhoods(GapRun& run, uint64_t seed) {
  std::mt19937_64 rng(seed);
  Scratch sc = scratch(), held = scratch();
  std::vector<char> freeBlock(m_.blocks.size(), 0);
  std::unique_ptr<ExactModel> whole;  // alone only
  int slack = 0, fails = 0;
  double wholeSeconds = kWholeSeconds;
  Part scope;
  while (!run.over() && !control_.shouldStop()) {
    CostParts now, local;
    {
      // The timetable as it is now, for this question; the model is built outside the lock,
      // while the other solvers go on.
      std::lock_guard<std::mutex> guard(lock_);
      now = measures(run.best, run.part);
      if (run.gaps(now) <= run.floor) {
        run.settled = true;
        break;
      }
      for (int b : scope.blocks) freeBlock[b] = 0;
      scope = neighbourhood(run.best, run.part, run.measure, fails % 3, rng, freeBlock);
      local = measures(run.best, scope);
      held.positions = run.best.positions();
      held.rooms = run.best.rooms();
    }
    const int gaps = run.gaps(local);
    std::unique_ptr<ExactModel> x =
        gapModel(held, local, scope, run.limits, 0, &freeBlock, run.measure);
    x->fix({Measure::kPref, local.pref + std::max(0, run.start.pref + slack - now.pref)});
    x->fix({Measure::kSpread, local.spread + std::max(0, run.start.spread + slack - now.spread)});
    const ExactAnswer answer =
        gaps > 0 ? x->solve({{run.measure, gaps - 1}}, std::min(run.left(), kRoundSeconds))
                 : ExactAnswer::kNone;
    if (answer == ExactAnswer::kFound) {
      decode(*x, scope, sc);
      std::lock_guard<std::mutex> guard(lock_);
      if (take(
              run.best, scope, modelsRooms(run.measure, local, false),
              [&](const CostParts& was, const CostParts& after) { return run.better(was, after); },
              sc)) {
        run.changed = true;
        ++run.takes;
        fails = 0;
        continue;
      }
    }
    if (++fails < kFailsPerSlack) continue;
    fails = 0;
    slack = std::min(kMostSlack, slack == 0 ? 1 : 2 * slack);
    if (run.solvers > 1 || !run.wholeFits) continue;
    // Alone: a question on the whole part too.
    if (!whole) {
      std::lock_guard<std::mutex> guard(lock_);
      held.positions = run.best.positions();
      held.rooms = run.best.rooms();
      whole = gapModel(held, measures(run.best, run.part), run.part, run.limits, 1, nullptr,
                       run.measure);
    }
    ask(run, *whole, std::min(run.left(), wholeSeconds), sc);
    wholeSeconds *= 2;
  }
}

// "At most G − 1 gaps?" on the whole part, G the least found by this solver or in the
// timetable: "no" proves G the least. A timetable it finds is taken at once when its softer
// measures stay near the phase's start; otherwise it waits until the part's time is up, in case
// the neighbourhoods reach as few gaps by a gentler way.
ExactAnswer ExactPhase::ask(GapRun& run, ExactModel& x, double seconds, Scratch& sc) {
  int gaps = 0;
  {
    std::lock_guard<std::mutex> guard(lock_);
    gaps = std::min(run.candidateGaps, run.gaps(measures(run.best, run.part)));
  }
  if (gaps <= run.floor) {
    run.settled = true;
    return ExactAnswer::kNone;
  }
  const ExactAnswer answer = x.solve({{run.measure, gaps - 1}}, seconds);
  std::lock_guard<std::mutex> guard(lock_);
  if (answer == ExactAnswer::kNone) {
    run.least = gaps;
    run.settled = true;
    if (onChange_) onChange_();
  } else if (answer == ExactAnswer::kFound) {
    decode(x, run.part, sc);
    const bool rooms = modelsRooms(run.measure, run.start, true);
    CostParts seen;
    const bool gentle = take(
        run.best, run.part, rooms,
        [&](const CostParts& was, const CostParts& now) {
          return run.better(was, now) && now.pref <= run.start.pref + kMostSlack &&
                 now.spread <= run.start.spread + kMostSlack;
        },
        sc, &seen);
    if (gentle) {
      run.changed = true;
      ++run.takes;
    } else if (run.gaps(seen) < run.candidateGaps) {
      run.candidateGaps = run.gaps(seen);
      run.candidate = sc;
    }
  }
  return answer;
}

// The descent on the whole part, on a solver of its own; a question is asked again, lower,
// when the neighbourhoods have found fewer gaps meanwhile.
void ExactPhase::whole(GapRun& run, int variant) {
  // A question is let go for a lower one only after a while: interrupted at every find of the
  // neighbourhoods, it would never get deep enough for a proof.
  int asked = 0;
  auto since = std::chrono::steady_clock::now();
  ExactLimits limits = run.limits;
  limits.interrupted = [&] {
    return run.takes.load() != asked &&
           std::chrono::steady_clock::now() - since >= std::chrono::duration<double>(kAskAgain);
  };
  std::unique_ptr<ExactModel> x;
  Scratch sc = scratch();
  {
    std::lock_guard<std::mutex> guard(lock_);
    sc.positions = run.best.positions();
    sc.rooms = run.best.rooms();
    x = gapModel(sc, measures(run.best, run.part), run.part, limits, variant, nullptr, run.measure);
  }
  while (x->ok() && !run.over() && !control_.shouldStop()) {
    asked = run.takes.load();
    since = std::chrono::steady_clock::now();
    if (ask(run, *x, run.left(), sc) == ExactAnswer::kUnknown && run.takes.load() == asked) break;
  }
}

bool ExactPhase::moves(State& best, const MoveBounds& bounds) {
  // The counting bounds may already prove a part's least: the solvers are for the others.
  std::vector<int> alone, least;
  for (const Part& p : parts_) alone.push_back(bounds.least(m_, p.lessons));
  const bool changed = descend(best, Measure::kMoves, kMovesShare, alone, least);
  movesBound_ = bounds.lost + std::accumulate(least.begin(), least.end(), 0);
  return changed;
}

bool ExactPhase::classGaps(State& best) {
  std::vector<int> least;
  return descend(best, Measure::kClassGaps, kClassShare, std::vector<int>(parts_.size(), 0), least);
}

bool ExactPhase::teacherGaps(State& best) {
  // Each teacher alone may already prove that no timetable has fewer teacher gaps: this takes
  // no time, and the solvers are for the parts where it does not.
  const std::vector<TeacherShiftGaps> byTeacher = teacherGapBounds(m_);
  std::vector<int> alone, least;
  for (const Part& p : parts_)
    alone.push_back(leastTeacherGaps(byTeacher, p.teachers, measures(best, p).unplacedPeriods));
  const bool changed = descend(best, Measure::kTeacherGaps, kTeacherShare, alone, least);
  teacherGapsBound_ = std::accumulate(least.begin(), least.end(), 0);
  return changed;
}

bool ExactPhase::descend(State& best, Measure measure, double timeShare,
                         const std::vector<int>& alone, std::vector<int>& least) {
  std::vector<int> todo;
  for (size_t i = 0; i < parts_.size(); ++i)
    if (alone[i] < amountOf(measures(best, parts_[i]), measure))
      todo.push_back(static_cast<int>(i));
  least = alone;
  bool changed = false;
  const auto end = std::chrono::steady_clock::now() +
                   std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                       std::chrono::duration<double>(control_.searchRemaining() * timeShare));
  for (size_t k = 0; k < todo.size() && !control_.shouldStop(); ++k) {
    const Part& p = parts_[todo[k]];
    const double seconds =
        std::chrono::duration<double>(end - std::chrono::steady_clock::now()).count();
    // The softer measures are held near those the part had when the phase first came to it,
    // however many rounds follow.
    Part& part = parts_[todo[k]];
    if (!part.softBefore) part.softBefore = measures(best, p);
    CostParts start = measures(best, p);
    start.pref = part.softBefore->pref;
    start.spread = part.softBefore->spread;
    GapRun run{measure,
               p,
               best,
               start,
               std::chrono::steady_clock::now() +
                   std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                       std::chrono::duration<double>(share(todo, k, seconds))),
               limits_};
    // The neighbourhoods' models are small; the whole part's must fit in half the budget, and
    // is worth building only where a proof may come in the time the part has. The other cores
    // ask about neighbourhoods of their own.
    run.wholeFits = fits(p, 2) && p.starts <= kMostWholeStarts && run.left() >= kLeastWholeSeconds;
    run.solvers = threads_;
    run.floor = alone[todo[k]];
    run.limits.settled = &run.settled;
    run.limits.memoryBytes = limits_.memoryBytes / 2;
    runParallel(run.solvers, [&](int i) {
      if (i == run.solvers - 1 && run.solvers > 1 && run.wholeFits)
        whole(run, 1);
      else
        neighbourhoods(run, seed_ + i);
    });
    // Fewer gaps come first, however much the softer measures lose: the search after the
    // phase wins back what it can.
    if (run.candidateGaps < run.gaps(measures(best, p)) &&
        take(
            best, p, modelsRooms(measure, run.start, true),
            [&](const CostParts& was, const CostParts& now) { return run.better(was, now); },
            run.candidate))
      run.changed = true;
    changed |= run.changed;
    least[todo[k]] = std::max(alone[todo[k]], run.least);
  }
  return changed;
}

}  // namespace calvara::engine
