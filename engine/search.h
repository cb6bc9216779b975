// The search: a greedy construction followed by a mix of ejection-chain insertions (to place the
// blocks that are left over) and simulated annealing over moves, swaps and moves that push one
// or two blocks elsewhere (to remove class gaps and improve the softer measures). Several workers
// search side by side in epochs of a fixed number of steps; between epochs the best timetable is
// shared, so a run that is not cut short by time or by the user is the same for the same seed.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <random>
#include <vector>

#include "engine/state.h"

namespace calvara::engine {

struct Snapshot {
  std::vector<int> positions;
  std::vector<char> rooms;
  int64_t cost = INT64_MAX;
  CostParts parts;
};

struct SearchProgress {
  int epoch = 0;
  // The most epochs this search will run, fixed once the speed of the first epochs is known
  // (0 until then): the search ends there at the latest, so the total never moves.
  int attempts = 0;
  int improvements = 0;
  double seconds = 0;
  double firstGoodSeconds = -1;  // when the best first had the least unplaced and no class gaps
  CostParts best;
};

struct SearchOptions {
  uint64_t seed = 1;
  int workers = 1;
  int epochSteps = 4000;           // at most; fewer for small schools
  int patienceEpochs = 150;        // at least this many epochs without improvement before stopping
  int lowerBound = 0;              // proven least unplaced periods
  int movesLowerBound = 0;         // proven least periods of the reference that must move
  int maxTeacherGaps = INT32_MAX;  // no move may leave more
  double secondsLimit = 60;        // wall time of the search
  // The search ends at this share of its time at the latest, and at `leftoverShare` while more
  // periods are left out than proven: the exact phase then works on what is left, part by part.
  double share = 1;
  double leftoverShare = 1;
  const std::atomic<bool>* stop = nullptr;
  std::function<void(const SearchProgress&)> onEpoch;
};

struct SearchOutcome {
  Snapshot best;
  bool cutShort = false;  // ended by the stop flag or the time limit
  int epochs = 0;
  int attempts = 0;  // the total it announced (its epochs when it ended before announcing one)
  int improvements = 0;
  double firstGoodSeconds = -1;
};

// Starts from `base` (the fixed blocks already placed) and returns the best timetable found.
SearchOutcome runSearch(const State& base, const SearchOptions& options);

}  // namespace calvara::engine
