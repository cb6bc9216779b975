/*
 * Turns a problem keyed by string ids into a model of dense indices, then cuts lessons into blocks
 * and lists where each block may start. The stages share one model and one set of id maps, and
 * each relies on what earlier ones filled in, so their order matters. Inconsistent input ends the
 * build with an error, while milder cases are collected as warnings or counters. Pinned periods
 * are cut into blocks before the rest of a lesson, and the weekly maximum is applied only when all
 * blocks exist.
 */
#include "core/engine_contract/engine_model.h"

#include <algorithm>
#include <map>
#include <set>
#include <string_view>
#include <tuple>
#include <unordered_map>

namespace calvara::engine {

namespace {

// Periods are counted from 0 inside and from 1 in messages, so period 0 reads "1.º tempo".
std::string periodText(int period) { return std::to_string(period + 1) + ".º tempo"; }

using Index = std::unordered_map<std::string, int>;

// The problem's ids numbered densely, in problem order.
struct Numbering {
  Index shift, cls, teacher, room, subject, lesson;
};

// Fixed periods of each lesson, as (day, period), repeats collapsed.
using Pinned = std::map<int, std::set<std::pair<int, int>>>;

// Serves for one build only: build moves the finished model out. It holds references to the
// problem and the callback, so both must outlive it.
class Builder {
 public:
  Builder(const EngineProblem& p, const std::function<bool()>& keepGoing)
      : p_(p), keepGoing_(keepGoing) {}

  Result<Model> build() {
    m_.days = static_cast<int>(p_.days.size());
    m_.dayNames = p_.days;
    // Must be set before numberShifts, which compares every pause with it.
    m_.maxGap = p_.settings.maxGapConsecutive;
    numberShifts();
    numberRoomsAndSubjects();
    if (auto e = numberClasses()) return *e;
    numberTeachers();
    // readLessons divides by the number of days, so a problem with lessons but no days has to end
    // here.
    if (m_.days == 0 && !p_.lessons.empty())
      return Error{"Não há dias lectivos: o horário não pode ser feito."};
    if (auto e = readLessons()) return *e;
    readReference();
    Pinned pinned;
    if (auto e = pinFixed(pinned)) return *e;
    if (auto e = cutBlocks(pinned)) return *e;
    cutAtWeeklyMaximum();
    if (stopped()) return interrupted();
    findStarts();
    if (stopped()) return interrupted();
    return std::move(m_);
  }

 private:
  // An empty callback means that the build is never interrupted.
  bool stopped() const { return keepGoing_ && !keepGoing_(); }
  static Error interrupted() { return Error{"A preparação do problema foi interrompida."}; }
  // Asked every few thousand items of the long loops.
  bool stoppedAt(size_t i) const { return (i & 4095) == 4095 && stopped(); }

  void numberShifts() {
    for (const auto& s : p_.shifts) {
      MShift ms;
      ms.name = s.name;
      ms.periods = static_cast<int>(s.periods.size());
      // The offset is the sum of the periods of the shifts before it. Shifts of 6 and 5 periods
      // get offsets 0 and 6, and teacherDay ends at 11.
      ms.teacherOffset = m_.teacherDay;
      ms.pause.assign(ms.periods, 0);
      ms.doubleOk.assign(ms.periods, 0);
      // The last period has no successor and keeps doubleOk at 0, so no double can start there.
      for (int q = 0; q + 1 < ms.periods; ++q) {
        ms.pause[q] = s.periods[q + 1].start - s.periods[q].end;
        ms.doubleOk[q] = ms.pause[q] <= m_.maxGap;
      }
      m_.teacherDay += ms.periods;
      // emplace keeps the first entry when an id repeats, so later references by that id lead to
      // the first shift. The other id maps behave the same way.
      ix_.shift.emplace(s.id, static_cast<int>(m_.shifts.size()));
      m_.shifts.push_back(std::move(ms));
    }
  }

  void numberRoomsAndSubjects() {
    for (const auto& r : p_.rooms) {
      ix_.room.emplace(r.id, static_cast<int>(m_.rooms.size()));
      m_.rooms.push_back({r.name, r.capacity});
    }
    // Subjects are not copied into the model; the index points into the problem's own list.
    for (size_t i = 0; i < p_.subjects.size(); ++i)
      ix_.subject.emplace(p_.subjects[i].id, static_cast<int>(i));
  }

  std::optional<Error> numberClasses() {
    for (const auto& c : p_.classes) {
      auto it = ix_.shift.find(c.shift);
      if (it == ix_.shift.end())
        return Error{"A turma " + c.name + " pertence a um turno que não existe."};
      ix_.cls.emplace(c.id, static_cast<int>(m_.classes.size()));
      m_.classes.push_back({c.name, it->second});
    }
    // readLessons appends to these lists by class index, so each class needs its entry first, even
    // if it stays empty.
    m_.classLessons.assign(m_.classes.size(), {});
    return std::nullopt;
  }

  void numberTeachers() {
    const EngineSettings& set = p_.settings;
    for (const auto& t : p_.teachers) {
      MTeacher mt;
      mt.name = t.name;
      mt.maxPerDay = t.maxPerDay.value_or(set.teacherMaxPerDay);
      mt.maxPerWeek = t.maxPerWeek.value_or(set.teacherMaxPerWeek);
      mt.ownMaxPerDay = t.maxPerDay.has_value();
      mt.ownMaxPerWeek = t.maxPerWeek.has_value();
      // Relies on the final teacherDay, so all shifts must be numbered before any teacher.
      mt.unavailable.assign(static_cast<size_t>(m_.days) * m_.teacherDay, 0);
      for (const auto& u : t.unavailable) {
        auto it = ix_.shift.find(u.shift);
        // Unavailability outside the week or the shift can block nothing.
        if (it == ix_.shift.end() || u.day < 0 || u.day >= m_.days || u.period < 0 ||
            u.period >= m_.shifts[it->second].periods)
          continue;
        mt.unavailable[u.day * m_.teacherDay + m_.shifts[it->second].teacherOffset + u.period] = 1;
      }
      ix_.teacher.emplace(t.id, static_cast<int>(m_.teachers.size()));
      m_.teachers.push_back(std::move(mt));
    }
  }

  std::optional<Error> readLessons() {
    const EngineSettings& set = p_.settings;
    for (size_t i = 0; i < p_.lessons.size(); ++i) {
      if (stoppedAt(i)) return interrupted();
      const EngineLesson& l = p_.lessons[i];
      // A lesson without weekly periods gets no index. Pinned entries for it are later ignored
      // with a warning, and its reference periods count as lost.
      if (l.hours <= 0) continue;
      auto c = ix_.cls.find(l.classId);
      if (c == ix_.cls.end()) return Error{"Há uma aula de uma turma que não existe no problema."};
      auto s = ix_.subject.find(l.subjectId);
      const std::string& className = m_.classes[c->second].name;
      if (s == ix_.subject.end())
        return Error{"Há uma aula da turma " + className + " de uma disciplina que não existe."};
      const EngineSubject& sub = p_.subjects[s->second];
      MLesson ml;
      ml.id = l.id;
      ml.subjectName = sub.name;
      // Skipped lessons make the model's numbering differ from the problem's, so the original
      // position is kept.
      ml.source = static_cast<int>(i);
      ml.subject = s->second;
      ml.cls = c->second;
      ml.hours = l.hours;
      if (!l.teacherId.empty()) {
        auto t = ix_.teacher.find(l.teacherId);
        if (t == ix_.teacher.end())
          return Error{"O professor de " + sub.name + " na turma " + className + " não existe."};
        ml.teacher = t->second;
      }
      const MShift& shift = m_.shifts[m_.classes[ml.cls].shift];
      // Only a shift that some lesson uses is rejected; an empty shift without lessons does no
      // harm.
      if (shift.periods == 0)
        return Error{"O turno " + shift.name + " da turma " + className +
                     " não tem tempos: verifique a hora de início e a duração."};
      if (sub.room) {
        auto r = ix_.room.find(*sub.room);
        if (r == ix_.room.end())
          return Error{"A sala especial da disciplina " + sub.name + " não existe."};
        ml.room = r->second;
        // Without an explicit number all periods want the room; an explicit one is held between 0
        // and the lesson's hours.
        ml.roomPeriods = l.roomHours ? std::clamp(*l.roomHours, 0, l.hours) : l.hours;
      }
      // Never below an even share of the week, so that every lesson fits its days.
      ml.ownDayMax = sub.maxPerDay.has_value();
      const int rule = sub.maxPerDay.value_or(set.maxPerDayDefault);
      // Rounds up: 12 periods over 5 days give (12 + 4) / 5 = 3. With a rule of 2, dayMax becomes
      // 3 and shareDayMax is set.
      const int share = (l.hours + m_.days - 1) / m_.days;
      ml.dayMax = std::max(rule, share);
      ml.shareDayMax = share > rule;
      ml.isDouble = sub.isDouble;
      // Any value other than "early" or "late" counts as no preference.
      ml.pref = sub.pref == "early" ? Pref::kEarly : sub.pref == "late" ? Pref::kLate : Pref::kNone;
      const int li = static_cast<int>(m_.lessons.size());
      ix_.lesson.emplace(l.id, li);
      m_.classLessons[ml.cls].push_back(li);
      if (ml.teacher >= 0) m_.teachers[ml.teacher].lessons.push_back(li);
      m_.lessons.push_back(std::move(ml));
    }
    return std::nullopt;
  }

  // The reference's periods per lesson, repeats collapsed.
  void readReference() {
    if (!p_.reference) return;
    m_.hasReference = true;
    // The views point into the ids of the problem's reference, which stays unchanged during the
    // build.
    std::set<std::tuple<std::string_view, int, int>> seen;
    for (const EngineFixed& f : *p_.reference) {
      if (!seen.emplace(f.lesson, f.day, f.period).second) continue;
      // Counted before the checks below, so the total includes the periods that are then counted
      // as lost.
      ++m_.referencePeriods;
      auto it = ix_.lesson.find(f.lesson);
      // An unknown lesson gets 0 periods, so the range test below always rejects it and the
      // iterator is not dereferenced at the end of the map.
      const int periods = it == ix_.lesson.end() ? 0 : m_.periodsOf(m_.lessons[it->second].cls);
      if (f.day < 0 || f.day >= m_.days || f.period < 0 || f.period >= periods) {
        ++m_.lostReference;
        continue;
      }
      m_.lessons[it->second].reference.push_back(f.day * periods + f.period);
    }
    for (MLesson& l : m_.lessons) std::sort(l.reference.begin(), l.reference.end());
  }

  // Fixed entries, grouped per lesson; repeats collapse, unknown lessons are ignored.
  std::optional<Error> pinFixed(Pinned& pinned) {
    int ignored = 0;
    for (const auto& f : p_.fixed) {
      auto it = ix_.lesson.find(f.lesson);
      if (it == ix_.lesson.end()) {
        ++ignored;
        continue;
      }
      int li = it->second;
      int periods = m_.periodsOf(m_.lessons[li].cls);
      // Unlike a reference period out of range, which is only counted, a pinned one stops the
      // build, because it cannot be honoured.
      if (f.day < 0 || f.day >= m_.days || f.period < 0 || f.period >= periods) {
        std::string where =
            (f.day >= 0 && f.day < m_.days) ? m_.dayNames[f.day] : "dia inexistente";
        return Error{m_.label(li) + ": tempo fixo fora do turno (" + where + ", " +
                     periodText(f.period) + ")."};
      }
      pinned[li].insert({f.day, f.period});
    }
    if (ignored > 0)
      m_.warnings.push_back({"warning", std::to_string(ignored) +
                                            " tempo(s) fixo(s) de aulas que não existem ou não "
                                            "têm tempos semanais foram ignorados."});
    return std::nullopt;
  }

  void addBlock(int li, int length, int fixedSlot) {
    MBlock b;
    b.lesson = li;
    b.length = length;
    b.fixedSlot = fixedSlot;
    // The index is taken before the block is appended, so the current size is the new block's
    // position. Lesson and block lists must grow together.
    m_.lessons[li].blocks.push_back(static_cast<int>(m_.blocks.size()));
    m_.blocks.push_back(std::move(b));
  }

  // Each lesson in blocks: pinned periods first (two adjacent ones of a double subject as one
  // double block), then doubles, and a single for an odd remainder.
  std::optional<Error> cutBlocks(const Pinned& pinned) {
    for (int li = 0; li < static_cast<int>(m_.lessons.size()); ++li) {
      if (stoppedAt(static_cast<size_t>(li))) return interrupted();
      MLesson& l = m_.lessons[li];
      const MShift& shift = m_.shifts[m_.classes[l.cls].shift];
      auto pit = pinned.find(li);
      if (pit != pinned.end()) {
        // Counts distinct periods, since the set has already collapsed repeats.
        l.fixedPeriods = static_cast<int>(pit->second.size());
        if (l.fixedPeriods > l.hours)
          return Error{m_.label(li) + ": tem " + std::to_string(l.fixedPeriods) +
                       " tempos fixos, mas só " + std::to_string(l.hours) +
                       (l.hours == 1 ? " tempo semanal." : " tempos semanais.")};
        // A working copy, because periods are removed as they are consumed and the pinned map is
        // read-only here.
        std::set<std::pair<int, int>> left = pit->second;
        while (!left.empty()) {
          auto [d, q] = *left.begin();
          left.erase(left.begin());
          // Pairs from the earliest period on: pins at periods 1, 2 and 3 of one day become a
          // double at 1 and a single at 3, provided that doubleOk[1] holds.
          if (l.isDouble && left.count({d, q + 1}) && shift.doubleOk[q]) {
            left.erase({d, q + 1});
            addBlock(li, 2, d * shift.periods + q);
          } else {
            addBlock(li, 1, d * shift.periods + q);
          }
        }
      }
      // Cannot be negative after the check above. For a double subject, 5 hours with none pinned
      // give two doubles and a single.
      const int rest = l.hours - l.fixedPeriods;
      if (l.isDouble) {
        for (int k = 0; k < rest / 2; ++k) addBlock(li, 2, -1);
        if (rest % 2) addBlock(li, 1, -1);
      } else {
        for (int k = 0; k < rest; ++k) addBlock(li, 1, -1);
      }
      // Has to wait until all blocks of the lesson exist, because it chooses among them.
      markRoomBlocks(li);
      if (l.teacher >= 0) {
        for (int b : l.blocks) m_.teachers[l.teacher].blocks.push_back(b);
      }
    }
    return std::nullopt;
  }

  // Blocks held in the special room: doubles first, then singles, never beyond roomPeriods.
  void markRoomBlocks(int li) {
    MLesson& l = m_.lessons[li];
    if (l.room < 0) return;
    int need = l.roomPeriods;
    // With 3 room periods and blocks of 2, 2 and 1, the first double leaves a need of 1, the
    // second no longer fits, and the single fills it. With blocks of 2 and 2 only, one period
    // stays unmet and the warning follows.
    for (int len : {2, 1}) {
      for (int b : l.blocks) {
        if (m_.blocks[b].length == len && len <= need) {
          m_.blocks[b].wantsRoom = true;
          need -= len;
        }
      }
    }
    if (need > 0)
      m_.warnings.push_back(
          {"warning",
           m_.label(li) + ": com tempos duplos, " +
               (l.roomPeriods == 1 ? std::string("o tempo na sala especial não pode ser dado lá.")
                                   : "só " + std::to_string(l.roomPeriods - need) + " dos " +
                                         std::to_string(l.roomPeriods) +
                                         " tempos podem ser dados na sala especial.")});
  }

  // Weekly maximum: the blocks beyond it are left out, singles first, from the last lessons.
  void cutAtWeeklyMaximum() {
    for (MTeacher& t : m_.teachers) {
      int load = 0;
      for (int b : t.blocks) load += m_.blocks[b].length;
      // Zero or negative when the teacher is within the maximum; the loops below then cut nothing.
      int excess = load - t.maxPerWeek;
      for (int len : {1, 2}) {
        // Blocks were appended in lesson order, so walking backwards reaches the last lessons
        // first. A load of 24 against 22 loses the last two free singles, or a double if there are
        // no such singles.
        for (auto it = t.blocks.rbegin(); it != t.blocks.rend() && excess > 0; ++it) {
          MBlock& b = m_.blocks[*it];
          // Pinned blocks are not cut, even if excess remains. A cut block stays in all lists and
          // is only marked.
          if (b.fixedSlot < 0 && !b.weeklyCut && b.length == len) {
            b.weeklyCut = true;
            // Can fall below zero: an excess of 1 with only doubles left costs a whole double.
            excess -= len;
          }
        }
      }
    }
  }

  // The starts that the static rules allow: inside the shift, within the daily maxima, a double
  // not across a long pause, the teacher available.
  void findStarts() {
    for (MBlock& b : m_.blocks) {
      const MLesson& l = m_.lessons[b.lesson];
      const MShift& shift = m_.shifts[m_.classes[l.cls].shift];
      // The pinned slot is the only start and is not tested against the teacher's availability or
      // the daily maxima.
      if (b.fixedSlot >= 0) {
        b.starts = {b.fixedSlot};
        continue;
      }
      // A double with a daily maximum of 1 fits on no day, so its list of starts stays empty.
      if (b.length > l.dayMax) continue;
      if (l.teacher >= 0 && b.length > m_.teachers[l.teacher].maxPerDay) continue;
      // Shifted to the first period of this shift, so that the loop below can index by day and by
      // period within the shift. It stays null for a lesson without a teacher, and then no period
      // is blocked.
      const char* busy = l.teacher >= 0
                             ? m_.teachers[l.teacher].unavailable.data() + shift.teacherOffset
                             : nullptr;
      for (int d = 0; d < m_.days; ++d) {
        // The bound keeps the whole block inside the day: in a shift of 6 periods a double starts
        // at period 4 at the latest. Starts come out in ascending order.
        for (int q = 0; q + b.length <= shift.periods; ++q) {
          if (b.length == 2 && !shift.doubleOk[q]) continue;
          bool free = true;
          for (int k = q; busy && k < q + b.length; ++k)
            if (busy[d * m_.teacherDay + k]) free = false;
          if (free) b.starts.push_back(d * shift.periods + q);
        }
      }
    }
  }

  const EngineProblem& p_;
  const std::function<bool()>& keepGoing_;
  Numbering ix_;
  Model m_;
};

}  // namespace

// The builder is a temporary that lives until build has returned, so the references it holds stay
// valid throughout.
Result<Model> buildModel(const EngineProblem& problem, const std::function<bool()>& keepGoing) {
  return Builder(problem, keepGoing).build();
}

}  // namespace calvara::engine
