/*
 * Explains in Portuguese why periods of a lesson do not fit, and which change to the data would
 * let them in. `trial` comes first: it applies candidate changes to the lesson's neighbourhood and
 * records the first rule whose change works, along with the changes that passed. `reason` then
 * takes that result, picks the wording by bound and rule, fills in numbers from the bounds and the
 * model, and ends with the advice. The problem, model and bounds are only read, and list positions
 * in the model are used directly as positions in the problem.
 */
#include "core/engine_contract/bound_reasons.h"

#include <algorithm>
#include <climits>
#include <optional>

namespace calvara::engine {

namespace {

using Kind = Change::Kind;

// Periods are counted from 0 inside the model and from 1 in the text: period 0 becomes "1.º".
std::string ordinal(int period) { return std::to_string(period + 1) + ".º"; }

// "dos 6 tempos semanais só cabem 4", and its singulars.
std::string fitsText(int hours, int placeable) {
  // Tested first, since with a single weekly period the text has no count to give and `placeable`
  // is not looked at.
  if (hours == 1) return "o único tempo semanal não cabe";
  const std::string of = "dos " + std::to_string(hours) + " tempos semanais ";
  if (placeable == 0) return of + "não cabe nenhum";
  return of + (placeable == 1 ? "só cabe 1" : "só cabem " + std::to_string(placeable));
}

}  // namespace

std::string periodsText(int n) { return std::to_string(n) + (n == 1 ? " tempo" : " tempos"); }

std::string dayMaxSource(const Model& m, const MLesson& l) {
  // A shared maximum takes precedence over the other two sources, so `ownDayMax` matters only when
  // this flag is off.
  if (l.shareDayMax)
    return "(os " + std::to_string(l.hours) + " tempos semanais repartidos por " +
           std::to_string(m.days) + (m.days == 1 ? " dia)" : " dias)");
  return l.ownDayMax ? "da disciplina" : "das Regras gerais";
}

std::string joined(const std::vector<std::string>& items, const std::string& last) {
  std::string out;
  // The first item gets no separator, the final one gets `last` and those between get a comma. A
  // single item is therefore returned bare, two are joined by `last` alone, and an empty list
  // gives an empty text.
  for (size_t i = 0; i < items.size(); ++i)
    out += (i == 0 ? "" : i + 1 == items.size() ? last : ", ") + items[i];
  return out;
}

std::string capitalised(std::string text) {
  // Works on ASCII letters alone, where upper case lies 32 below lower case. A text that starts
  // with an accented letter, a digit or a quotation mark is returned unchanged.
  if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = static_cast<char>(text[0] - 32);
  return text;
}

std::string subjectPhrase(const Model& m, const Shortage& g, const std::string& named) {
  const std::string label = named.empty() ? m.label(g.lesson) : named;
  // Three forms: blocks alone, single periods alone, or both. With 2 doubles and 3 singles the
  // last form gives "2 blocos de 2 tempos e 3 tempos de …"; the counts stay separate and are not
  // added up to 7 periods.
  if (g.singles == 0)
    return g.doubles == 1 ? "O bloco de 2 tempos de " + label
                          : std::to_string(g.doubles) + " blocos de 2 tempos de " + label;
  if (g.doubles == 0)
    return g.singles == 1 ? "Um tempo de " + label : periodsText(g.singles) + " de " + label;
  return (g.doubles == 1 ? std::string("1 bloco") : std::to_string(g.doubles) + " blocos") +
         " de 2 tempos e " + periodsText(g.singles) + " de " + label;
}

std::string roomReason(const Model& m, const RoomBound& r) {
  // The bound is for one room and one shift, so the demand and supply quoted are those of that
  // shift, not of the room's whole week.
  const MRoom& room = m.rooms[r.room];
  return "A sala " + room.name + " tem " + std::to_string(r.demand) +
         " tempos por semana das turmas do turno " + m.shifts[r.shift].name +
         ", mas com a lotação de " + std::to_string(room.capacity) +
         (room.capacity == 1 ? " turma" : " turmas") + " só cabem lá " + std::to_string(r.supply) +
         ": " + periodsText(r.shortfall()) + (r.shortfall() == 1 ? " fica" : " ficam") +
         " fora da sala. Aumente a lotação da sala ou reduza os tempos na sala das "
         "disciplinas que a usam (Disciplinas).";
}

// Holds the working code behind `BoundReasons`. It keeps references to the problem, the model and
// the bounds, so all three must outlive it; only the confirm callback is held by value. Its
// methods are const and keep no results between calls, so what a trial found has to be handed back
// to `reason` by the caller.
class BoundReasons::Impl {
 public:
  Impl(const EngineProblem& p, const Model& m, const Bounds& b, Confirm confirm)
      : p_(p), m_(m), b_(b), confirm_(std::move(confirm)) {}

  // Any bound that is neither the lesson's nor the class's is worded as the teacher's. `t` should
  // be the result of `trial` for the same shortage, since the wording relies on what a rule
  // implies about it.
  std::string reason(const Shortage& g, const Trial& t) const {
    return g.bound == BoundKind::kLesson  ? lessonReason(g, t)
           : g.bound == BoundKind::kClass ? classReason(g, t)
                                          : teacherReason(g, t);
  }

  // --- the trial of changes ---

  // Whether the changes lower, by the group's need, the bound the group is charged to; for a
  // lesson's own bound, its class's and teacher's too, since they hold its blocks as well.
  bool helps(const WhatIf& w, const Shortage& g, const Advice& advice) const {
    const LocalBounds& base = w.bounds();
    const LocalBounds& after = w.bounds(advice);
    // The drop must cover the whole need, but a deficit cannot be asked to go below zero. From 5
    // with a need of 3, the new value must be 2 or less; with a need of 8 it must be 0. A deficit
    // that was already 0 must stay 0.
    auto lowered = [&](int before, int now) { return now <= std::max(0, before - g.need); };
    const bool cls = lowered(base.cls.deficit(), after.cls.deficit());
    const bool teacher = lowered(base.teacher.deficit(), after.teacher.deficit());
    switch (g.bound) {
      case BoundKind::kLesson:
        return lowered(base.lessonForced, after.lessonForced) && cls && teacher;
      case BoundKind::kClass:
        return cls;
      default:
        return teacher;
    }
  }

  // Helps on the bounds and, for a class's or a teacher's bound (whose flows count double
  // blocks as single periods), the exact phase does not prove the neighbourhood short of them.
  bool lets(const WhatIf& w, const Shortage& g, const Advice& advice) const {
    // The bounds are tested first, so the callback is asked only about advice that already passes
    // them. A lesson's own bound, or a missing callback, leaves the decision to the bounds.
    if (!helps(w, g, advice)) return false;
    return g.bound == BoundKind::kLesson || !confirm_ || confirm_(w, g, advice);
  }

  // Compares just the three figures that `helps` looks at, so two changes count as equal even if
  // they differ in other details of the neighbourhood.
  static bool sameBounds(const LocalBounds& a, const LocalBounds& b) {
    return a.lessonForced == b.lessonForced && a.cls.deficit() == b.cls.deficit() &&
           a.teacher.deficit() == b.teacher.deficit();
  }

  // The change at the least of `values` (ascending) that gives all that the largest gives and
  // lets the group in, made together with `with`.
  std::optional<Advice> leastValue(const WhatIf& w, const Shortage& g, Kind kind,
                                   const std::string& id, const std::vector<int>& values,
                                   const Advice& with = {}) const {
    // An empty list means there is nothing to raise, for example when a limit already stands at
    // the top of its range.
    if (values.empty()) return std::nullopt;
    auto advice = [&](int v) {
      Advice a = with;
      // The new change goes in front of those in `with`, so it is the one `primary()` returns and
      // the first one named in the text.
      a.insert(a.begin(), Change{kind, id, v});
      return a;
    };
    // The largest value is tried first as a quick test: if even that does not help, the smaller
    // ones are not tried. It uses `helps` and not `lets`, so the callback is not asked at this
    // point.
    if (!helps(w, g, advice(values.back()))) return std::nullopt;
    const LocalBounds& best = w.bounds(advice(values.back()));
    // Takes the first value that matches the largest one's bounds and also passes `lets`. If the
    // deficit is 4 at value 3, 2 at value 4, and 0 from value 5 up to 20, then 3 and 4 are passed
    // over and 5 is advised, unless the callback refuses it and 6 is tried next.
    for (int v : values)
      if (sameBounds(w.bounds(advice(v)), best) && lets(w, g, advice(v))) return advice(v);
    return std::nullopt;
  }
  std::optional<Advice> leastValue(const WhatIf& w, const Shortage& g, Kind kind,
                                   const std::string& id, int from, int to,
                                   const Advice& with = {}) const {
    // The range includes both ends. When `from` is above `to`, the list stays empty and the result
    // is no advice.
    std::vector<int> values;
    for (int v = from; v <= to; ++v) values.push_back(v);
    return leastValue(w, g, kind, id, values, with);
  }
  std::optional<Advice> ifLets(const WhatIf& w, const Shortage& g, Advice advice) const {
    if (lets(w, g, advice)) return advice;
    return std::nullopt;
  }

  // The rules that may bind a group, tried in order; a teacher's daily maximum also together
  // with the teacher's availability, when neither is enough alone.
  Trial trial(const Shortage& g, const WhatIf& w) const {
    Trial out;
    // Records a change that passed and ignores one that did not. Only the first success sets the
    // rule; later ones just add alternatives, so the order of the calls below decides which rule
    // the reason names.
    auto found = [&](Rule rule, std::optional<Advice> a) {
      if (!a) return;
      if (out.rule == Rule::kNone) out.rule = rule;
      out.passed.push_back(std::move(*a));
    };
    // Two pieces of advice are all a reason offers; the rules after them need no trial.
    auto enough = [&] { return out.passed.size() >= 2; };
    const MLesson& l = m_.lessons[g.lesson];
    // Null when the lesson has no teacher. The lesson's case tests for that, while the teacher's
    // case uses `t` directly, so a shortage charged to a teacher must belong to a lesson that has
    // one.
    const MTeacher* t = l.teacher >= 0 ? &m_.teachers[l.teacher] : nullptr;
    const int shift = m_.lessonShift(g.lesson);
    const MShift& sh = m_.shifts[shift];
    const std::string tid = t ? teacherId(l.teacher) : "";
    const Advice unpin = {{Kind::kUnpin, "", 0}};
    // Unpinning is worth trying only if the neighbourhood has fixed periods at all.
    const bool hasFixed = !w.neighbourhood().fixed.empty();
    const bool busy = t && partlyUnavailable(l.teacher, shift);
    const Advice free = {{Kind::kTeacherFree, tid, 0}};
    switch (g.bound) {
      case BoundKind::kLesson:
        if (l.isDouble && g.doubles > 0) {
          std::vector<int> pauses;
          // The candidates are the pauses that really occur in this shift, above the present limit
          // and at most 60 minutes, since a value between two of them admits no further pair. With
          // a limit of 10 and pauses of 5, 15, 15, 30 and 70, the list becomes 15 and 30.
          for (int q = 0; q + 1 < sh.periods; ++q)
            if (sh.pause[q] > m_.maxGap && sh.pause[q] <= 60) pauses.push_back(sh.pause[q]);
          // `unique` removes only neighbouring duplicates, and `leastValue` expects ascending
          // values, so the sort has to come first.
          std::sort(pauses.begin(), pauses.end());
          pauses.erase(std::unique(pauses.begin(), pauses.end()), pauses.end());
          found(Rule::kPause, leastValue(w, g, Kind::kMaxGap, "", pauses));
          // Single periods instead: the alternative to the pause rule, or a rule of its own.
          found(out.rule == Rule::kPause ? Rule::kPause : Rule::kDoubles,
                ifLets(w, g, {{Kind::kNoDoubles, subjectId(g.lesson), 0}}));
        }
        // Tried only when the teacher's limit is the tighter one. If the lesson's own daily
        // maximum is equal or lower, raising the teacher's would leave the day just as full.
        if (!enough() && t && t->maxPerDay < l.dayMax)
          found(Rule::kTeacherDay,
                leastValue(w, g, Kind::kTeacherMaxPerDay, tid, t->maxPerDay + 1, 20));
        // A day cannot usefully hold more than the lesson's weekly hours, so the range ends there,
        // or at 10. With 3 weekly hours and a maximum of 2, only 3 is tried; with a maximum of 3
        // the range is empty.
        if (!enough())
          found(Rule::kSubjectDay, leastValue(w, g, Kind::kSubjectMaxPerDay, subjectId(g.lesson),
                                              l.dayMax + 1, std::min(10, l.hours)));
        if (!enough() && busy) found(Rule::kAvailability, ifLets(w, g, free));
        if (!enough() && hasFixed) found(Rule::kFixed, ifLets(w, g, unpin));
        break;
      case BoundKind::kClass: {
        const GroupBound& cb = b_.classes[l.cls];
        // More periods are offered only when the competing lessons exceed the whole week of the
        // shift: a load of 32 against 5 days of 6 periods, which is 30, leads to a trial of 7 up
        // to 12 periods.
        if (cb.load > m_.days * sh.periods)
          found(Rule::kCapacity,
                leastValue(w, g, Kind::kShiftPeriods, shiftId(shift), sh.periods + 1, 12));
        // The lesson's own teacher first, then those of the other competing lessons.
        std::vector<int> teachers;
        // The order of this list decides whose availability is advised, because the search below
        // stops at the first teacher who helps. Each teacher is listed once, however many of the
        // competing lessons are theirs.
        if (l.teacher >= 0) teachers.push_back(l.teacher);
        for (int li : cb.competing)
          if (int x = m_.lessons[li].teacher;
              x >= 0 && std::find(teachers.begin(), teachers.end(), x) == teachers.end())
            teachers.push_back(x);
        // At most one teacher's availability is offered. It stays empty if no partly unavailable
        // teacher helps, and `found` then ignores it.
        std::optional<Advice> freed;
        for (int x : teachers)
          if (!freed && partlyUnavailable(x, shift))
            freed = ifLets(w, g, {{Kind::kTeacherFree, teacherId(x), 0}});
        found(Rule::kAvailability, freed);
        if (!enough() && hasFixed) found(Rule::kFixed, ifLets(w, g, unpin));
        break;
      }
      default:
        found(Rule::kTeacherDay,
              leastValue(w, g, Kind::kTeacherMaxPerDay, tid, t->maxPerDay + 1, 20));
        if (busy) found(Rule::kAvailability, ifLets(w, g, free));
        // Runs only after both changes failed separately. The two are then tried as one piece of
        // advice, with the least daily maximum that works once the teacher is free; the rule
        // recorded is the daily maximum.
        if (out.passed.empty() && busy)
          found(Rule::kTeacherDay,
                leastValue(w, g, Kind::kTeacherMaxPerDay, tid, t->maxPerDay + 1, 20, free));
        if (!enough() && hasFixed) found(Rule::kFixed, ifLets(w, g, unpin));
        break;
    }
    return out;
  }

  // Each text starts with a small letter and has no full stop, because `advise` joins several of
  // them into one sentence. The value is quoted only for kinds that raise a number; the others
  // carry a 0 that is not shown.
  std::string changeText(const Change& c) const {
    switch (c.kind) {
      case Kind::kMaxGap:
        return "aumente a «Folga máxima para tempos seguidos» para " + std::to_string(c.value) +
               " min (Calendário e turnos)";
      case Kind::kNoDoubles:
        return "desligue «Tempos duplos» da disciplina " + subjectName(c.id) + " (Disciplinas)";
      case Kind::kSubjectMaxPerDay:
        return "aumente o máximo por dia da disciplina " + subjectName(c.id) + " para " +
               std::to_string(c.value) + " (Disciplinas)";
      case Kind::kTeacherMaxPerDay:
        return "aumente o máximo por dia de " + teacherName(c.id) + " para " +
               std::to_string(c.value) + " (Professores)";
      case Kind::kTeacherMaxPerWeek:
        return "aumente o máximo por semana de " + teacherName(c.id) + " para " +
               std::to_string(c.value) + " (Professores)";
      case Kind::kTeacherFree:
        return "torne " + teacherName(c.id) + " disponível em mais tempos (Professores)";
      case Kind::kShiftPeriods:
        return "dê " + std::to_string(c.value) + " tempos ao turno " + shiftName(c.id) +
               " (Calendário e turnos)";
      case Kind::kUnpin:
        return "retire ou mude os tempos fixos desta turma e destes professores";
    }
    return {};
  }

  // "Aumente … ou desligue …." from the advice that passed (the first two), or the fallback.
  std::string advise(const std::vector<Advice>& passed, const std::string& fallback) const {
    // Two levels of joining: changes within one piece of advice must be made together and are
    // linked by " e ", while the pieces are alternatives linked by " ou ".
    std::vector<std::string> texts;
    for (size_t i = 0; i < passed.size() && i < 2; ++i) {
      std::vector<std::string> changes;
      for (const Change& c : passed[i]) changes.push_back(changeText(c));
      texts.push_back(joined(changes));
    }
    // The leading space lets the sentence follow directly after a reason. The fallback is used
    // only when nothing passed.
    return " " + capitalised(texts.empty() ? fallback : joined(texts, " ou ")) + ".";
  }

  // --- names and numbers ---

  std::string subjectName(const std::string& id) const {
    // Looks the name up by id because a change carries ids, not positions; an id that is not found
    // shows as "?".
    for (const auto& s : p_.subjects)
      if (s.id == id) return s.name;
    return "?";
  }
  std::string teacherName(const std::string& id) const {
    for (const auto& t : p_.teachers)
      if (t.id == id) return t.name;
    return "?";
  }
  std::string shiftName(const std::string& id) const {
    for (const auto& s : p_.shifts)
      if (s.id == id) return s.name;
    return "?";
  }
  const std::string& subjectId(int lesson) const {
    // Goes from the lesson's position in the model to its subject's position, then into the
    // problem's list. This holds only while the model keeps subjects, teachers and shifts in the
    // problem's order.
    return p_.subjects[m_.lessons[lesson].subject].id;
  }
  const std::string& teacherId(int t) const { return p_.teachers[t].id; }
  const std::string& shiftId(int shift) const { return p_.shifts[shift].id; }

  // Counts within one shift. A teacher's day is a row of `teacherDay` places in which the shift
  // starts at `teacherOffset`: with 12 places and an offset of 6, period 2 of day 1 is at 12 + 6 +
  // 2 = 20.
  int freePeriods(int t, int shift) const {
    const MShift& s = m_.shifts[shift];
    int n = 0;
    for (int d = 0; d < m_.days; ++d)
      for (int q = 0; q < s.periods; ++q)
        n += !m_.teachers[t].unavailable[d * m_.teacherDay + s.teacherOffset + q];
    return n;
  }
  bool partlyUnavailable(int t, int shift) const {
    // Also true of a teacher with no free period in the shift at all; only one who is free in
    // every period gives false.
    return freePeriods(t, shift) < m_.days * m_.shifts[shift].periods;
  }
  // Days on which the teacher is unavailable in some period.
  std::string busyDays(int t) const {
    std::vector<std::string> days;
    for (int d = 0; d < m_.days; ++d) {
      bool partly = false;
      // Covers the teacher's whole day across shifts, not only the shift of the lesson being
      // explained.
      for (int q = 0; q < m_.teacherDay; ++q)
        partly = partly || m_.teachers[t].unavailable[d * m_.teacherDay + q];
      if (partly) days.push_back(m_.dayNames[d]);
    }
    return joined(days);
  }

  std::string lessonReason(const Shortage& g, const Trial& trial) const {
    const MLesson& l = m_.lessons[g.lesson];
    const MTeacher* t = l.teacher >= 0 ? &m_.teachers[l.teacher] : nullptr;
    const int shift = m_.lessonShift(g.lesson);
    const MShift& sh = m_.shifts[shift];
    const LessonBound& lb = b_.lessons[g.lesson];
    const std::string fits = fitsText(l.hours, lb.maxPlaceable);
    // The empty fallback is enough here because the cases that use this text are reached only with
    // a rule set, and `trial` sets a rule only together with a piece of advice. The ending for
    // other rules supplies its own fallback.
    const std::string advice = advise(trial.passed, "");
    // The tighter of the two limits is the one quoted, and the source below must agree with it. On
    // a tie the lesson's own source is named, not the teacher.
    const int dayCap = t ? std::min(l.dayMax, t->maxPerDay) : l.dayMax;
    const std::string dayCapSource =
        t && t->maxPerDay < l.dayMax ? "de " + t->name : dayMaxSource(m_, l);
    switch (trial.rule) {
      case Rule::kPause: {
        // A shift of 6 periods has 5 pairs of neighbours; this counts those that may hold a block
        // and finds the shortest pause. The pause rule comes from a pause found in this same
        // shift, so there is at least one pair and `least` is replaced by a real value.
        int pairs = 0, least = INT32_MAX;
        for (int q = 0; q + 1 < sh.periods; ++q) {
          pairs += sh.doubleOk[q];
          least = std::min(least, sh.pause[q]);
        }
        if (pairs == 0)
          return "no turno " + sh.name + " as pausas entre tempos são de " + std::to_string(least) +
                 " min ou mais e a «Folga máxima para tempos seguidos» é de " +
                 std::to_string(m_.maxGap) + " min, por isso não há dois tempos seguidos para " +
                 "os blocos de 2 tempos de " + l.subjectName + "." + advice;
        return "com a «Folga máxima para tempos seguidos» de " + std::to_string(m_.maxGap) +
               " min, só " + std::to_string(pairs) +
               (sh.periods == 2 ? std::string(" do único par")
                                : " dos " + std::to_string(sh.periods - 1) + " pares") +
               " de tempos seguidos do turno " + sh.name + (pairs == 1 ? " serve" : " servem") +
               " para blocos de 2 tempos, e " + fits + "." + advice;
      }
      case Rule::kDoubles:
        return "em blocos de 2 tempos e com o máximo de " + periodsText(dayCap) + " por dia " +
               dayCapSource + ", " + fits + "." + advice;
      case Rule::kTeacherDay:
        // `t` is not null here: in a lesson's trial, this rule and the availability rule are tried
        // only when the lesson has a teacher.
        return t->name + " dá no máximo " + periodsText(t->maxPerDay) + " por dia (" +
               (t->ownMaxPerDay ? "o seu máximo" : "máximo das Regras gerais") + "), por isso " +
               fits + " de " + l.subjectName + "." + advice;
      case Rule::kAvailability:
        return t->name + " está disponível só em " + periodsText(freePeriods(l.teacher, shift)) +
               " do turno " + sh.name + " (indisponível em parte de: " + busyDays(l.teacher) +
               "), e " + fits + "." + advice;
      case Rule::kFixed:
        return "os tempos fixos da turma e dos professores ocupam os tempos em que a aula podia "
               "ser dada, e " +
               fits + "." + advice;
      default:
        break;
    }
    // The subject's daily maximum, or no single change found: the numbers of the bound.
    std::string text = "com o máximo de " + periodsText(dayCap) + " por dia " + dayCapSource;
    // The days are mentioned only when the teacher's absence really reduces them.
    if (t && lb.daysAvailable < m_.days)
      text += " e " + t->name + " disponível só em " + std::to_string(lb.daysAvailable) +
              (lb.daysAvailable == 1 ? " dia" : " dias");
    if (l.isDouble) text += ", em blocos de 2 tempos";
    return text + ", " + fits + "." +
           advise(trial.passed,
                  "reveja o máximo por dia, a disponibilidade do professor e os tempos fixos "
                  "desta aula");
  }

  // "1.º e 2.º tempos de cada dia", or day by day.
  std::string slotText(int cls, const std::vector<int>& slots) const {
    const int P = m_.periodsOf(cls);
    std::vector<std::vector<int>> byDay(m_.days);
    // Slots number the week day after day: with 6 periods a day, slot 13 is day 2, period 1, which
    // is shown as "2.º".
    for (int s : slots) byDay[s / P].push_back(s % P);
    auto periods = [](const std::vector<int>& qs) {
      std::vector<std::string> names;
      for (int q : qs) names.push_back(ordinal(q));
      return joined(names) + (qs.size() == 1 ? " tempo" : " tempos");
    };
    if (std::all_of(byDay.begin(), byDay.end(), [&](const auto& d) { return d == byDay[0]; }))
      return periods(byDay[0]) + " de cada dia";
    // Not empty after the loop: with no slots at all, every day would equal the first and the test
    // above would have returned.
    std::vector<int> days;
    for (int d = 0; d < m_.days; ++d)
      if (!byDay[d].empty()) days.push_back(d);
    // The same periods on the days that have any: named once.
    if (std::all_of(days.begin(), days.end(), [&](int d) { return byDay[d] == byDay[days[0]]; })) {
      std::vector<std::string> names;
      for (int d : days) names.push_back(m_.dayNames[d]);
      return periods(byDay[days[0]]) + " de " + joined(names);
    }
    std::string out;
    // Reached when the days differ, so each day that has slots is listed with its own periods and
    // separated by semicolons.
    for (int d : days) out += (out.empty() ? "" : "; ") + m_.dayNames[d] + ": " + periods(byDay[d]);
    return out;
  }

  std::string classReason(const Shortage& g, const Trial& trial) const {
    const MLesson& l = m_.lessons[g.lesson];
    const MClass& c = m_.classes[l.cls];
    const MShift& sh = m_.shifts[c.shift];
    const GroupBound& cb = b_.classes[l.cls];
    const int capacity = m_.days * sh.periods;
    // The plain comparison with the shift's size is used only when all of the class's lessons
    // compete; for a smaller group, the text below names the lessons involved.
    if (cb.load > capacity && cb.competing.size() == m_.classLessons[l.cls].size())
      return "a turma " + c.name + " tem " + std::to_string(cb.load) +
             " tempos semanais e o turno " + sh.name + " só oferece " + std::to_string(capacity) +
             "." +
             advise(trial.passed,
                    "reduza os tempos do plano de estudos da turma ou acrescente tempos ao turno " +
                        sh.name);
    std::vector<std::string> names;
    int demand = 0;
    for (int li : cb.competing) {
      // Fixed periods are already placed, so only the rest counts as demand. The sum covers every
      // competing lesson, including those left out of the names.
      demand += m_.lessons[li].hours - m_.lessons[li].fixedPeriods;
      if (names.size() < 6) names.push_back(m_.lessons[li].subjectName);
    }
    // At most six subjects are named: with 9 competing lessons the list ends in "mais 3".
    if (cb.competing.size() > names.size())
      names.push_back("mais " + std::to_string(cb.competing.size() - names.size()));
    const int free = static_cast<int>(cb.slots.size());
    std::string text = "as aulas de " + joined(names) + " da turma " + c.name;
    // Fixed periods are blamed first if removing them was what helped. Otherwise the count
    // decides: 8 periods for 6 free slots is a plain lack of room, while 5 periods for 6 slots can
    // fail only through limits such as the daily maximums, so the text names those.
    if (trial.rule == Rule::kFixed)
      text +=
          " precisam de tempos que os tempos fixos de outras aulas já ocupam (a turma e os "
          "seus professores só ficam livres ao mesmo tempo em " +
          periodsText(free) + ")";
    else if (demand > free)
      text += " somam " + periodsText(demand) +
              ", mas a turma e os seus professores só estão livres ao mesmo tempo em " +
              periodsText(free) + " (" + slotText(l.cls, cb.slots) + ")";
    else
      text += " (" + periodsText(demand) + ") não cabem todas " +
              (free == 1 ? std::string("no único tempo") : "nos " + periodsText(free)) +
              " em que a turma e os seus professores estão livres (" + slotText(l.cls, cb.slots) +
              "), com os máximos por dia de cada disciplina";
    return text + "." +
           advise(trial.passed,
                  "torne os professores destas aulas disponíveis em mais tempos ou reduza os "
                  "tempos semanais destas disciplinas");
  }

  std::string teacherReason(const Shortage& g, const Trial& trial) const {
    const MLesson& l = m_.lessons[g.lesson];
    const MTeacher& t = m_.teachers[l.teacher];
    const GroupBound& tb = b_.teachers[l.teacher];
    // The opening numbers come from the teacher's whole load, not just this lesson, because the
    // bound is about all of the teacher's lessons together.
    std::string text = t.name + " tem " + periodsText(tb.load) +
                       (tb.load == 1 ? " atribuído, mas " : " atribuídos, mas ") +
                       (tb.placeable == 0   ? "não cabe nenhum"
                        : tb.placeable == 1 ? "só cabe 1"
                                            : "só cabem " + std::to_string(tb.placeable));
    // The rule selects the ending. When the daily maximum passed only together with availability,
    // this branch names the maximum, and the advice that follows still lists both changes.
    if (trial.rule == Rule::kTeacherDay)
      text += std::string(" com ") +
              (t.ownMaxPerDay ? "o seu máximo" : "o máximo das Regras gerais") + " de " +
              periodsText(t.maxPerDay) + " por dia";
    else if (trial.rule == Rule::kAvailability)
      text +=
          " nos tempos em que está disponível (indisponível em parte de: " + busyDays(l.teacher) +
          ")";
    else if (trial.rule == Rule::kFixed)
      text += " nos tempos que os tempos fixos das suas aulas lhe deixam livres";
    else
      text += " nos tempos em que está disponível, com os máximos por dia";
    // With no successful trial, the general advice is to move lessons to another teacher.
    return text + "." + advise(trial.passed, "passe aulas de " + t.name + " a outro professor");
  }

 private:
  const EngineProblem& p_;
  const Model& m_;
  const Bounds& b_;
  const Confirm confirm_;
};

BoundReasons::BoundReasons(const EngineProblem& problem, const Model& model, const Bounds& bounds,
                           Confirm confirm)
    : impl_(std::make_unique<const Impl>(problem, model, bounds, std::move(confirm))) {}

// Defined here and not in the header because destroying the `unique_ptr` needs the complete
// `Impl`, which is visible only in this file.
BoundReasons::~BoundReasons() = default;

Trial BoundReasons::trial(const Shortage& s, const WhatIf& w) const { return impl_->trial(s, w); }

std::string BoundReasons::reason(const Shortage& s, const Trial& t) const {
  return impl_->reason(s, t);
}

std::string BoundReasons::advise(const std::vector<Advice>& passed,
                                 const std::string& fallback) const {
  return impl_->advise(passed, fallback);
}

const std::string& BoundReasons::teacherId(int teacher) const { return impl_->teacherId(teacher); }

}  // namespace calvara::engine
