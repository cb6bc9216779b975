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
  template <class T>
  explicit IdIndex(const std::vector<T>& list) : slots_(capacityFor(list.size()), -1) {
    names_.reserve(list.size());
    for (const T& x : list) names_.push_back(x.id);
    for (size_t i = 0; i < names_.size(); ++i) {
      size_t h = slotOf(names_[i]);
      while (slots_[h] >= 0 && names_[slots_[h]] != names_[i]) h = (h + 1) & (slots_.size() - 1);
      slots_[h] = static_cast<int>(i);
    }
  }
  int find(std::string_view id) const {
    for (size_t h = slotOf(id);; h = (h + 1) & (slots_.size() - 1)) {
      if (slots_[h] < 0) return -1;
      if (names_[slots_[h]] == id) return slots_[h];
    }
  }

 private:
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

}  // namespace

std::vector<Violation> validateResult(const EngineProblem& pr, const EngineResult& res) {
  std::vector<Violation> out;
  const IdIndex lessons(pr.lessons), classes(pr.classes), shifts(pr.shifts), subjects(pr.subjects),
      teachers(pr.teachers), rooms(pr.rooms);
  const int nDays = static_cast<int>(pr.days.size());
  const int divisor = std::max(1, nDays);

  std::vector<uint64_t> unavailable;
  for (size_t t = 0; t < pr.teachers.size(); ++t)
    for (const auto& u : pr.teachers[t].unavailable) {
      int s = find(shifts, u.shift);
      if (s >= 0 && u.day >= 0 && u.day < nDays && u.period >= 0)
        unavailable.push_back(key(t, u.day, s, u.period));
    }
  std::sort(unavailable.begin(), unavailable.end());

  Uses classCell, teacherCell, roomCell, lessonDay, teacherDay;
  for (Uses* u : {&classCell, &teacherCell, &lessonDay, &teacherDay})
    u->uses.reserve(res.placements.size() * (u == &lessonDay || u == &teacherDay ? 1 : 2));
  std::vector<int> dayMaxOf(pr.lessons.size(), 0), lessonTotal(pr.lessons.size(), 0),
      lessonRoom(pr.lessons.size(), 0), teacherWeek(pr.teachers.size(), 0);
  std::vector<uint64_t> fixedCells;
  auto bad = [&](int i, std::string msg) { out.push_back({i, std::move(msg)}); };

  // What each lesson refers to, looked up once per lesson rather than once per placement.
  struct Refs {
    bool known = false;
    int cls = -1, shift = -1, subject = -1, teacher = -1, room = -1;
  };
  std::vector<Refs> refs(pr.lessons.size());
  auto refsOf = [&](int li) -> const Refs& {
    Refs& r = refs[li];
    if (r.known) return r;
    const EngineLesson& l = pr.lessons[li];
    r.known = true;
    r.cls = find(classes, l.classId);
    r.shift = r.cls < 0 ? -1 : find(shifts, pr.classes[r.cls].shift);
    r.subject = find(subjects, l.subjectId);
    r.teacher = l.teacherId.empty() ? -1 : find(teachers, l.teacherId);
    if (r.subject >= 0 && pr.subjects[r.subject].room)
      r.room = find(rooms, *pr.subjects[r.subject].room);
    return r;
  };

  for (int i = 0; i < static_cast<int>(res.placements.size()); ++i) {
    const EnginePlacement& p = res.placements[i];
    const int li = find(lessons, p.lesson);
    if (li < 0) {
      bad(i, "aula desconhecida");
      continue;
    }
    const EngineLesson& l = pr.lessons[li];
    const Refs& ref = refsOf(li);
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
    const bool room = hasRoom && p.room.value_or(true);
    if (p.room.value_or(false) && !hasRoom) bad(i, "sala especial sem sala");
    const int ti = ref.teacher;
    const int ri = room ? ref.room : -1;
    if (room && ri < 0) bad(i, "sala especial cheia");
    for (int q = p.period; q < p.period + p.length; ++q) {
      classCell.add(key(ci, p.day, 0, q), i);
      if (ti >= 0) {
        teacherCell.add(key(ti, p.day, si, q), i);
        if (std::binary_search(unavailable.begin(), unavailable.end(), key(ti, p.day, si, q)))
          bad(i, "professor indisponível");
      }
      if (ri >= 0) roomCell.add(key(ri, p.day, si, q), i);
      if (p.fixed) fixedCells.push_back(key(li, p.day, 0, q));
    }
    dayMaxOf[li] =
        std::max(subject && subject->maxPerDay ? *subject->maxPerDay : pr.settings.maxPerDayDefault,
                 (l.hours + divisor - 1) / divisor);
    lessonDay.add(key(li, p.day), i, p.length);
    if (ti >= 0) {
      const EngineTeacher& t = pr.teachers[ti];
      teacherDay.add(key(ti, p.day), i, p.length);
      if ((teacherWeek[ti] += p.length) > t.maxPerWeek.value_or(pr.settings.teacherMaxPerWeek))
        bad(i, "máximo semanal do professor");
    }
    if ((lessonTotal[li] += p.length) > l.hours) bad(i, "mais tempos do que os semanais");
    if (room) {
      const int need = l.roomHours ? std::clamp(*l.roomHours, 0, l.hours) : l.hours;
      if ((lessonRoom[li] += p.length) > need) bad(i, "mais tempos na sala especial");
    }
  }
  // The sorts take most of the time on a large result: two at once.
  runParallel(2, [&](int half) {
    for (Uses* u : half == 0 ? std::vector<Uses*>{&classCell, &roomCell, &lessonDay}
                             : std::vector<Uses*>{&teacherCell, &teacherDay})
      u->sort();
  });
  auto entity = [](uint64_t k) { return static_cast<size_t>(k >> 36); };
  classCell.judge([](uint64_t) { return 1; }, [&](int i) { bad(i, "turma em dois sítios"); });
  teacherCell.judge([](uint64_t) { return 1; }, [&](int i) { bad(i, "professor em dois sítios"); });
  roomCell.judge([&](uint64_t k) { return pr.rooms[entity(k)].capacity; },
                 [&](int i) { bad(i, "sala especial cheia"); });
  lessonDay.judge([&](uint64_t k) { return dayMaxOf[entity(k)]; },
                  [&](int i) { bad(i, "máximo diário da disciplina"); });
  teacherDay.judge(
      [&](uint64_t k) {
        return pr.teachers[entity(k)].maxPerDay.value_or(pr.settings.teacherMaxPerDay);
      },
      [&](int i) { bad(i, "máximo diário do professor"); });

  std::sort(fixedCells.begin(), fixedCells.end());
  for (const auto& f : pr.fixed) {
    const int li = find(lessons, f.lesson);
    if (li < 0) continue;
    if (f.day < 0 || f.period < 0 ||
        !std::binary_search(fixedCells.begin(), fixedCells.end(), key(li, f.day, 0, f.period)))
      bad(-1, "tempo fixo não respeitado");
  }
  std::stable_sort(out.begin(), out.end(), [](const Violation& a, const Violation& b) {
    return a.placement < b.placement;
  });
  return out;
}

}  // namespace calvara::engine
