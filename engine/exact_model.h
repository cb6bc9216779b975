// The hard rules of some lessons as one incremental SAT problem for CaDiCaL, and the measures
// that the exact phase bounds: unplaced periods, class gaps, teacher gaps, periods in the half of
// the day their subject does not prefer, the spread (blocks of a lesson beyond the first on one
// day) and the periods moved from a reference timetable; special rooms on request. With a
// reference, the solver first tries each block where the reference has it. A bound is either fixed
// for good or assumed for one question, so one encoding answers a whole descent of questions and
// keeps what the solver learnt on the way.
//
// The lessons are a part of the school that shares no class, teacher or special room with the
// rest, or a neighbourhood: some lessons free to move within a timetable that holds everything
// else where it is. Lessons, not blocks, carry the variables: "a block of length n of this
// lesson starts here", so that interchangeable blocks of one lesson do not multiply the search.
// Special rooms are left out until requireRooms() (a block may always be held outside its
// room), which keeps a "no" about unplaced periods a proof whatever the rooms.
//
// The encoding and the solver keep to a memory budget: past it the encoding gives up, and a
// question is left unanswered, so the caller keeps what it had.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "core/engine_contract/engine_model.h"

namespace CaDiCaL {
class Solver;
}

namespace calvara::engine {

enum class ExactAnswer { kFound, kNone, kUnknown };

// Each counts the blocks of the model's lessons (and the days of their classes and teachers),
// held ones included, as the search's state does.
// kMoves: the periods of the reference timetable that the lessons do not hold where it has them.
enum class Measure { kUnplacedPeriods, kClassGaps, kTeacherGaps, kPref, kSpread, kMoves };
constexpr int kMeasures = 6;

struct ExactLimits {
  const std::atomic<bool>* stop = nullptr;
  const std::atomic<bool>* settled = nullptr;  // another solver has the answer
  std::function<bool()> interrupted;           // the question at hand is out of date
  std::size_t memoryBytes = SIZE_MAX;          // what the encoding and the solver may take
  // The process's memory in use, when known: the solver's growth is then watched as it solves.
  std::function<std::size_t()> memoryInUse;
};

// A timetable that holds the blocks a neighbourhood does not free: every placed block of the
// other lessons, and those of the model's lessons not marked free.
struct Held {
  const std::vector<int>* positions = nullptr;
  const std::vector<char>* rooms = nullptr;
  const std::vector<char>* free = nullptr;  // per block
};

// A bound on one measure: at most `value`.
struct AtMost {
  Measure measure;
  int value;
};

class ExactModel {
 public:
  // `variant` > 0 sets the solver off on another path (solvers racing on one question).
  ExactModel(const Model& model, std::vector<int> lessons, const ExactLimits& limits,
             int variant = 0, const Held& held = {});
  ~ExactModel();
  ExactModel(const ExactModel&) = delete;
  ExactModel& operator=(const ExactModel&) = delete;

  // False once the encoding gave up: the run must stop, or it would pass the memory budget.
  bool ok() const { return ok_; }

  // Makes the measure countable for bounds below `cap`. A measure is counted once; later calls
  // keep the first cap.
  void count(Measure measure, int cap);
  // At most `value` for good; counts the measure first when it is not counted yet.
  void fix(const AtMost& bound);
  // Every period that wants its special room is held there (no room shortfall).
  void requireRooms();

  // Whether a timetable exists within the fixed bounds and these (for this question only, each
  // below its measure's cap). Unknown when `seconds` pass, the run stops, or memory runs short.
  ExactAnswer solve(const std::vector<AtMost>& assumed, double seconds);
  // The last timetable found: the start and the room of every block that the model moves (the
  // other blocks keep what the vectors hold).
  void found(std::vector<int>& positions, std::vector<char>& rooms) const;
  // The blocks that the model moves.
  std::vector<int> movable() const;

 private:
  struct Start {
    int group, slot, lit, roomLit;
  };
  struct Group {  // the movable blocks of one lesson and one length
    int lesson, length, blocks, wantRoom;
    std::vector<int> lits;   // one per start
    std::vector<int> count;  // count[j]: at least j + 1 blocks placed
  };
  struct Counted {
    std::vector<int> lits;  // a literal per unit of the measure (repeated to weigh more)
    std::vector<int> out;   // out[j] forced by j + 1 true lits
    int fixed = 0;          // the units of the held blocks, which no literal counts
    bool built = false;
  };

  bool keepGoing();
  int heldAt(int block) const;
  bool moves(int block) const;
  void collectHeld();
  void encodeRules();
  std::vector<int> gapIndicators(Measure measure, bool forbid);
  void countSoft();
  void countMoves(Counted& c);
  int64_t classKey(int cls, int slot) const;
  int64_t teacherKey(int teacher, int tslot) const;
  int64_t roomKey(int room, int lesson, int slot) const;
  int teacherSlot(int lesson, int slot) const;

  const Model& m_;
  std::vector<int> lessons_;
  ExactLimits limits_;
  Held held_;
  std::unique_ptr<CaDiCaL::Solver> solver_;
  struct Clauses;
  std::unique_ptr<Clauses> cnf_;
  bool ok_ = true;
  std::size_t memoryAtStart_ = 0;
  std::vector<int> classes_, teachers_;  // of the lessons, sorted
  std::vector<Group> groups_;
  std::vector<Start> starts_;
  // (cell, start literal), sorted by cell: the cells of classes and of teachers.
  std::vector<std::pair<int64_t, int>> classCells_, teacherCells_;
  // Cells of held blocks, sorted: classes, teachers (with repeats per period), rooms in use.
  std::vector<int64_t> classHeld_, teacherHeld_, roomHeld_;
  std::vector<int> teacherRows_;  // (teacher, shift) rows to count gaps in: teacher * shifts + s
  Counted measures_[kMeasures];
  std::vector<int> prefUnits_, spreadUnits_;
  int prefHeld_ = 0, spreadHeld_ = 0;
  bool softCounted_ = false;
};

}  // namespace calvara::engine
