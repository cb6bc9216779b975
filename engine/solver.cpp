#include "engine/solver.h"

#include <sched.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/bounds.h"
#include "engine/exact.h"
#include "engine/explain.h"
#include "engine/model.h"
#include "engine/search.h"
#include "engine/state.h"
#include "engine/validate.h"

namespace calvara::engine {

namespace {

using Clock = std::chrono::steady_clock;

std::string progressLine(const SearchProgress& p, int lowerBound, bool final,
                         const char* phase = "heuristic") {
  nlohmann::json j = {{"phase", phase},
                      {"attempt", p.epoch},
                      {"attempts", std::max(p.epoch, p.estimatedEpochs)},
                      {"unplaced", p.best.unplacedBlocks},
                      {"solutions", p.improvements},
                      {"unplaced_periods", p.best.unplacedPeriods},
                      {"lower_bound", lowerBound},
                      {"class_gaps", p.best.classGaps},
                      {"teacher_gaps", p.best.teacherGaps},
                      {"room_shortfall", p.best.roomShortfall},
                      {"pref", p.best.pref},
                      {"spread", p.best.spread},
                      {"seconds", std::round(p.seconds * 1000) / 1000}};
  if (p.firstGoodSeconds >= 0)
    j["first_good_seconds"] = std::round(p.firstGoodSeconds * 1000) / 1000;
  if (final) j["final"] = true;
  return j.dump();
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

}  // namespace

int availableCores() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof(set), &set) == 0) return std::max(1, CPU_COUNT(&set));
  return std::max(1u, std::thread::hardware_concurrency());
}

EngineResult errorResult(const std::string& message) {
  EngineResult r;
  r.status = "error";
  r.issues.push_back({"error", message});
  EngineStats st;
  st.engine = "heuristic";
  st.seconds = 0;
  st.minimumUnplacedProven = false;
  st.stoppedByUser = false;
  st.classGaps = 0;
  r.stats = st;
  return r;
}

EngineResult solve(const EngineProblem& problem, const SolveOptions& options) {
  const auto t0 = Clock::now();
  auto modelOr = buildModel(problem);
  if (!modelOr) return errorResult(modelOr.error());
  const Model& m = modelOr.value();
  auto baseOr = placeFixed(m);
  if (!baseOr) return errorResult(baseOr.error());
  const Bounds bounds = computeBounds(m);

  const double limit = options.secondsOverride > 0 ? options.secondsOverride
                                                   : std::max(1, problem.settings.timeLimit);
  // Leave room for the explanations, the final check and the write.
  const double searchLimit = std::max(0.1, limit - std::min(1.0, limit * 0.25));

  std::atomic<bool> stop{false}, userStop{false}, finished{false};
  std::thread watcher([&] {
    while (!finished.load()) {
      double elapsed = std::chrono::duration<double>(Clock::now() - t0).count();
      if (!options.stopFile.empty()) {
        std::error_code ec;
        if (std::filesystem::exists(options.stopFile, ec)) {
          userStop = true;
          stop = true;
        }
      }
      if (elapsed >= searchLimit) stop = true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  });

  SearchOptions so;
  so.seed = static_cast<uint64_t>(static_cast<uint32_t>(problem.settings.seed));
  so.workers = options.workers > 0 ? options.workers : std::min(8, availableCores());
  so.lowerBound = bounds.unplacedPeriods;
  so.secondsLimit = searchLimit;
  so.stop = &stop;
  auto lastLine = Clock::now() - std::chrono::seconds(1);
  so.onEpoch = [&](const SearchProgress& p) {
    if (!options.progress) return;
    auto now = Clock::now();
    if (now - lastLine < std::chrono::milliseconds(250)) return;
    lastLine = now;
    options.progress(progressLine(p, bounds.unplacedPeriods, false));
  };
  SearchOutcome outcome = runSearch(baseOr.value(), so);

  State best(m);
  best.assign(outcome.best.positions, outcome.best.rooms);
  int proven = bounds.unplacedPeriods;
  bool exactUsed = false;
  auto remaining = [&] {
    return searchLimit - std::chrono::duration<double>(Clock::now() - t0).count();
  };
  // The exact phase: prove that no timetable leaves fewer periods out, or find one that does.
  // Bisection between the proven least and the best found: each "no" raises the proven least,
  // each "yes" lowers the best.
  while (best.parts().unplacedPeriods > proven && !stop.load() && remaining() > 0.3) {
    const int target = (proven + best.parts().unplacedPeriods - 1) / 2;
    if (options.progress) {
      SearchProgress p;
      p.epoch = outcome.epochs;
      p.estimatedEpochs = outcome.epochs;
      p.improvements = outcome.improvements;
      p.seconds = std::chrono::duration<double>(Clock::now() - t0).count();
      p.best = best.parts();
      options.progress(progressLine(p, proven, false, "cpsat"));
    }
    ExactOutcome ex = exactAtMostUnplaced(m, target, remaining(), &stop);
    if (ex.answer == ExactAnswer::kNone) {
      proven = target + 1;
    } else if (ex.answer == ExactAnswer::kFound) {
      State found(m);
      found.assign(ex.positions, std::vector<char>(m.blocks.size(), 0));
      // Back into the special rooms where they have space.
      for (int b = 0; b < static_cast<int>(m.blocks.size()); ++b) {
        int st = found.start(b);
        if (st < 0 || !m.blocks[b].wantsRoom) continue;
        found.remove(b);
        found.place(b, st, found.canPlace(b, st, true));
      }
      found.clearJournal();
      if (found.parts().unplacedPeriods > target) break;  // decoding fault: keep the search's
      SearchOptions polish = so;
      polish.lowerBound = std::max(proven, found.parts().unplacedPeriods - 1);
      polish.secondsLimit = std::max(0.0, remaining());
      polish.onEpoch = nullptr;
      SearchOutcome more = runSearch(found, polish);
      best.assign(more.best.positions, more.best.rooms);
      exactUsed = true;
    } else {
      break;
    }
  }
  finished = true;
  watcher.join();

  EngineResult r;
  for (const auto& w : m.warnings) r.issues.push_back(w);
  std::vector<int> placementBlock;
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
    p.room = l.room >= 0 && best.inRoom(b);
    r.placements.push_back(p);
    placementBlock.push_back(b);
  }

  // The independent check: anything it rejects is taken out, never written.
  std::vector<int> dropped;
  for (int round = 0; round < 8; ++round) {
    auto violations = validateResult(problem, r);
    if (violations.empty()) break;
    std::vector<char> drop(r.placements.size(), 0);
    bool any = false;
    for (const auto& v : violations)
      if (v.placement >= 0 && !r.placements[v.placement].fixed) drop[v.placement] = any = true;
    if (!any)
      return errorResult(
          "Erro interno do motor: o horário encontrado não respeita as "
          "regras (" +
          violations.front().message + ").");
    EngineResult kept = r;
    kept.placements.clear();
    std::vector<int> keptBlocks;
    for (size_t i = 0; i < r.placements.size(); ++i) {
      if (drop[i]) {
        dropped.push_back(placementBlock[i]);
        best.remove(placementBlock[i]);
      } else {
        kept.placements.push_back(r.placements[i]);
        keptBlocks.push_back(placementBlock[i]);
      }
    }
    r = std::move(kept);
    placementBlock = std::move(keptBlocks);
  }
  if (!validateResult(problem, r).empty())
    return errorResult("Erro interno do motor: o horário encontrado não respeita as regras.");
  if (!dropped.empty())
    r.issues.push_back({"warning", "A verificação final retirou " + std::to_string(dropped.size()) +
                                       " bloco(s) que não respeitavam as regras."});

  for (int b = 0; b < static_cast<int>(m.blocks.size()); ++b) {
    if (best.start(b) >= 0) continue;
    r.unplaced.push_back(
        {m.lessons[m.blocks[b].lesson].id, m.blocks[b].length, explainUnplaced(best, bounds, b)});
  }
  for (int li = 0; li < static_cast<int>(m.lessons.size()); ++li) {
    const MLesson& l = m.lessons[li];
    if (l.room < 0 || l.roomPeriods == 0) continue;
    int inRoom = 0, wanted = 0;
    for (int b : l.blocks) {
      if (m.blocks[b].wantsRoom) wanted += m.blocks[b].length;
      if (best.start(b) >= 0 && best.inRoom(b)) inRoom += m.blocks[b].length;
    }
    if (inRoom < wanted)
      r.issues.push_back({"warning", m.label(li) + ": só " + std::to_string(inRoom) + " dos " +
                                         std::to_string(l.roomPeriods) + " tempos na sala " +
                                         m.rooms[l.room].name +
                                         ", que está cheia nos outros tempos."});
  }

  const CostParts parts = best.parts();
  r.status = r.unplaced.empty() ? "complete" : "partial";
  EngineStats st;
  st.engine = exactUsed ? "cpsat" : "heuristic";
  st.seconds = std::round(std::chrono::duration<double>(Clock::now() - t0).count() * 1000) / 1000;
  st.minimumUnplacedProven = parts.unplacedPeriods <= proven;
  st.stoppedByUser = userStop.load();
  st.classGaps = parts.classGaps;
  st.teacherGaps = parts.teacherGaps;
  r.stats = st;
  if (options.progress) {
    SearchProgress p;
    p.epoch = outcome.epochs;
    p.estimatedEpochs = outcome.epochs;
    p.improvements = outcome.improvements;
    p.firstGoodSeconds = outcome.firstGoodSeconds;
    p.seconds = *st.seconds;
    p.best = parts;
    options.progress(progressLine(p, bounds.unplacedPeriods, true));
  }
  return r;
}

}  // namespace calvara::engine
