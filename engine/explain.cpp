#include "engine/explain.h"

#include <algorithm>
#include <map>
#include <optional>

#include "core/engine_contract/bound_reasons.h"
#include "core/engine_contract/whatif.h"
#include "engine/exact.h"

namespace calvara::engine {

namespace {

using Kind = Change::Kind;

// How long the exact phase may take to check one piece of advice on a lesson's neighbourhood.
constexpr double kExactSeconds = 0.2;
// Past this many lessons left out by the search alone (a run stopped while it was building its
// first timetable), what stands in each one's way is no help: they get the short text.
constexpr size_t kDetailedSearchReasons = 2000;

// Where an unplaced block's reason comes from.
enum class Level { kWeekly, kLesson, kClass, kTeacher, kSearch };

// The unplaced blocks of one lesson that share one reason; `bound` is set for the levels of a
// bound.
struct Group : Shortage {
  Level level = Level::kSearch;
  std::vector<int> blocks;
};

class Explainer {
 public:
  Explainer(const EngineProblem& p, const State& s, const Bounds& b, bool leastProven,
            const std::function<double()>& secondsLeft)
      : p_(p),
        s_(s),
        m_(s.model()),
        b_(b),
        leastProven_(leastProven),
        secondsLeft_(secondsLeft),
        reasons_(p, m_, b, [this](const WhatIf& w, const Shortage&, const Advice& a) {
          return reachable(w, a);
        }) {}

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
        g.bound = level == Level::kClass     ? BoundKind::kClass
                  : level == Level::kTeacher ? BoundKind::kTeacher
                                             : BoundKind::kLesson;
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
      trials.push_back(
          g.level == Level::kWeekly || g.level == Level::kSearch ? Trial{} : reasons_.trial(g, *w));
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
    const Trial t = w ? reasons_.trial(g, *w) : Trial{};
    return head + (g.plural() ? " não cabem: " : " não cabe: ") + reasons_.reason(g, t);
  }

  // Whether, with the changes made, some timetable of the lesson's neighbourhood leaves out no
  // more than its bounds say: false when the exact phase proves that none does, true when it
  // finds one or runs out of time (the bounds then have the last word).
  bool reachable(const WhatIf& w, const Advice& changes) const {
    const double seconds = std::min(kExactSeconds, secondsLeft_());
    if (seconds <= 0) return true;
    auto key = std::make_pair(w.lessonId(), WhatIf::keyOf(changes));
    auto it = reachable_.find(key);
    if (it != reachable_.end()) return it->second;
    bool out = true;
    if (auto m = buildModel(w.changed(changes))) {
      const int least = computeBounds(*m).unplacedPeriods;
      out = exactAtMostUnplaced(*m, least, seconds, nullptr).answer != ExactAnswer::kNone;
    }
    reachable_.emplace(std::move(key), out);
    return out;
  }

  std::string weekly(const Group& g) const {
    const MLesson& l = m_.lessons[g.lesson];
    const MTeacher& t = m_.teachers[l.teacher];
    int load = 0;
    for (int b : t.blocks) load += m_.blocks[b].length;
    return t.name + " já tem o máximo de " + periodsText(t.maxPerWeek) + " por semana" +
           (t.ownMaxPerWeek ? "" : " (Regras gerais)") + " e tem " + std::to_string(load) +
           " atribuídos." +
           reasons_.advise(
               {{{Kind::kTeacherMaxPerWeek, reasons_.teacherId(l.teacher), std::min(load, 60)}}},
               "") +
           " Ou passe aulas de " + t.name + " a outro professor.";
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
        "já se atinge o máximo de " + periodsText(l.dayMax) + " por dia " + dayMaxSource(m_, l));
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
  const BoundReasons reasons_;
  mutable std::map<std::pair<std::string, WhatIf::Key>, bool> reachable_;
  bool detailed_ = true;
};

}  // namespace

std::vector<std::string> explainUnplaced(const EngineProblem& problem, const State& best,
                                         const Bounds& bounds, bool leastProven,
                                         const std::function<double()>& secondsLeft) {
  return Explainer(problem, best, bounds, leastProven, secondsLeft).run();
}

}  // namespace calvara::engine
