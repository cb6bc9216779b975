// The exact phase of a run, after the search. The school is cut into parts that share no class,
// teacher or special room (a school is mostly one part; a file of several schools is several),
// and each part asks CaDiCaL, measure by measure in the order of their importance:
// - unplaced periods: bisection between the proven least and the best found;
// - with a reference timetable, the periods moved from it, then class gaps, then teacher gaps,
//   each with no more of the measures before it than the best has (unplaced periods, moved
//   periods, periods outside their special rooms, class gaps): questions on
//   neighbourhoods (a few classes free on a few days, the rest of the timetable held), which
//   find better timetables in milliseconds with the softer measures held near where they were,
//   and beside them, on a core of its own, a descent on the whole part ("at most G − 1?"),
//   whose "no" proves the least; for moves, the counting bounds, and for teacher gaps, each
//   teacher alone, may prove it first. A reference's moves come before the rooms: their
//   whole-part question leaves the rooms out, so that its "no" is a proof.
// Each "no" raises a proven bound and each "yes" is taken into the timetable at once. The time,
// the stop file and the memory budget end a question unanswered, never the run: the timetable
// is then the best found. A further measure joins as one more step of the same kind.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <vector>

#include "core/engine_contract/bounds.h"
#include "engine/exact_model.h"
#include "engine/move_bounds.h"
#include "engine/run_control.h"
#include "engine/state.h"

namespace calvara::engine {

class ExactPhase {
 public:
  // `onChange` is called after each answer that changed a bound or the timetable; `threads`
  // solvers may run at once.
  ExactPhase(const Model& model, const RunControl& control, const ExactLimits& limits,
             uint64_t seed, int threads, std::function<void()> onChange = {});

  // The proven least unplaced periods (at least what the bounds prove); a timetable that leaves
  // fewer out replaces `best`, whatever its gaps. Returns whether `best` changed.
  bool unplaced(State& best, const Bounds& bounds);
  // The fewest periods moved from the reference with no more unplaced periods, at least
  // `bounds`' per part; a timetable that moves fewer replaces `best`. Returns whether `best`
  // changed.
  bool moves(State& best, const MoveBounds& bounds);
  // Fewer class gaps with no more unplaced periods or room shortfall; a timetable with fewer
  // replaces `best`. Returns whether `best` changed.
  bool classGaps(State& best);
  // The proven least teacher gaps of a timetable no worse than `best` in unplaced periods, room
  // shortfall and class gaps; a timetable with fewer replaces `best`. Returns whether `best`
  // changed.
  bool teacherGaps(State& best);

  int unplacedProven() const { return unplacedProven_; }
  int teacherGapsBound() const { return teacherGapsBound_; }
  // The proven least moved periods, lost ones included, once moves() has run (-1 before).
  int movesBound() const { return movesBound_; }
  int solutions() const { return solutions_; }

 private:
  struct Part {
    std::vector<int> lessons, blocks;  // blocks: the movable ones
    std::vector<int> classes, teachers;
    long starts = 0;                      // of the movable blocks, for the size of its encoding
    std::optional<CostParts> softBefore;  // when the phase first came to the part
  };
  struct Scratch {  // one solver's decoded timetable
    std::vector<int> positions;
    std::vector<char> rooms;
  };
  struct GapRun;
  using Better = std::function<bool(const CostParts& was, const CostParts& now)>;

  // Seconds for part i of `todo`: `all`, shared by the size of the parts still to come.
  double share(const std::vector<int>& todo, size_t i, double all) const;
  bool fits(const Part& part, int solvers) const;
  CostParts measures(const State& s, const Part& part) const;
  Scratch scratch() const;
  void decode(const ExactModel& x, const Part& part, Scratch& scratch) const;
  // Takes the part's blocks of `scratch` into `work` when `better` says so of the part's
  // measures before and after (those after go to `seen`); otherwise leaves `work` as it was.
  bool take(State& work, const Part& part, bool roomsFromModel, const Better& better,
            const Scratch& scratch, CostParts* seen = nullptr);
  Part neighbourhood(const State& s, const Part& part, Measure measure, int kind,
                     std::mt19937_64& rng, std::vector<char>& freeBlock) const;
  // A model of `scope` (the whole part, or a neighbourhood held in `held`) that keeps the
  // measures `now` has before the gaps of `measure`, and counts those.
  std::unique_ptr<ExactModel> gapModel(const Scratch& held, const CostParts& now, const Part& scope,
                                       const ExactLimits& limits, int variant,
                                       const std::vector<char>* freeBlock, Measure measure) const;
  // `alone`: per part, a least proven without a solver.
  bool descend(State& best, Measure measure, double timeShare, const std::vector<int>& alone,
               std::vector<int>& least);
  void neighbourhoods(GapRun& run, uint64_t seed);
  void whole(GapRun& run, int variant);
  ExactAnswer ask(GapRun& run, ExactModel& x, double seconds, Scratch& scratch);

  const Model& m_;
  const RunControl& control_;
  ExactLimits limits_;
  uint64_t seed_;
  int threads_;
  std::function<void()> onChange_;
  std::vector<Part> parts_;
  std::mutex lock_;  // the timetable, the counts and onChange, while solvers run side by side
  int unplacedProven_ = 0;
  int teacherGapsBound_ = 0;
  int movesBound_ = -1;
  int solutions_ = 0;
};

}  // namespace calvara::engine
