/*
 * Checks a finished result against the problem and lists each broken rule with the placement it
 * falls on. Ids become indexes first, and what each lesson refers to is looked up once. The
 * placements are then checked singly in two halves, each noting in its own Share which cells and
 * loads it uses, so the threads share no written data. Joining and sorting these uses brings
 * clashes across the halves to light. Fixed periods are compared last, and the list is put in
 * placement order.
 */
#include "engine/validate.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string_view>

#include "engine/parallel.h"

namespace calvara::engine {

namespace {

// Ids numbered in problem order; a repeated id names its last entry. Open addressing over one
// array, since a large result asks for hundreds of thousands of ids.
class IdIndex {
 public:
  // The names are views of the ids in the list, so the list must outlive the index and stay
  // unchanged.
  template <class T>
  explicit IdIndex(const std::vector<T>& list) : slots_(capacityFor(list.size()), -1) {
    names_.reserve(list.size());
    for (const T& x : list) names_.push_back(x.id);
    for (size_t i = 0; i < names_.size(); ++i) {
      size_t h = slotOf(names_[i]);
      while (slots_[h] >= 0 && names_[slots_[h]] != names_[i]) h = (h + 1) & (slots_.size() - 1);
      // A repeated id stops at the slot it already has and overwrites the index there.
      slots_[h] = static_cast<int>(i);
    }
  }
  // Ends for an unknown id too: at most half of the slots are taken, so the probe meets a free
  // one.
  int find(std::string_view id) const {
    for (size_t h = slotOf(id);; h = (h + 1) & (slots_.size() - 1)) {
      if (slots_[h] < 0) return -1;
      if (names_[slots_[h]] == id) return slots_[h];
    }
  }

 private:
  // A power of two, so that the mask in slotOf can stand for a modulo, and at least twice the
  // entries: 20 ids need 40 slots and get 64.
  static size_t capacityFor(size_t n) {
    size_t c = 16;
    while (c < 2 * n) c *= 2;
    return c;
  }
  size_t slotOf(std::string_view id) const {
    return std::hash<std::string_view>{}(id) & (slots_.size() - 1);
  }
  std::vector<std::string_view> names_;
  std::vector<int> slots_;
};

int find(const IdIndex& index, const std::string& id) { return index.find(id); }

// One key for a tuple of small non-negative numbers: an entity, a day, a shift and a period.
uint64_t key(uint64_t entity, uint64_t day, uint64_t shift = 0, uint64_t period = 0) {
  // Period takes bits 0 to 7, shift 8 to 27, day 28 to 35 and the entity the rest. Larger values
  // would be cut off and fall on another key.
  return (entity << 36) | ((day & 0xFF) << 28) | ((shift & 0xFFFFF) << 8) | (period & 0xFF);
}

// Uses of keys by placements, judged once all are known: sorted by key and then by placement,
// so that each key's uses come in placement order (the order in which a checker walking the
// placements would meet them). Sorting keeps a large result fast to check.
struct Uses {
  struct Use {
    uint64_t key;
    int placement;
    int amount;
    bool operator<(const Use& o) const {
      return key != o.key ? key < o.key : placement < o.placement;
    }
  };
  std::vector<Use> uses;
  void add(uint64_t k, int placement, int amount = 1) { uses.push_back({k, placement, amount}); }
  void sort() { std::sort(uses.begin(), uses.end()); }
  // Once sorted: calls over(placement) for each use that takes a key's running total above
  // limit(key).
  template <class Limit, class Over>
  void judge(Limit limit, Over over) const {
    // With a limit of 2 and uses of 2, 1 and 1, the totals run 2, 3, 4: the second and third
    // placements are reported, the first is not.
    for (size_t i = 0; i < uses.size();) {
      size_t j = i;
      int total = 0;
      const int max = limit(uses[i].key);
      for (; j < uses.size() && uses[j].key == uses[i].key; ++j)
        if ((total += uses[j].amount) > max) over(uses[j].placement);
      i = j;
    }
  }
};

// What each lesson refers to.
struct Refs {
  int cls = -1, shift = -1, subject = -1, teacher = -1, room = -1;
  int dayMax = 0, roomNeed = 0;
};

// What one share of the placements gives.
struct Share {
  std::vector<Violation> bad;
  Uses classCell, teacherCell, roomCell, lessonDay, teacherDay, lessonTotal, lessonRoom,
      teacherWeek;
  std::vector<uint64_t> fixedCells;
};

// Shares of the work on two threads, since a large result waits for this check.
template <class Fn>
void halves(size_t n, Fn fn) {
  // Five items split into 0 to 1 and 2 to 4; a single item goes to the second half.
  runParallel(2, [&](int half) { fn(half == 0 ? 0 : n / 2, half == 0 ? n / 2 : n, half); });
}

}  // namespace

std::vector<Violation> validateResult(const EngineProblem& pr, const EngineResult& res) {
  const IdIndex lessons(pr.lessons), classes(pr.classes), shifts(pr.shifts), subjects(pr.subjects),
      teachers(pr.teachers), rooms(pr.rooms);
  const int nDays = static_cast<int>(pr.days.size());
  // Keeps the division below defined when the problem has no days.
  const int divisor = std::max(1, nDays);

  std::vector<uint64_t> unavailable;
  for (size_t t = 0; t < pr.teachers.size(); ++t)
    for (const auto& u : pr.teachers[t].unavailable) {
      int s = find(shifts, u.shift);
      // Negative numbers must not reach key(), which would turn them into bits of some other cell.
      if (s >= 0 && u.day >= 0 && u.day < nDays && u.period >= 0)
        unavailable.push_back(key(t, u.day, s, u.period));
    }
  std::sort(unavailable.begin(), unavailable.end());

  std::vector<Refs> refs(pr.lessons.size());
  halves(pr.lessons.size(), [&](size_t from, size_t to, int) {
    for (size_t li = from; li < to; ++li) {
      const EngineLesson& l = pr.lessons[li];
      Refs& r = refs[li];
      r.cls = find(classes, l.classId);
      r.shift = r.cls < 0 ? -1 : find(shifts, pr.classes[r.cls].shift);
      r.subject = find(subjects, l.subjectId);
      r.teacher = l.teacherId.empty() ? -1 : find(teachers, l.teacherId);
      const EngineSubject* subject = r.subject >= 0 ? &pr.subjects[r.subject] : nullptr;
      if (subject && subject->room) r.room = find(rooms, *subject->room);
      // The hours spread evenly over the days, rounded up, override a lower maximum: 12 hours in 5
      // days give (12 + 4) / 5 = 3, since 2 a day could not hold them.
      r.dayMax = std::max(
          subject && subject->maxPerDay ? *subject->maxPerDay : pr.settings.maxPerDayDefault,
          (l.hours + divisor - 1) / divisor);
      // Without roomHours, all the lesson's hours may be in the special room.
      r.roomNeed = l.roomHours ? std::clamp(*l.roomHours, 0, l.hours) : l.hours;
    }
  });

  Share shares[2];
  halves(res.placements.size(), [&](size_t from, size_t to, int half) {
    Share& out = shares[half];
    auto bad = [&](int i, const char* msg) { out.bad.push_back({i, msg}); };
    for (int i = static_cast<int>(from); i < static_cast<int>(to); ++i) {
      const EnginePlacement& p = res.placements[i];
      const int li = find(lessons, p.lesson);
      // Faults that would leave later lines without a valid index end the check of this placement;
      // the others are noted and the check goes on, so one placement can give several violations.
      if (li < 0) {
        bad(i, "aula desconhecida");
        continue;
      }
      const Refs& ref = refs[li];
      const int ci = ref.cls, si = ref.shift;
      if (si < 0) {
        bad(i, "turma ou turno desconhecido");
        continue;
      }
      const EngineShift& sh = pr.shifts[si];
      const EngineSubject* subject = ref.subject >= 0 ? &pr.subjects[ref.subject] : nullptr;
      const int np = static_cast<int>(sh.periods.size());
      if (p.day < 0 || p.day >= nDays) {
        bad(i, "dia fora da semana");
        continue;
      }
      // Also guards the read of the next period below: with 6 periods a double block may start at
      // 4 but not at 5.
      if (p.length < 1 || p.length > 2 || p.period < 0 || p.period + p.length > np) {
        bad(i, "tempo fora do turno");
        continue;
      }
      if (p.length == 2 && (!subject || !subject->isDouble))
        bad(i, "bloco duplo de disciplina simples");
      if (p.length == 2 &&
          sh.periods[p.period + 1].start - sh.periods[p.period].end > pr.settings.maxGapConsecutive)
        bad(i, "tempo duplo atravessa um intervalo");
      const bool hasRoom = subject && subject->room.has_value();
      // A placement that says nothing about the room counts as being in it when the subject has
      // one; only an explicit request without such a room is reported below.
      const bool room = hasRoom && p.room.value_or(true);
      if (p.room.value_or(false) && !hasRoom) bad(i, "sala especial sem sala");
      const int ti = ref.teacher;
      const int ri = room ? ref.room : -1;
      if (room && ri < 0) bad(i, "sala especial cheia");
      for (int q = p.period; q < p.period + p.length; ++q) {
        // A class has one shift, so its key leaves the shift out. Teachers and rooms serve
        // several, and period 0 of two shifts must be two cells.
        out.classCell.add(key(ci, p.day, 0, q), i);
        if (ti >= 0) {
          out.teacherCell.add(key(ti, p.day, si, q), i);
          if (std::binary_search(unavailable.begin(), unavailable.end(), key(ti, p.day, si, q)))
            bad(i, "professor indisponível");
        }
        if (ri >= 0) out.roomCell.add(key(ri, p.day, si, q), i);
        if (p.fixed) out.fixedCells.push_back(key(li, p.day, 0, q));
      }
      out.lessonDay.add(key(li, p.day), i, p.length);
      // Day 0 here stands for the whole week, so a lesson's placements all add to one key.
      out.lessonTotal.add(key(li, 0), i, p.length);
      if (room) out.lessonRoom.add(key(li, 0), i, p.length);
      if (ti >= 0) {
        out.teacherDay.add(key(ti, p.day), i, p.length);
        out.teacherWeek.add(key(ti, 0), i, p.length);
      }
    }
  });

  // Both shares' uses together, each kind sorted by key and then placement.
  std::vector<Violation> out = std::move(shares[0].bad);
  out.insert(out.end(), shares[1].bad.begin(), shares[1].bad.end());
  // The order must match that of judges below, since both are reached by the same k.
  Uses Share::*kinds[] = {&Share::classCell,  &Share::teacherCell, &Share::roomCell,
                          &Share::lessonDay,  &Share::teacherDay,  &Share::lessonTotal,
                          &Share::lessonRoom, &Share::teacherWeek};
  Uses joined[std::size(kinds)];
  runParallel(2, [&](int half) {
    // One thread takes the even kinds and the other the odd ones, so neither touches a list the
    // other is moving or sorting.
    for (size_t k = half; k < std::size(kinds); k += 2) {
      Uses& u = joined[k];
      u.uses = std::move((shares[0].*kinds[k]).uses);
      const auto& more = (shares[1].*kinds[k]).uses;
      u.uses.insert(u.uses.end(), more.begin(), more.end());
      u.sort();
    }
  });
  auto bad = [&](int i, const char* msg) { out.push_back({i, msg}); };
  auto entity = [](uint64_t k) { return static_cast<size_t>(k >> 36); };
  // The limits index the problem's lists unchecked, because uses were recorded only for lessons,
  // teachers and rooms that were found.
  const struct {
    std::function<int(uint64_t)> limit;
    const char* message;
  } judges[] = {
      {[](uint64_t) { return 1; }, "turma em dois sítios"},
      {[](uint64_t) { return 1; }, "professor em dois sítios"},
      {[&](uint64_t k) { return pr.rooms[entity(k)].capacity; }, "sala especial cheia"},
      {[&](uint64_t k) { return refs[entity(k)].dayMax; }, "máximo diário da disciplina"},
      {[&](uint64_t k) {
         return pr.teachers[entity(k)].maxPerDay.value_or(pr.settings.teacherMaxPerDay);
       },
       "máximo diário do professor"},
      {[&](uint64_t k) { return pr.lessons[entity(k)].hours; }, "mais tempos do que os semanais"},
      {[&](uint64_t k) { return refs[entity(k)].roomNeed; }, "mais tempos na sala especial"},
      {[&](uint64_t k) {
         return pr.teachers[entity(k)].maxPerWeek.value_or(pr.settings.teacherMaxPerWeek);
       },
       "máximo semanal do professor"},
  };
  for (size_t k = 0; k < std::size(kinds); ++k)
    joined[k].judge(judges[k].limit, [&](int i) { bad(i, judges[k].message); });

  std::vector<uint64_t> fixedCells = std::move(shares[0].fixedCells);
  fixedCells.insert(fixedCells.end(), shares[1].fixedCells.begin(), shares[1].fixedCells.end());
  std::sort(fixedCells.begin(), fixedCells.end());
  for (const auto& f : pr.fixed) {
    const int li = find(lessons, f.lesson);
    if (li < 0) continue;
    // Only placements marked fixed count: one at the right time without the mark is still
    // reported. A fixed double block covers both of its periods.
    if (f.day < 0 || f.period < 0 ||
        !std::binary_search(fixedCells.begin(), fixedCells.end(), key(li, f.day, 0, f.period)))
      bad(-1, "tempo fixo não respeitado");
  }
  // Stable, so violations of one placement keep the order in which they were found; those with no
  // placement, at -1, come first.
  std::stable_sort(out.begin(), out.end(), [](const Violation& a, const Violation& b) {
    return a.placement < b.placement;
  });
  return out;
}

}  // namespace calvara::engine
