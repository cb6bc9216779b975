#include "engine/solver.h"

#include <sched.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <new>
#include <nlohmann/json.hpp>
#include <optional>
#include <thread>

#include "core/engine_contract/bound_reasons.h"
#include "core/engine_contract/bounds.h"
#include "core/engine_contract/engine_model.h"
#include "engine/exact_phase.h"
#include "engine/explain.h"
#include "engine/move_bounds.h"
#include "engine/parallel.h"
#include "engine/search.h"
#include "engine/state.h"
#include "engine/validate.h"

namespace calvara::engine {

const char* const kOutOfMemory =
    "O motor ficou sem memória: o problema é grande demais para este computador.";

namespace {

using Clock = std::chrono::steady_clock;

// What the stages after the search need per block placed (checks, explanations, the write),
// measured on the largest benchmark problems with room to spare.
constexpr double kWrapUpSecondsPerBlock = 1.2e-6;
// The shares of the search's time after which what is left is the exact phase's: the gaps, and
// blocks left out beyond the proven least.
constexpr double kSearchShare = 0.8;
constexpr double kLeftoverShare = 0.5;
// Rounds of the exact phase on teacher gaps, each followed by the search, while there is time.
constexpr int kGapRounds = 4;
constexpr double kLeastGapRoundSeconds = 1;

double round3(double x) { return std::round(x * 1000) / 1000; }

std::string progressLine(const SearchProgress& p, int lowerBound, bool final,
                         const char* phase = "heuristic", int teacherGapsBound = -1,
                         int movesBound = -1) {
  nlohmann::json j = {{"phase", phase}};
  if (p.attempts > 0) {
    j["attempt"] = std::min(p.epoch, p.attempts);
    j["attempts"] = p.attempts;
  }
  j["unplaced"] = p.best.unplacedBlocks;
  j["solutions"] = p.improvements;
  j["unplaced_periods"] = p.best.unplacedPeriods;
  j["lower_bound"] = lowerBound;
  j["class_gaps"] = p.best.classGaps;
  j["teacher_gaps"] = p.best.teacherGaps;
  if (teacherGapsBound >= 0) j["teacher_gaps_lower_bound"] = teacherGapsBound;
  if (movesBound >= 0) {
    j["moved"] = p.best.moved;
    j["moves_lower_bound"] = movesBound;
  }
  j["room_shortfall"] = p.best.roomShortfall;
  j["pref"] = p.best.pref;
  j["spread"] = p.best.spread;
  j["seconds"] = round3(p.seconds);
  if (p.firstGoodSeconds >= 0) j["first_good_seconds"] = round3(p.firstGoodSeconds);
  if (final) j["final"] = true;
  return j.dump();
}

// The error of a stage that gave up because the run must stop, or its own error.
EngineResult stageError(const std::string& message, const RunControl& control) {
  if (control.stopRequested())
    return errorResult("O cálculo foi parado antes de haver um horário.", true);
  if (control.shouldStop())
    return errorResult(
        "O tempo máximo de cálculo acabou antes de haver um horário. Aumente-o em Calendário › "
        "Regras gerais.");
  return errorResult(message);
}

// Places the fixed blocks; fails with a message naming the first one that cannot be kept.
Result<State> placeFixed(const Model& m) {
  State s(m);
  for (int b = 0; b < static_cast<int>(m.blocks.size()); ++b) {
    const MBlock& blk = m.blocks[b];
    if (blk.fixedSlot < 0) continue;
    const MLesson& l = m.lessons[blk.lesson];
    int periods = m.periodsOf(l.cls);
    std::string where = m.dayNames[blk.fixedSlot / periods] + ", " +
                        std::to_string(blk.fixedSlot % periods + 1) + ".º tempo";
    if (l.teacher >= 0) {
      int ts = s.teacherSlot(blk.lesson, blk.fixedSlot);
      for (int k = 0; k < blk.length; ++k)
        if (m.teachers[l.teacher].unavailable[ts + k])
          return Error{m.label(blk.lesson) + ": tempo fixo (" + where + ") num tempo em que " +
                       m.teachers[l.teacher].name + " está indisponível."};
    }
    bool room = blk.wantsRoom && s.canPlace(b, blk.fixedSlot, true);
    if (!room && !s.canPlace(b, blk.fixedSlot, false))
      return Error{m.label(blk.lesson) + ": o tempo fixo (" + where +
                   ") choca com outro tempo fixo da turma ou do professor, ou ultrapassa um "
                   "máximo diário."};
    s.place(b, blk.fixedSlot, room);
  }
  s.clearJournal();
  return s;
}

// The best timetable as placements, with the block of each.
std::vector<EnginePlacement> placementsOf(const Model& m, const State& best,
                                          std::vector<int>& blockOf) {
  std::vector<EnginePlacement> out;
  blockOf.clear();
  for (int b = 0; b < static_cast<int>(m.blocks.size()); ++b) {
    if (best.start(b) < 0) continue;
    const MBlock& blk = m.blocks[b];
    const MLesson& l = m.lessons[blk.lesson];
    int periods = m.periodsOf(l.cls);
    EnginePlacement p;
    p.lesson = l.id;
    p.day = best.start(b) / periods;
    p.period = best.start(b) % periods;
    p.length = blk.length;
    p.fixed = blk.fixedSlot >= 0;
    // Left out for a subject without a special room, where it could only be false.
    if (l.room >= 0) p.room = best.inRoom(b);
    out.push_back(std::move(p));
    blockOf.push_back(b);
  }
  return out;
}

// The independent check: anything it rejects is taken out of the result, never written; the
// blocks taken out are returned. Fails when what it rejects is a fixed block (nothing to take
// out).
Result<std::vector<int>> finalCheck(const EngineProblem& problem, EngineResult& r,
                                    std::vector<int>& blockOf) {
  std::vector<int> dropped;
  for (int round = 0; round < 8; ++round) {
    auto violations = validateResult(problem, r);
    if (violations.empty()) return dropped;
    std::vector<char> drop(r.placements.size(), 0);
    bool any = false;
    for (const auto& v : violations)
      if (v.placement >= 0 && !r.placements[v.placement].fixed) drop[v.placement] = any = true;
    if (!any)
      return Error{"Erro interno do motor: o horário encontrado não respeita as regras (" +
                   violations.front().message + ")."};
    size_t kept = 0;
    for (size_t i = 0; i < r.placements.size(); ++i) {
      if (drop[i]) {
        dropped.push_back(blockOf[i]);
        continue;
      }
      // Never onto itself: a string moved onto itself is left empty.
      if (kept != i) r.placements[kept] = std::move(r.placements[i]);
      blockOf[kept++] = blockOf[i];
    }
    r.placements.resize(kept);
    blockOf.resize(kept);
  }
  if (!validateResult(problem, r).empty())
    return Error{"Erro interno do motor: o horário encontrado não respeita as regras."};
  return dropped;
}

// The rooms that cannot hold all their periods first, then each lesson held partly outside its
// room.
std::vector<EngineIssue> roomWarnings(const Model& m, const State& best) {
  std::vector<EngineIssue> out;
  for (const RoomBound& r : roomBounds(m))
    if (r.shortfall() > 0) out.push_back({"warning", roomReason(m, r)});
  for (int li = 0; li < static_cast<int>(m.lessons.size()); ++li) {
    const MLesson& l = m.lessons[li];
    if (l.room < 0 || l.roomPeriods == 0) continue;
    // Only placed blocks: an unplaced one has its own reason.
    int inRoom = 0, wanted = 0;
    for (int b : l.blocks) {
      if (best.start(b) < 0) continue;
      if (m.blocks[b].wantsRoom) wanted += m.blocks[b].length;
      if (best.inRoom(b)) inRoom += m.blocks[b].length;
    }
    if (inRoom < wanted)
      out.push_back(
          {"warning",
           m.label(li) + ": " +
               (wanted == 1 ? "o tempo na sala " + m.rooms[l.room].name +
                                  " ficou fora dela, que está cheia a essa hora"
                            : "só " + std::to_string(inRoom) + " dos " + std::to_string(wanted) +
                                  " tempos na sala " + m.rooms[l.room].name +
                                  ", que está cheia nos outros tempos") +
               ". Aumente a lotação da sala ou reduza os tempos na sala das disciplinas "
               "que a usam."});
  }
  return out;
}

}  // namespace

// The stages of one run and what they hand on to the next.
class Run::Stages {
 public:
  Stages(const EngineProblem& problem, const SolveOptions& options, RunControl& control)
      : problem_(problem), options_(options), control_(control) {}

  EngineResult run() {
    const double limit = options_.secondsOverride > 0 ? options_.secondsOverride
                                                      : std::max(1, problem_.settings.timeLimit);
    control_.setTimeLimit(limit, std::min(1.0, limit * 0.25));
    if (auto failed = model(limit)) return *failed;
    bounds();
    if (auto failed = search()) return *failed;
    exact();
    if (auto failed = checkAndExplain()) return *failed;
    return finish();
  }

 private:
  bool keepGoing() const { return !control_.shouldStop(); }
  // Each stage announces itself, so that a slow one shows in the progress (the run panel reads
  // only the keys it knows).
  void announce(const char* stage) const {
    if (options_.progress)
      options_.progress(
          nlohmann::json{{"stage", stage}, {"seconds", round3(control_.elapsed())}}.dump());
  }
  void report(const char* phase, bool final) {
    if (!options_.progress) return;
    last_.seconds = control_.elapsed();
    last_.best = best_->parts();
    options_.progress(progressLine(last_, proven_, final, phase, gapsBound_, movesShown()));
  }

  std::optional<EngineResult> model(double limit) {
    announce("model");
    auto m = buildModel(problem_, [this] { return keepGoing(); });
    if (!m) return stageError(m.error(), control_);
    model_.emplace(std::move(m).value());
    // The stages after the search take longer for a larger school.
    control_.setTimeLimit(
        limit, std::min(1.0, limit * 0.25) + kWrapUpSecondsPerBlock * model_->blocks.size());
    auto base = placeFixed(*model_);
    if (!base) return errorResult(base.error());
    base_.emplace(std::move(base).value());
    return std::nullopt;
  }

  void bounds() {
    announce("bounds");
    bounds_ = computeBounds(*model_, [this] { return keepGoing(); });
    proven_ = bounds_.unplacedPeriods;
    if (model_->hasReference)
      movesBound_ =
          moveBounds(*model_, bounds_, INT_MAX, [this] { return keepGoing(); }).total(*model_);
  }

  // The least moves to show while the run goes on; -1 without a reference.
  int movesShown() const {
    return model_ && model_->hasReference ? std::max(movesBound_, movesProven_) : -1;
  }

  std::optional<EngineResult> search() {
    announce("search");
    so_.seed = static_cast<uint64_t>(static_cast<uint32_t>(problem_.settings.seed));
    so_.workers = options_.workers > 0 ? options_.workers : std::min(8, availableCores());
    so_.lowerBound = bounds_.unplacedPeriods;
    so_.movesLowerBound = movesBound_;
    so_.secondsLimit = control_.searchRemaining();
    so_.share = kSearchShare;
    so_.leftoverShare = kLeftoverShare;
    so_.stop = control_.flag();
    auto lastLine = Clock::now() - std::chrono::seconds(1);
    so_.onEpoch = [&](const SearchProgress& p) {
      if (!options_.progress) return;
      auto now = Clock::now();
      if (now - lastLine < std::chrono::milliseconds(250)) return;
      lastLine = now;
      options_.progress(
          progressLine(p, bounds_.unplacedPeriods, false, "heuristic", -1, movesShown()));
    };
    const SearchOutcome outcome = runSearch(*base_, so_);
    so_.onEpoch = nullptr;
    const Model& m = *model_;
    // Stopped before the search placed anything: there is no timetable to give.
    bool placed = false;
    for (size_t b = 0; b < m.blocks.size() && !placed; ++b)
      placed = m.blocks[b].fixedSlot < 0 && outcome.best.positions[b] >= 0;
    const bool anyToPlace = std::any_of(m.blocks.begin(), m.blocks.end(),
                                        [](const MBlock& b) { return b.fixedSlot < 0; });
    if (anyToPlace && !placed && control_.shouldStop()) return stageError("", control_);
    best_.emplace(m);
    best_->assign(outcome.best.positions, outcome.best.rooms);
    last_.epoch = outcome.epochs;
    last_.attempts = outcome.attempts;
    last_.improvements = outcome.improvements;
    last_.firstGoodSeconds = outcome.firstGoodSeconds;
    return std::nullopt;
  }

  // The exact phase, then the search again from what it found (the softer measures), with no
  // more teacher gaps than it left. Running out of memory here costs only what the phase had
  // still to find.
  void exact() {
    announce("exact");
    ExactLimits limits;
    limits.stop = control_.flag();
    limits.memoryInUse = options_.memoryInUse;
    limits.memoryBytes = options_.exactMemoryBytes;
    if (options_.memoryInUse && options_.memoryCeiling != SIZE_MAX) {
      const std::size_t used = options_.memoryInUse();
      const std::size_t left = options_.memoryCeiling > used ? options_.memoryCeiling - used : 0;
      limits.memoryBytes = std::min(limits.memoryBytes, left / 2);
    }
    const int searchSolutions = last_.improvements;
    std::optional<ExactPhase> phase;
    auto update = [&] {
      proven_ = std::max(proven_, phase->unplacedProven());
      last_.improvements = searchSolutions + phase->solutions();
      report("cpsat", false);
    };
    std::vector<int> kept = best_->positions();
    std::vector<char> keptRooms = best_->rooms();
    try {
      phase.emplace(*model_, control_, limits, so_.seed, so_.workers, update);
      if (phase->unplaced(*best_, bounds_)) {
        exactUsed_ = true;
        polish(std::max(phase->unplacedProven(), best_->parts().unplacedPeriods - 1), INT32_MAX);
      }
      proven_ = std::max(proven_, phase->unplacedProven());
      kept = best_->positions();
      keptRooms = best_->rooms();
      if (model_->hasReference) {
        fewestMoves(*phase);
        kept = best_->positions();
        keptRooms = best_->rooms();
      }
      const bool fewerClassGaps = phase->classGaps(*best_);
      // Each round of the gaps takes a share of the time left, and the search the rest: a
      // round that leaves time over gives it to another, from the polished timetable.
      for (int round = 0; round < kGapRounds && !control_.shouldStop(); ++round) {
        const bool changed = phase->teacherGaps(*best_) || (round == 0 && fewerClassGaps);
        gapsBound_ = std::max(gapsBound_, phase->teacherGapsBound());
        if (changed) {
          exactUsed_ = true;
          polish(best_->parts().unplacedPeriods, best_->parts().teacherGaps);
        }
        kept = best_->positions();
        keptRooms = best_->rooms();
        if (gapsBound_ >= best_->parts().teacherGaps ||
            control_.searchRemaining() < kLeastGapRoundSeconds)
          break;
      }
    } catch (const std::bad_alloc&) {
      phase.reset();  // the solver's memory goes first
      best_->assign(kept, keptRooms);
    }
  }

  // The fewest moves from the reference, with no more unplaced periods; the counting bounds for
  // the timetables that leave out no more are the stronger for it.
  void fewestMoves(ExactPhase& phase) {
    movesUnplaced_ = best_->parts().unplacedPeriods;
    const MoveBounds bounds =
        moveBounds(*model_, bounds_, movesUnplaced_, [this] { return keepGoing(); });
    movesProven_ = bounds.total(*model_);
    so_.movesLowerBound = std::max(movesBound_, movesProven_);
    if (phase.moves(*best_, bounds)) {
      exactUsed_ = true;
      polish(best_->parts().unplacedPeriods, INT32_MAX);
    }
    movesProven_ = std::max(movesProven_, phase.movesBound());
    so_.movesLowerBound = std::max(movesBound_, movesProven_);
  }

  // The search from the best timetable, with no more teacher gaps than `maxTeacherGaps`.
  void polish(int lowerBound, int maxTeacherGaps) {
    SearchOptions so = so_;
    so.lowerBound = lowerBound;
    so.maxTeacherGaps = maxTeacherGaps;
    so.secondsLimit = control_.searchRemaining();
    so.share = so.leftoverShare = 1;
    so.onEpoch = nullptr;
    SearchOutcome more = runSearch(*best_, so);
    best_->assign(more.best.positions, more.best.rooms);
  }

  // The final check and the explanations at once (they only read the timetable); in the rare
  // case that the check takes blocks out, the explanations are made again.
  std::optional<EngineResult> checkAndExplain() {
    announce("check");
    const Model& m = *model_;
    result_.issues = m.warnings;
    result_.placements = placementsOf(m, *best_, blockOf_);
    Result<std::vector<int>> dropped = std::vector<int>{};
    std::vector<std::string> reasons;
    auto explain = [&] {
      reasons =
          explainUnplaced(problem_, *best_, bounds_, best_->parts().unplacedPeriods <= proven_,
                          [this] { return control_.wrapUpRemaining(); });
    };
    runParallel(2, [&](int i) {
      if (i == 0)
        dropped = finalCheck(problem_, result_, blockOf_);
      else
        explain();
    });
    if (!dropped) return errorResult(dropped.error());
    if (!dropped->empty()) {
      for (int b : *dropped) best_->remove(b);
      result_.issues.push_back({"warning", "A verificação final retirou " +
                                               std::to_string(dropped->size()) +
                                               " bloco(s) que não respeitavam as regras."});
      explain();
    }
    announce("explanations");
    for (int b = 0; b < static_cast<int>(m.blocks.size()); ++b) {
      if (best_->start(b) >= 0) continue;
      result_.unplaced.push_back(
          {m.lessons[m.blocks[b].lesson].id, m.blocks[b].length, std::move(reasons[b])});
    }
    for (auto& w : roomWarnings(m, *best_)) result_.issues.push_back(std::move(w));
    return std::nullopt;
  }

  EngineResult finish() {
    const CostParts parts = best_->parts();
    result_.status = result_.unplaced.empty() ? "complete" : "partial";
    EngineStats st;
    st.engine = exactUsed_ ? "cpsat" : "heuristic";
    st.seconds = round3(control_.elapsed());
    st.minimumUnplacedProven = parts.unplacedPeriods <= proven_;
    st.stoppedByUser = control_.stopRequested();
    st.classGaps = parts.classGaps;
    st.teacherGaps = parts.teacherGaps;
    // A bound on teacher gaps says something only once the measures before them are settled.
    const bool settled = *st.minimumUnplacedProven && parts.classGaps == 0;
    const int gapsBound = std::clamp(gapsBound_, 0, parts.teacherGaps);
    st.teacherGapsLowerBound = settled ? gapsBound : 0;
    st.teacherGapsProven = settled && gapsBound == parts.teacherGaps;
    if (model_->hasReference) {
      // The exact phase's least holds for timetables that leave out no more than it did.
      const int least =
          std::clamp(parts.unplacedPeriods <= movesUnplaced_ ? std::max(movesBound_, movesProven_)
                                                             : movesBound_,
                     0, parts.moved);
      st.moved = parts.moved;
      st.movesLowerBound = least;
      st.movesProven = least == parts.moved;
    }
    result_.stats = st;
    report("heuristic", true);
    return std::move(result_);
  }

  const EngineProblem& problem_;
  const SolveOptions& options_;
  RunControl& control_;
  std::optional<Model> model_;
  std::optional<State> base_, best_;
  Bounds bounds_;
  SearchOptions so_;
  SearchProgress last_;
  int proven_ = 0;      // proven least unplaced periods
  int gapsBound_ = -1;  // proven least teacher gaps, once the exact phase has run
  // With a reference: the least moves of any timetable, and the least proven for the timetables
  // that leave out at most movesUnplaced_ periods.
  int movesBound_ = 0;
  int movesProven_ = 0;
  int movesUnplaced_ = -1;
  bool exactUsed_ = false;
  EngineResult result_;
  std::vector<int> blockOf_;  // the block of each placement of result_
};

Run::Run(const EngineProblem& problem, const SolveOptions& options, RunControl& control)
    : stages_(std::make_unique<Stages>(problem, options, control)), control_(control) {}

Run::~Run() = default;

EngineResult Run::solve() {
  EngineResult r;
  try {
    r = stages_->run();
  } catch (const std::bad_alloc&) {
    stages_ = nullptr;  // what the run held goes first, so that the answer has room
    r = errorResult(kOutOfMemory);
  }
  if (r.status == "error") r.stats->seconds = round3(control_.elapsed());
  return r;
}

int availableCores() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof(set), &set) == 0) return std::max(1, CPU_COUNT(&set));
  return std::max(1u, std::thread::hardware_concurrency());
}

EngineResult errorResult(const std::string& message, bool stoppedByUser, double seconds) {
  EngineResult r;
  r.status = "error";
  r.issues.push_back({"error", message});
  EngineStats st;
  st.engine = "heuristic";
  st.seconds = round3(seconds);
  st.minimumUnplacedProven = false;
  st.stoppedByUser = stoppedByUser;
  st.classGaps = 0;
  r.stats = st;
  return r;
}

EngineResult solve(const EngineProblem& problem, const SolveOptions& options) {
  RunControl control(options.stopFile);
  return Run(problem, options, control).solve();
}

}  // namespace calvara::engine
