#include "engine/explain.h"

#include <algorithm>
#include <map>
#include <optional>

#include "engine/whatif.h"

namespace calvara::engine {

namespace {

using Kind = Change::Kind;

// How long the exact phase may take to check one piece of advice on a lesson's neighbourhood.
constexpr double kExactSeconds = 0.2;
// Past this many lessons left out by the search alone (a run stopped while it was building its
// first timetable), what stands in each one's way is no help: they get the short text.
constexpr size_t kDetailedSearchReasons = 2000;

std::string periodsText(int n) { return std::to_string(n) + (n == 1 ? " tempo" : " tempos"); }

// "dos 6 tempos semanais só cabem 4", and its singulars.
std::string fitsText(int hours, int placeable) {
  if (hours == 1) return "o único tempo semanal não cabe";
  const std::string of = "dos " + std::to_string(hours) + " tempos semanais ";
  if (placeable == 0) return of + "não cabe nenhum";
  return of + (placeable == 1 ? "só cabe 1" : "só cabem " + std::to_string(placeable));
}
std::string ordinal(int period) { return std::to_string(period + 1) + ".º"; }

std::string joined(const std::vector<std::string>& items, const std::string& last = " e ") {
  std::string out;
  for (size_t i = 0; i < items.size(); ++i)
    out += (i == 0 ? "" : i + 1 == items.size() ? last : ", ") + items[i];
  return out;
}

std::string capitalised(std::string text) {
  if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = static_cast<char>(text[0] - 32);
  return text;
}

// Where an unplaced block's reason comes from.
enum class Level { kWeekly, kLesson, kClass, kTeacher, kSearch };

// The unplaced blocks of one lesson that share one reason.
struct Group {
  int lesson = 0;
  Level level = Level::kSearch;
  std::vector<int> blocks;
  int singles = 0, doubles = 0;
  // By how much a change must lower the bound the group is charged to: its own periods for a
  // lesson's bound; for a class's or a teacher's, all the periods charged to that class or
  // teacher (their lessons' too), since one change is advised for all of them.
  int need = 0;
  int periods() const { return singles + 2 * doubles; }
  bool plural() const { return singles + doubles > 1; }
};

// "O bloco de 2 tempos de 7.ª A / EF", "3 tempos de 7.ª A / Mat", "2 blocos de 2 tempos e 1 tempo
// de …": what the reason is about.
std::string subjectPhrase(const Model& m, const Group& g) {
  const std::string label = m.label(g.lesson);
  if (g.singles == 0)
    return g.doubles == 1 ? "O bloco de 2 tempos de " + label
                          : std::to_string(g.doubles) + " blocos de 2 tempos de " + label;
  if (g.doubles == 0)
    return g.singles == 1 ? "Um tempo de " + label : periodsText(g.singles) + " de " + label;
  return (g.doubles == 1 ? std::string("1 bloco") : std::to_string(g.doubles) + " blocos") +
         " de 2 tempos e " + periodsText(g.singles) + " de " + label;
}

// The rules a reason can name.
enum class Rule {
  kNone,
  kPause,
  kDoubles,
  kTeacherDay,
  kSubjectDay,
  kAvailability,
  kFixed,
  kCapacity
};

// What the trial of changes found for one group: the rule that binds (by the first advice that
// let the blocks in) and that advice, each change at the least value that gives all it can.
struct Trial {
  Rule rule = Rule::kNone;
  std::vector<Advice> passed;
  const Change* primary() const { return passed.empty() ? nullptr : &passed.front().front(); }
};

class Explainer {
 public:
  Explainer(const EngineProblem& p, const State& s, const Bounds& b, bool leastProven,
            const std::function<double()>& secondsLeft)
      : p_(p), s_(s), m_(s.model()), b_(b), leastProven_(leastProven), secondsLeft_(secondsLeft) {}

  std::vector<std::string> run() {
    std::vector<std::string> out(m_.blocks.size());
    std::vector<Group> all = groups();
    const auto bySearch = std::count_if(all.begin(), all.end(),
                                        [](const Group& g) { return g.level == Level::kSearch; });
    detailed_ = static_cast<size_t>(bySearch) <= kDetailedSearchReasons;
    for (size_t i = 0; i < all.size();) {
      // The groups of one lesson are consecutive.
      size_t j = i;
      while (j < all.size() && all[j].lesson == all[i].lesson) ++j;
      std::vector<Group> lesson(all.begin() + i, all.begin() + j);
      const bool bound = std::any_of(lesson.begin(), lesson.end(), [](const Group& g) {
        return g.level == Level::kLesson || g.level == Level::kClass || g.level == Level::kTeacher;
      });
      const bool timeLeft = secondsLeft_() > 0;
      std::optional<WhatIf> whatIf;
      if (bound && timeLeft) whatIf.emplace(p_, m_, lesson.front().lesson);
      for (const Group& g : merged(lesson, whatIf)) {
        const std::string text = reason(g, whatIf, timeLeft);
        for (int b : g.blocks) out[b] = text;
      }
      i = j;
    }
    return out;
  }

 private:
  bool inCut(const std::vector<GroupBound>& groups, int index, int lesson) const {
    if (index < 0 || index >= static_cast<int>(groups.size())) return false;
    const auto& c = groups[index].competing;
    return std::binary_search(c.begin(), c.end(), lesson);
  }
  int competition(const std::vector<GroupBound>& groups, int index) const {
    return index >= 0 && index < static_cast<int>(groups.size()) ? groups[index].competition() : 0;
  }

  // Each unplaced block charged to the first bound that still has periods to explain: the bound
  // of a class or teacher is shared by its competing lessons.
  std::vector<Group> groups() {
    std::vector<int> classLeft(m_.classes.size()), teacherLeft(m_.teachers.size());
    for (size_t c = 0; c < classLeft.size(); ++c) classLeft[c] = competition(b_.classes, c);
    for (size_t t = 0; t < teacherLeft.size(); ++t) teacherLeft[t] = competition(b_.teachers, t);
    std::vector<Group> out;
    for (int li = 0; li < static_cast<int>(m_.lessons.size()); ++li) {
      const MLesson& l = m_.lessons[li];
      int lessonLeft = li < static_cast<int>(b_.lessons.size()) ? b_.lessons[li].forced(l) : 0;
      std::map<Level, Group> byLevel;
      for (int b : l.blocks) {
        if (s_.start(b) >= 0) continue;
        const MBlock& blk = m_.blocks[b];
        Level level = Level::kSearch;
        // Left out for the weekly maximum, or kept out by it once the exact phase has placed
        // others of the teacher's blocks in its stead.
        if (blk.weeklyCut || (l.teacher >= 0 && s_.teacherWeekLoad(l.teacher) + blk.length >
                                                    m_.teachers[l.teacher].maxPerWeek)) {
          level = Level::kWeekly;
        } else if (lessonLeft > 0) {
          level = Level::kLesson;
          lessonLeft -= blk.length;
        } else if (classLeft[l.cls] > 0 && inCut(b_.classes, l.cls, li)) {
          level = Level::kClass;
          classLeft[l.cls] -= blk.length;
        } else if (l.teacher >= 0 && teacherLeft[l.teacher] > 0 &&
                   inCut(b_.teachers, l.teacher, li)) {
          level = Level::kTeacher;
          teacherLeft[l.teacher] -= blk.length;
        }
        Group& g = byLevel[level];
        g.lesson = li;
        g.level = level;
        g.blocks.push_back(b);
        (blk.length == 2 ? g.doubles : g.singles) += 1;
      }
      for (auto& [level, g] : byLevel) out.push_back(std::move(g));
    }
    std::vector<int> classNeed(m_.classes.size(), 0), teacherNeed(m_.teachers.size(), 0);
    for (const Group& g : out) {
      const MLesson& l = m_.lessons[g.lesson];
      if (g.level == Level::kLesson || g.level == Level::kClass) classNeed[l.cls] += g.periods();
      if ((g.level == Level::kLesson || g.level == Level::kTeacher) && l.teacher >= 0)
        teacherNeed[l.teacher] += g.periods();
    }
    for (Group& g : out) {
      const MLesson& l = m_.lessons[g.lesson];
      g.need = g.level == Level::kClass     ? classNeed[l.cls]
               : g.level == Level::kTeacher ? teacherNeed[l.teacher]
                                            : g.periods();
    }
    return out;
  }

  // A lesson's blocks held by its own bound and by its class's or teacher's, for one same change
  // that lets them in, make one reason: the wider one.
  std::vector<Group> merged(std::vector<Group> groups, const std::optional<WhatIf>& w) const {
    if (!w || groups.size() < 2) return groups;
    std::vector<Trial> trials;
    for (const Group& g : groups)
      trials.push_back(g.level == Level::kWeekly || g.level == Level::kSearch ? Trial{}
                                                                              : trial(g, *w));
    for (size_t i = 0; i < groups.size(); ++i) {
      const Change* a = trials[i].primary();
      if (!a || groups[i].level != Level::kLesson) continue;
      for (size_t j = 0; j < groups.size(); ++j) {
        const Change* b = trials[j].primary();
        if (j == i || !b || groups[j].blocks.empty() ||
            (groups[j].level != Level::kClass && groups[j].level != Level::kTeacher) ||
            a->kind != b->kind || a->id != b->id)
          continue;
        Group& into = groups[j];
        into.blocks.insert(into.blocks.end(), groups[i].blocks.begin(), groups[i].blocks.end());
        std::sort(into.blocks.begin(), into.blocks.end());
        into.singles += groups[i].singles;
        into.doubles += groups[i].doubles;
        groups[i].blocks.clear();
        break;
      }
    }
    std::erase_if(groups, [](const Group& g) { return g.blocks.empty(); });
    return groups;
  }

  std::string reason(const Group& g, const std::optional<WhatIf>& w, bool timeLeft) const {
    const std::string head = subjectPhrase(m_, g);
    if (g.level == Level::kWeekly)
      return head + (g.plural() ? " ficaram" : " ficou") + " por marcar: " + weekly(g);
    // No bound of this block's own, but the exact phase may have proven that no timetable
    // places more: then more time would not help.
    if (g.level == Level::kSearch)
      return head + (g.plural() ? " ficaram" : " ficou") + " por marcar: " +
             (leastProven_ ? std::string("está provado que nenhum horário com estes dados coloca "
                                         "mais aulas; ")
                           : std::string()) +
             (timeLeft && detailed_ ? inTheWay(g)
              : leastProven_
                  ? std::string("alivie a disponibilidade ou a carga destes professores e turmas.")
                  : std::string("o cálculo terminou antes de lhe encontrar lugar. Dê mais tempo "
                                "ao cálculo."));
    const Trial t = w ? trial(g, *w) : Trial{};
    const std::string body = g.level == Level::kLesson  ? lessonReason(g, t)
                             : g.level == Level::kClass ? classReason(g, t)
                                                        : teacherReason(g, t);
    return head + (g.plural() ? " não cabem: " : " não cabe: ") + body;
  }

  // --- the trial of changes ---

  // Whether the changes lower, by the group's need, the bound the group is charged to; for a
  // lesson's own bound, its class's and teacher's too, since they hold its blocks as well.
  bool helps(const WhatIf& w, const Group& g, const Advice& advice) const {
    const LocalBounds& base = w.bounds();
    const LocalBounds& after = w.bounds(advice);
    auto lowered = [&](int before, int now) { return now <= std::max(0, before - g.need); };
    const bool cls = lowered(base.cls.deficit(), after.cls.deficit());
    const bool teacher = lowered(base.teacher.deficit(), after.teacher.deficit());
    switch (g.level) {
      case Level::kLesson:
        return lowered(base.lessonForced, after.lessonForced) && cls && teacher;
      case Level::kClass:
        return cls;
      default:
        return teacher;
    }
  }

  // Helps on the bounds and, for a class's or a teacher's bound (whose flows count double
  // blocks as single periods), the exact phase does not prove the neighbourhood short of them.
  bool lets(const WhatIf& w, const Group& g, const Advice& advice) const {
    if (!helps(w, g, advice)) return false;
    const double seconds = std::min(kExactSeconds, secondsLeft_());
    if (g.level == Level::kLesson || seconds <= 0) return true;
    return w.reachable(advice, seconds);
  }

  static bool sameBounds(const LocalBounds& a, const LocalBounds& b) {
    return a.lessonForced == b.lessonForced && a.cls.deficit() == b.cls.deficit() &&
           a.teacher.deficit() == b.teacher.deficit();
  }

  // The change at the least of `values` (ascending) that gives all that the largest gives and
  // lets the group in, made together with `with`.
  std::optional<Advice> leastValue(const WhatIf& w, const Group& g, Kind kind,
                                   const std::string& id, const std::vector<int>& values,
                                   const Advice& with = {}) const {
    if (values.empty()) return std::nullopt;
    auto advice = [&](int v) {
      Advice a = with;
      a.insert(a.begin(), Change{kind, id, v});
      return a;
    };
    if (!helps(w, g, advice(values.back()))) return std::nullopt;
    const LocalBounds& best = w.bounds(advice(values.back()));
    for (int v : values)
      if (sameBounds(w.bounds(advice(v)), best) && lets(w, g, advice(v))) return advice(v);
    return std::nullopt;
  }
  std::optional<Advice> leastValue(const WhatIf& w, const Group& g, Kind kind,
                                   const std::string& id, int from, int to,
                                   const Advice& with = {}) const {
    std::vector<int> values;
    for (int v = from; v <= to; ++v) values.push_back(v);
    return leastValue(w, g, kind, id, values, with);
  }
  std::optional<Advice> ifLets(const WhatIf& w, const Group& g, Advice advice) const {
    if (lets(w, g, advice)) return advice;
    return std::nullopt;
  }

  // The rules that may bind a group, tried in order; a teacher's daily maximum also together
  // with the teacher's availability, when neither is enough alone.
  Trial trial(const Group& g, const WhatIf& w) const {
    Trial out;
    auto found = [&](Rule rule, std::optional<Advice> a) {
      if (!a) return;
      if (out.rule == Rule::kNone) out.rule = rule;
      out.passed.push_back(std::move(*a));
    };
    // Two pieces of advice are all a reason offers; the rules after them need no trial.
    auto enough = [&] { return out.passed.size() >= 2; };
    const MLesson& l = m_.lessons[g.lesson];
    const MTeacher* t = l.teacher >= 0 ? &m_.teachers[l.teacher] : nullptr;
    const int shift = m_.lessonShift(g.lesson);
    const MShift& sh = m_.shifts[shift];
    const std::string tid = t ? teacherId(l.teacher) : "";
    const Advice unpin = {{Kind::kUnpin, "", 0}};
    const bool hasFixed = !w.neighbourhood().fixed.empty();
    const bool busy = t && partlyUnavailable(l.teacher, shift);
    const Advice free = {{Kind::kTeacherFree, tid, 0}};
    switch (g.level) {
      case Level::kLesson:
        if (l.isDouble && g.doubles > 0) {
          std::vector<int> pauses;
          for (int q = 0; q + 1 < sh.periods; ++q)
            if (sh.pause[q] > m_.maxGap && sh.pause[q] <= 60) pauses.push_back(sh.pause[q]);
          std::sort(pauses.begin(), pauses.end());
          pauses.erase(std::unique(pauses.begin(), pauses.end()), pauses.end());
          found(Rule::kPause, leastValue(w, g, Kind::kMaxGap, "", pauses));
          // Single periods instead: the alternative to the pause rule, or a rule of its own.
          found(out.rule == Rule::kPause ? Rule::kPause : Rule::kDoubles,
                ifLets(w, g, {{Kind::kNoDoubles, subjectId(g.lesson), 0}}));
        }
        if (!enough() && t && t->maxPerDay < l.dayMax)
          found(Rule::kTeacherDay,
                leastValue(w, g, Kind::kTeacherMaxPerDay, tid, t->maxPerDay + 1, 20));
        if (!enough())
          found(Rule::kSubjectDay, leastValue(w, g, Kind::kSubjectMaxPerDay, subjectId(g.lesson),
                                              l.dayMax + 1, std::min(10, l.hours)));
        if (!enough() && busy) found(Rule::kAvailability, ifLets(w, g, free));
        if (!enough() && hasFixed) found(Rule::kFixed, ifLets(w, g, unpin));
        break;
      case Level::kClass: {
        const GroupBound& cb = b_.classes[l.cls];
        if (cb.load > m_.days * sh.periods)
          found(Rule::kCapacity,
                leastValue(w, g, Kind::kShiftPeriods, shiftId(shift), sh.periods + 1, 12));
        // The lesson's own teacher first, then those of the other competing lessons.
        std::vector<int> teachers;
        if (l.teacher >= 0) teachers.push_back(l.teacher);
        for (int li : cb.competing)
          if (int x = m_.lessons[li].teacher;
              x >= 0 && std::find(teachers.begin(), teachers.end(), x) == teachers.end())
            teachers.push_back(x);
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
        if (out.passed.empty() && busy)
          found(Rule::kTeacherDay,
                leastValue(w, g, Kind::kTeacherMaxPerDay, tid, t->maxPerDay + 1, 20, free));
        if (!enough() && hasFixed) found(Rule::kFixed, ifLets(w, g, unpin));
        break;
    }
    return out;
  }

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
    std::vector<std::string> texts;
    for (size_t i = 0; i < passed.size() && i < 2; ++i) {
      std::vector<std::string> changes;
      for (const Change& c : passed[i]) changes.push_back(changeText(c));
      texts.push_back(joined(changes));
    }
    return " " + capitalised(texts.empty() ? fallback : joined(texts, " ou ")) + ".";
  }

  // --- names and numbers ---

  std::string subjectName(const std::string& id) const {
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
    return p_.subjects[m_.lessons[lesson].subject].id;
  }
  const std::string& teacherId(int t) const { return p_.teachers[t].id; }
  const std::string& shiftId(int shift) const { return p_.shifts[shift].id; }

  int freePeriods(int t, int shift) const {
    const MShift& s = m_.shifts[shift];
    int n = 0;
    for (int d = 0; d < m_.days; ++d)
      for (int q = 0; q < s.periods; ++q)
        n += !m_.teachers[t].unavailable[d * m_.teacherDay + s.teacherOffset + q];
    return n;
  }
  bool partlyUnavailable(int t, int shift) const {
    return freePeriods(t, shift) < m_.days * m_.shifts[shift].periods;
  }
  // Days on which the teacher is unavailable in some period.
  std::string busyDays(int t) const {
    std::vector<std::string> days;
    for (int d = 0; d < m_.days; ++d) {
      bool partly = false;
      for (int q = 0; q < m_.teacherDay; ++q)
        partly = partly || m_.teachers[t].unavailable[d * m_.teacherDay + q];
      if (partly) days.push_back(m_.dayNames[d]);
    }
    return joined(days);
  }
  // Where a lesson's daily maximum comes from: its subject, the general rules, or, above them,
  // an even share of its weekly periods over the days.
  std::string dayMaxSource(const MLesson& l) const {
    if (l.shareDayMax)
      return "(os " + std::to_string(l.hours) + " tempos semanais repartidos por " +
             std::to_string(m_.days) + (m_.days == 1 ? " dia)" : " dias)");
    return l.ownDayMax ? "da disciplina" : "das Regras gerais";
  }

  // --- the reasons, by the bound they come from ---

  std::string weekly(const Group& g) const {
    const MLesson& l = m_.lessons[g.lesson];
    const MTeacher& t = m_.teachers[l.teacher];
    int load = 0;
    for (int b : t.blocks) load += m_.blocks[b].length;
    return t.name + " já tem o máximo de " + periodsText(t.maxPerWeek) + " por semana" +
           (t.ownMaxPerWeek ? "" : " (Regras gerais)") + " e tem " + std::to_string(load) +
           " atribuídos." +
           advise({{{Kind::kTeacherMaxPerWeek, teacherId(l.teacher), std::min(load, 60)}}}, "") +
           " Ou passe aulas de " + t.name + " a outro professor.";
  }

  std::string lessonReason(const Group& g, const Trial& trial) const {
    const MLesson& l = m_.lessons[g.lesson];
    const MTeacher* t = l.teacher >= 0 ? &m_.teachers[l.teacher] : nullptr;
    const int shift = m_.lessonShift(g.lesson);
    const MShift& sh = m_.shifts[shift];
    const LessonBound& lb = b_.lessons[g.lesson];
    const std::string fits = fitsText(l.hours, lb.maxPlaceable);
    const std::string advice = advise(trial.passed, "");
    const int dayCap = t ? std::min(l.dayMax, t->maxPerDay) : l.dayMax;
    const std::string dayCapSource =
        t && t->maxPerDay < l.dayMax ? "de " + t->name : dayMaxSource(l);
    switch (trial.rule) {
      case Rule::kPause: {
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
               " min, só " + std::to_string(pairs) + (sh.periods == 2 ? " do único" : " dos ") +
               (sh.periods == 2 ? "" : std::to_string(sh.periods - 1)) +
               (sh.periods == 2 ? " par" : " pares") + " de tempos seguidos do turno " + sh.name +
               (pairs == 1 ? " serve" : " servem") + " para blocos de 2 tempos, e " + fits + "." +
               advice;
      }
      case Rule::kDoubles:
        return "em blocos de 2 tempos e com o máximo de " + periodsText(dayCap) + " por dia " +
               dayCapSource + ", " + fits + "." + advice;
      case Rule::kTeacherDay:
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
    for (int s : slots) byDay[s / P].push_back(s % P);
    auto periods = [](const std::vector<int>& qs) {
      std::vector<std::string> names;
      for (int q : qs) names.push_back(ordinal(q));
      return joined(names) + (qs.size() == 1 ? " tempo" : " tempos");
    };
    if (std::all_of(byDay.begin(), byDay.end(), [&](const auto& d) { return d == byDay[0]; }))
      return periods(byDay[0]) + " de cada dia";
    std::vector<std::string> days;
    for (int d = 0; d < m_.days; ++d)
      if (!byDay[d].empty()) days.push_back(m_.dayNames[d] + ": " + periods(byDay[d]));
    return joined(days, "; ");
  }

  std::string classReason(const Group& g, const Trial& trial) const {
    const MLesson& l = m_.lessons[g.lesson];
    const MClass& c = m_.classes[l.cls];
    const MShift& sh = m_.shifts[c.shift];
    const GroupBound& cb = b_.classes[l.cls];
    const int capacity = m_.days * sh.periods;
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
      demand += m_.lessons[li].hours - m_.lessons[li].fixedPeriods;
      if (names.size() < 6) names.push_back(m_.lessons[li].subjectName);
    }
    if (cb.competing.size() > names.size())
      names.push_back("mais " + std::to_string(cb.competing.size() - names.size()));
    const int free = static_cast<int>(cb.slots.size());
    std::string text = "as aulas de " + joined(names) + " da turma " + c.name;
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

  std::string teacherReason(const Group& g, const Trial& trial) const {
    const MLesson& l = m_.lessons[g.lesson];
    const MTeacher& t = m_.teachers[l.teacher];
    const GroupBound& tb = b_.teachers[l.teacher];
    std::string text = t.name + " tem " + periodsText(tb.load) +
                       (tb.load == 1 ? " atribuído, mas " : " atribuídos, mas ") +
                       (tb.placeable == 0   ? "não cabe nenhum"
                        : tb.placeable == 1 ? "só cabe 1"
                                            : "só cabem " + std::to_string(tb.placeable));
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
    return text + "." + advise(trial.passed, "passe aulas de " + t.name + " a outro professor");
  }

  // No bound forces the blocks out: what stands in the way at each start the rules allow, in
  // the timetable found.
  std::string inTheWay(const Group& g) const {
    const MBlock& b = m_.blocks[g.blocks.front()];
    const MLesson& l = m_.lessons[g.lesson];
    const MTeacher* t = l.teacher >= 0 ? &m_.teachers[l.teacher] : nullptr;
    if (b.starts.empty())
      return (t ? t->name + " não está disponível" : std::string("não há lugar")) +
             " em nenhum tempo do turno da turma" +
             (b.length == 2 ? " com 2 tempos seguidos sem intervalo." : ".");
    int classBusy = 0, teacherBusy = 0, dayFull = 0, teacherDayFull = 0;
    const int periods = m_.periodsOf(l.cls);
    for (int st : b.starts) {
      int day = st / periods;
      int ts = s_.teacherSlot(b.lesson, st);
      bool c = false, tb = false;
      for (int k = 0; k < b.length; ++k) {
        c = c || s_.classAt(l.cls, st + k) >= 0;
        tb = tb || (t && s_.teacherAt(l.teacher, ts + k) >= 0);
      }
      if (c)
        ++classBusy;
      else if (tb)
        ++teacherBusy;
      else if (s_.lessonDay(b.lesson, day) + b.length > l.dayMax)
        ++dayFull;
      else if (t && s_.teacherDayLoad(l.teacher, day) + b.length > t->maxPerDay)
        ++teacherDayFull;
    }
    // With one start, what stands there needs no count.
    const bool one = b.starts.size() == 1;
    std::vector<std::string> parts;
    auto add = [&](int n, const std::string& text) {
      if (n > 0) parts.push_back(one ? text : "em " + std::to_string(n) + " " + text);
    };
    add(classBusy, "a turma " + m_.classes[l.cls].name + " já tem aula");
    if (t) add(teacherBusy, t->name + " já dá aula noutra turma");
    add(dayFull,
        "já se atinge o máximo de " + periodsText(l.dayMax) + " por dia " + dayMaxSource(l));
    if (t)
      add(teacherDayFull,
          t->name + " já atinge " +
              (t->ownMaxPerDay ? "o seu máximo diário" : "o máximo diário das Regras gerais") +
              " de " + periodsText(t->maxPerDay));
    return (one ? std::string("no único tempo possível ")
                : "nos " + std::to_string(b.starts.size()) + " tempos possíveis ") +
           (parts.empty() ? "não foi possível encontrar lugar" : joined(parts, ", ")) +
           ". Alivie a disponibilidade ou a carga destes professores e turmas" +
           (leastProven_ ? "." : ", ou dê mais tempo ao cálculo.");
  }

  const EngineProblem& p_;
  const State& s_;
  const Model& m_;
  const Bounds& b_;
  const bool leastProven_;
  const std::function<double()>& secondsLeft_;
  bool detailed_ = true;
};

}  // namespace

std::vector<std::string> explainUnplaced(const EngineProblem& problem, const State& best,
                                         const Bounds& bounds, bool leastProven,
                                         const std::function<double()>& secondsLeft) {
  return Explainer(problem, best, bounds, leastProven, secondsLeft).run();
}

}  // namespace calvara::engine
