/*
 * Turns a hand edit into a Plan, which is a refusal, a no-op or a Change addressed by list index,
 * and accepts a Change only when FindingDelta reports no finding that the current list lacks.
 * EditSession holds the tables these steps share: movePlacement and placeBlock open one per call
 * and get a list back, while targetMap asks one session about many cells and gets only verdicts.
 * Removing and locking bypass the checker. The refusals of planMove and planPlace come before the
 * judging, so their order decides which message the user sees.
 */
#include "core/timetable/editing.h"

#include <algorithm>
#include <unordered_map>

#include "core/model/derived.h"
#include "core/timetable/finding_delta.h"

namespace calvara {

namespace {

constexpr const char* kNotFound = "Aula não encontrada.";
// The board may still show a block whose lesson the data pages have since removed.
constexpr const char* kLessonGone = "Esta aula já não existe.";
constexpr const char* kLocked = "A aula está trancada. Destranque-a primeiro.";
constexpr const char* kDoesNotFit = "O bloco não cabe nesse tempo.";
constexpr const char* kNotTaught = "Esse dia não é lectivo.";
constexpr const char* kTargetLocked = "O destino tem uma aula trancada.";
constexpr const char* kTargetTaken = "O destino já está ocupado por outra aula desta turma.";
constexpr const char* kFullyPlaced = "Esta aula já está toda no horário.";

// Gives the first match, so of two blocks of one lesson in the same cell the earlier in the list
// is edited. planMove turns the -1 into a refusal before indexing.
int findKey(std::span<const Placement> placements, std::string_view key) {
  for (size_t i = 0; i < placements.size(); ++i) {
    if (placementKey(placements[i]) == key) return static_cast<int>(i);
  }
  return -1;
}

const Lesson* findLesson(const SchoolDocument& doc, std::string_view id) {
  auto it = std::find_if(doc.lessons.begin(), doc.lessons.end(),
                         [&](const Lesson& l) { return l.id == id; });
  return it == doc.lessons.end() ? nullptr : &*it;
}

bool dayIsActive(const SchoolDocument& doc, int day) {
  return day >= 0 && day < static_cast<int>(doc.days.size()) && doc.days[day].active;
}

// False without a period count, as when the class or shift is missing. The sum is taken in 64 bits
// so that a huge period cannot overflow. With 6 periods, a block of 2 fits at period 4 (4 + 2 = 6)
// but not at 5.
bool fits(std::optional<int> periodCount, int period, int length) {
  return periodCount && period >= 0 && int64_t{period} + length <= *periodCount;
}

// One edit of the list: a block moved (and maybe the block it swaps with), or a block added.
struct Change {
  int moved = -1;
  int day = 0, period = 0;
  int swapped = -1;
  int swapDay = 0, swapPeriod = 0;
  std::optional<Placement> added;
};

// Moves are written before the new block is appended, so the added block lands at the old size,
// the index that judge gives it.
void applyChange(std::vector<Placement>& list, const Change& change) {
  if (change.moved >= 0) {
    list[change.moved].day = change.day;
    list[change.moved].period = change.period;
  }
  if (change.swapped >= 0) {
    list[change.swapped].day = change.swapDay;
    list[change.swapped].period = change.swapPeriod;
  }
  if (change.added) list.push_back(*change.added);
}

// Either a refusal, the list unchanged, or a change still to be judged by the checker.
struct Plan {
  std::string refusal;
  bool unchanged = false;
  Change change;

  static Plan refused(const char* reason) { return {reason, false, {}}; }
  static Plan keep() { return {"", true, {}}; }
};

// Everything the rules need for many edits of one list: the checker's tables, the list resolved
// for the checker, and the current findings with their keys (built once, on first use), so that
// each verdict costs only what the edit touches.
class EditSession {
 public:
  EditSession(const SchoolDocument& doc, std::span<const Placement> placements)
      : doc_(doc),
        placements_(placements),
        checker_(doc),
        resolved_(checker_.resolve(placements)) {}

  // Looks only for blocks of the same class in the way, because they decide between a swap and a
  // refusal. Clashes of teachers or rooms are left to judge.
  Plan planMove(int index, int day, int period) const {
    if (index < 0) return Plan::refused(kNotFound);
    const Placement& block = placements_[index];
    if (resolved_[index].lesson < 0) return Plan::refused(kLessonGone);
    if (block.locked) return Plan::refused(kLocked);
    if (block.day == day && block.period == period) return Plan::keep();
    if (!fits(shiftPeriodCount(doc_, block.lessonId), period, block.length))
      return Plan::refused(kDoesNotFit);
    if (!dayIsActive(doc_, day)) return Plan::refused(kNotTaught);

    const int cls = checker_.classOfLesson(resolved_[index].lesson);
    std::vector<int> found;
    for (size_t j = 0; j < resolved_.size(); ++j) {
      const CheckedPlacement& other = resolved_[j];
      // The block itself is skipped, so that a double block can slide by one period onto a period
      // it already covers.
      if (static_cast<int>(j) == index || other.day != day || other.lesson < 0 ||
          checker_.classOfLesson(other.lesson) != cls) {
        continue;
      }
      // Half-open ranges overlap. A block of 2 dropped at period 3 meets one of length 2 at period
      // 2 (2 < 5 and 3 < 4), but not one starting at 5.
      if (other.period < period + block.length && period < other.period + other.length) {
        found.push_back(static_cast<int>(j));
      }
    }
    Plan plan;
    plan.change.moved = index;
    plan.change.day = day;
    plan.change.period = period;
    // A swap needs exactly one block in the way, with the same start and length, so that each
    // takes precisely the periods the other leaves. Two single blocks under a double one, or a
    // partial overlap, count as taken.
    if (found.size() == 1 && placements_[found[0]].length == block.length &&
        placements_[found[0]].day == day && placements_[found[0]].period == period) {
      if (placements_[found[0]].locked) return Plan::refused(kTargetLocked);
      plan.change.swapped = found[0];
      plan.change.swapDay = block.day;
      plan.change.swapPeriod = block.period;
    } else if (!found.empty()) {
      return Plan::refused(kTargetTaken);
    }
    return plan;
  }

  Plan planPlace(std::string_view lessonId, int length, int day, int period) {
    const Lesson* lesson = findLesson(doc_, lessonId);
    if (!lesson) return Plan::refused(kLessonGone);
    if (!missing_) missing_ = missingBlocks(doc_, placements_);
    auto entry = std::find_if(missing_->begin(), missing_->end(),
                              [&](const MissingBlock& m) { return m.lessonId == lessonId; });
    if (entry == missing_->end() || entry->missing < length) return Plan::refused(kFullyPlaced);
    if (!fits(shiftPeriodCount(doc_, lessonId), period, length)) return Plan::refused(kDoesNotFit);
    if (!dayIsActive(doc_, day)) return Plan::refused(kNotTaught);

    // The periods still due in the special room after those already placed there. The new block
    // goes to the room only when the rest covers its whole length: with 3 wanted and 2 placed, a
    // block of 1 does and a block of 2 does not.
    int inRoom = roomPeriods(doc_, *lesson);
    for (const auto& p : resolved_) {
      if (p.lesson >= 0 && doc_.lessons[p.lesson].id == lessonId && checker_.inSpecialRoom(p)) {
        inRoom -= p.length;
      }
    }
    Plan plan;
    // There is no search for an occupied cell as in planMove: two blocks of a class in one period
    // come back from judge as a clash.
    plan.change.added = Placement{Id(lessonId), day, period, length, false, inRoom >= length};
    return plan;
  }

  // The message of the first new finding; none when the change adds no problem.
  std::optional<std::string> judge(const Change& change) {
    // Left until the first change that passes its plan, because building it runs a full check.
    if (!delta_) delta_.emplace(checker_, resolved_);
    std::vector<FindingDelta::Change> changes;
    auto moved = [&](int index, int day, int period) {
      CheckedPlacement p = resolved_[index];
      p.day = day;
      p.period = period;
      changes.push_back({static_cast<size_t>(index), p});
    };
    if (change.moved >= 0) moved(change.moved, change.day, change.period);
    // Both halves of a swap go into one call; judged alone, the moved block would clash with the
    // one it replaces.
    if (change.swapped >= 0) moved(change.swapped, change.swapDay, change.swapPeriod);
    if (change.added) changes.push_back({resolved_.size(), checker_.resolve(*change.added)});
    return delta_->firstNewFinding(changes);
  }

  std::vector<Placement> apply(const Change& change) const {
    std::vector<Placement> out(placements_.begin(), placements_.end());
    applyChange(out, change);
    return out;
  }

  EditResult run(const Plan& plan) {
    if (!plan.refusal.empty()) return refuse(plan.refusal);
    if (plan.unchanged) return {true, unchangedList(), ""};
    if (auto reason = judge(plan.change)) return refuse(*reason);
    return {true, apply(plan.change), ""};
  }

  // Answers without copying the list, unlike run, which matters when a whole grid is asked. The
  // cell is left empty for targetMap to fill.
  TargetVerdict verdict(const Plan& plan) {
    if (!plan.refusal.empty()) return {"", false, plan.refusal};
    if (plan.unchanged) return {"", true, ""};
    auto reason = judge(plan.change);
    return {"", !reason, reason.value_or("")};
  }

 private:
  std::vector<Placement> unchangedList() const { return {placements_.begin(), placements_.end()}; }
  EditResult refuse(std::string reason) const {
    return {false, unchangedList(), std::move(reason)};
  }

  const SchoolDocument& doc_;
  std::span<const Placement> placements_;
  // Declared before resolved_ because members are built in this order and resolved_ needs it.
  // delta_ refers to both, so a session must not be copied or moved once delta_ is set.
  TimetableChecker checker_;
  std::vector<CheckedPlacement> resolved_;
  std::optional<FindingDelta> delta_;
  std::optional<std::vector<MissingBlock>> missing_;
};

}  // namespace

std::string placementKey(const Placement& placement) {
  return placement.lessonId + "|" + std::to_string(placement.day) + "|" +
         std::to_string(placement.period);
}

std::optional<int> shiftPeriodCount(const SchoolDocument& doc, std::string_view lessonId) {
  const Lesson* lesson = findLesson(doc, lessonId);
  const SchoolClass* cls = lesson ? findClass(doc, lesson->classId) : nullptr;
  const Shift* shift = cls ? findShift(doc, cls->shiftId) : nullptr;
  if (!shift) return std::nullopt;
  return shift->periods;
}

std::vector<TimetableFinding> newFindings(std::span<const TimetableFinding> current,
                                          std::span<const TimetableFinding> candidate) {
  // How many current findings of each kind are still unmatched. With A twice now, and A three
  // times plus B in the candidate, the third A and B are new.
  std::unordered_map<std::string, int> unused;
  for (const auto& f : current) ++unused[f.code + "|" + f.message];
  std::vector<TimetableFinding> out;
  for (const auto& f : candidate) {
    auto it = unused.find(f.code + "|" + f.message);
    if (it != unused.end() && it->second > 0) {
      --it->second;
    } else {
      out.push_back(f);
    }
  }
  return out;
}

// Checks both lists in full, so the candidate may differ anywhere. newFindings keeps the
// candidate's order, so the reason given is the first new finding as the checker reports them.
EditResult acceptIfNoNewProblems(const SchoolDocument& doc, std::span<const Placement> current,
                                 std::span<const Placement> candidate) {
  TimetableChecker checker(doc);
  auto added = newFindings(checker.check(current), checker.check(candidate));
  if (!added.empty()) return {false, {current.begin(), current.end()}, added.front().message};
  return {true, {candidate.begin(), candidate.end()}, ""};
}

EditResult movePlacement(const SchoolDocument& doc, std::span<const Placement> placements,
                         std::string_view key, int day, int period) {
  EditSession session(doc, placements);
  return session.run(session.planMove(findKey(placements, key), day, period));
}

EditResult placeBlock(const SchoolDocument& doc, std::span<const Placement> placements,
                      std::string_view lessonId, int length, int day, int period) {
  EditSession session(doc, placements);
  return session.run(session.planPlace(lessonId, length, day, period));
}

// Needs no document, so a block whose lesson is gone can still be removed.
EditResult removePlacement(std::span<const Placement> placements, std::string_view key) {
  std::vector<Placement> list(placements.begin(), placements.end());
  int index = findKey(placements, key);
  if (index < 0) return {false, std::move(list), kNotFound};
  if (list[index].locked) return {false, std::move(list), kLocked};
  list.erase(list.begin() + index);
  return {true, std::move(list), ""};
}

std::vector<Placement> toggleLock(std::span<const Placement> placements, std::string_view key) {
  std::vector<Placement> list(placements.begin(), placements.end());
  int index = findKey(placements, key);
  if (index >= 0) list[index].locked = !list[index].locked;
  return list;
}

std::vector<TargetVerdict> targetMap(const SchoolDocument& doc,
                                     std::span<const Placement> placements, const DragItem& item,
                                     std::span<const int> days, int periodCount) {
  EditSession session(doc, placements);
  // Looked up once, as the list stays the same for all cells. A stale key gives -1, and every cell
  // is then refused as not found.
  const int index = item.placementKey ? findKey(placements, *item.placementKey) : -1;
  std::vector<TargetVerdict> out;
  for (int day : days) {
    for (int period = 0; period < periodCount; ++period) {
      Plan plan = item.placementKey ? session.planMove(index, day, period)
                                    : session.planPlace(item.lessonId, item.length, day, period);
      TargetVerdict v = session.verdict(plan);
      v.cell = std::to_string(day) + "|" + std::to_string(period);
      out.push_back(std::move(v));
    }
  }
  return out;
}

}  // namespace calvara
