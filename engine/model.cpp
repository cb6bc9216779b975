/*
 * Turns the problem, whose parts refer to each other by text ids, into a model whose parts refer
 * to each other by index, and cuts each lesson's weekly hours into blocks of one or two periods
 * with the slots where each may start. The order of the steps matters: shifts fix the layout of a
 * teacher's day before teachers are read, lessons need classes, teachers, rooms and subjects, and
 * blocks need the fixed entries. A broken reference or an impossible fixed period ends the build
 * with an error, while lesser losses become warnings in the model.
 */
#include "engine/model.h"

#include <algorithm>
#include <map>
#include <set>
#include <unordered_map>

namespace calvara::engine {

namespace {

std::string periodText(int period) { return std::to_string(period + 1) + ".º tempo"; }

}  // namespace

Result<Model> buildModel(const EngineProblem& problem) {
  Model m;
  m.days = static_cast<int>(problem.days.size());
  m.dayNames = problem.days;
  const EngineSettings& set = problem.settings;

  // A repeated id keeps its first index, since emplace does not overwrite; the later entry still
  // gets its own place in the model, but lookups lead to the first.
  std::unordered_map<std::string, int> shiftIx, classIx, teacherIx, roomIx, subjectIx, lessonIx;
  for (const auto& s : problem.shifts) {
    MShift ms;
    ms.name = s.name;
    ms.periods = static_cast<int>(s.periods.size());
    // The shifts lie end to end in a teacher's day: shifts of 6 and 5 periods get offsets 0 and 6,
    // and teacherDay ends at 11.
    ms.teacherOffset = m.teacherDay;
    ms.doubleOk.assign(ms.periods, 0);
    for (int p = 0; p + 1 < ms.periods; ++p) {
      // Whether a double may start at p, by the break between p and p + 1. The last period keeps
      // 0, as nothing follows it.
      ms.doubleOk[p] = s.periods[p + 1].start - s.periods[p].end <= set.maxGapConsecutive;
    }
    m.teacherDay += ms.periods;
    shiftIx.emplace(s.id, static_cast<int>(m.shifts.size()));
    m.shifts.push_back(std::move(ms));
  }
  for (const auto& r : problem.rooms) {
    roomIx.emplace(r.id, static_cast<int>(m.rooms.size()));
    m.rooms.push_back({r.name, r.capacity});
  }
  for (size_t i = 0; i < problem.subjects.size(); ++i) subjectIx.emplace(problem.subjects[i].id, i);
  for (const auto& c : problem.classes) {
    auto it = shiftIx.find(c.shift);
    if (it == shiftIx.end())
      return Error{"A turma " + c.name + " pertence a um turno que não existe."};
    classIx.emplace(c.id, static_cast<int>(m.classes.size()));
    m.classes.push_back({c.name, it->second});
  }
  for (const auto& t : problem.teachers) {
    MTeacher mt;
    mt.name = t.name;
    mt.maxPerDay = t.maxPerDay.value_or(set.teacherMaxPerDay);
    mt.maxPerWeek = t.maxPerWeek.value_or(set.teacherMaxPerWeek);
    // One cell per day and teacher period, so teacherDay must already hold the sum over all
    // shifts.
    mt.unavailable.assign(static_cast<size_t>(m.days) * m.teacherDay, 0);
    for (const auto& u : t.unavailable) {
      auto it = shiftIx.find(u.shift);
      // Unavailability outside the week or the shift can block nothing.
      if (it == shiftIx.end() || u.day < 0 || u.day >= m.days || u.period < 0 ||
          u.period >= m.shifts[it->second].periods)
        continue;
      mt.unavailable[u.day * m.teacherDay + m.shifts[it->second].teacherOffset + u.period] = 1;
    }
    teacherIx.emplace(t.id, static_cast<int>(m.teachers.size()));
    m.teachers.push_back(std::move(mt));
  }

  // Must come before the lessons, whose daily maximum divides by the number of days.
  if (m.days == 0 && !problem.lessons.empty())
    return Error{"Não há dias lectivos: o horário não pode ser feito."};

  for (const auto& l : problem.lessons) {
    // Such a lesson gets no index, so fixed entries that name it are counted as ignored below.
    if (l.hours <= 0) continue;
    auto c = classIx.find(l.classId);
    if (c == classIx.end()) return Error{"Há uma aula de uma turma que não existe no problema."};
    auto s = subjectIx.find(l.subjectId);
    const std::string& className = m.classes[c->second].name;
    if (s == subjectIx.end())
      return Error{"Há uma aula da turma " + className + " de uma disciplina que não existe."};
    const EngineSubject& sub = problem.subjects[s->second];
    MLesson ml;
    ml.id = l.id;
    ml.subjectName = sub.name;
    ml.cls = c->second;
    ml.hours = l.hours;
    if (!l.teacherId.empty()) {
      auto t = teacherIx.find(l.teacherId);
      if (t == teacherIx.end())
        return Error{"O professor de " + sub.name + " na turma " + className + " não existe."};
      ml.teacher = t->second;
    }
    const MShift& shift = m.shifts[m.classes[ml.cls].shift];
    if (shift.periods == 0)
      return Error{"O turno " + shift.name + " da turma " + className +
                   " não tem tempos: verifique a hora de início e a duração."};
    if (sub.room) {
      auto r = roomIx.find(*sub.room);
      if (r == roomIx.end())
        return Error{"A sala especial da disciplina " + sub.name + " não existe."};
      ml.room = r->second;
      // Without a number of room hours of its own, the lesson wants the room for all its hours.
      ml.roomPeriods = l.roomHours ? std::clamp(*l.roomHours, 0, l.hours) : l.hours;
    }
    int base = sub.maxPerDay.value_or(set.maxPerDayDefault);
    // The daily maximum is raised until the hours fit in the week: 7 hours over 5 days need 2 a
    // day, even where the subject allows 1.
    ml.dayMax = std::max(base, (l.hours + m.days - 1) / m.days);
    ml.isDouble = sub.isDouble;
    ml.pref = sub.pref == "early" ? Pref::kEarly : sub.pref == "late" ? Pref::kLate : Pref::kNone;
    lessonIx.emplace(l.id, static_cast<int>(m.lessons.size()));
    m.lessons.push_back(std::move(ml));
  }

  // Fixed entries, grouped per lesson; repeats collapse, unknown lessons are ignored.
  std::map<int, std::set<std::pair<int, int>>> pinned;
  int ignored = 0;
  for (const auto& f : problem.fixed) {
    auto it = lessonIx.find(f.lesson);
    if (it == lessonIx.end()) {
      ++ignored;
      continue;
    }
    int li = it->second;
    int periods = m.periodsOf(m.lessons[li].cls);
    if (f.day < 0 || f.day >= m.days || f.period < 0 || f.period >= periods) {
      std::string where = (f.day >= 0 && f.day < m.days) ? m.dayNames[f.day] : "dia inexistente";
      return Error{m.label(li) + ": tempo fixo fora do turno (" + where + ", " +
                   periodText(f.period) + ")."};
    }
    pinned[li].insert({f.day, f.period});
  }
  if (ignored > 0)
    m.warnings.push_back({"warning", std::to_string(ignored) +
                                         " tempo(s) fixo(s) de aulas que não existem ou não "
                                         "têm tempos semanais foram ignorados."});

  for (int li = 0; li < static_cast<int>(m.lessons.size()); ++li) {
    MLesson& l = m.lessons[li];
    const MShift& shift = m.shifts[m.classes[l.cls].shift];
    // A fixedSlot of -1 means the block is free to move; otherwise it is the class slot, day times
    // periods of the shift plus period.
    auto addBlock = [&](int length, int fixedSlot) {
      MBlock b;
      b.lesson = li;
      b.length = length;
      b.fixedSlot = fixedSlot;
      l.blocks.push_back(static_cast<int>(m.blocks.size()));
      m.blocks.push_back(std::move(b));
    };
    int fixedPeriods = 0;
    auto pit = pinned.find(li);
    if (pit != pinned.end()) {
      fixedPeriods = static_cast<int>(pit->second.size());
      if (fixedPeriods > l.hours)
        return Error{m.label(li) + ": tem " + std::to_string(fixedPeriods) +
                     " tempos fixos, mas só " + std::to_string(l.hours) + " tempos semanais."};
      std::set<std::pair<int, int>> left = pit->second;
      // The set is sorted by day and period, so pairs form from the earliest period on: a double
      // lesson fixed at periods 0, 1 and 2 of a day gives a double at 0 and a single at 2. Two
      // fixed neighbours with too long a break between them stay singles.
      while (!left.empty()) {
        auto [d, p] = *left.begin();
        left.erase(left.begin());
        if (l.isDouble && left.count({d, p + 1}) && shift.doubleOk[p]) {
          left.erase({d, p + 1});
          addBlock(2, d * shift.periods + p);
        } else {
          addBlock(1, d * shift.periods + p);
        }
      }
    }
    int rest = l.hours - fixedPeriods;
    // The hours not fixed: 5 of them make two doubles and a single.
    if (l.isDouble) {
      for (int k = 0; k < rest / 2; ++k) addBlock(2, -1);
      if (rest % 2) addBlock(1, -1);
    } else {
      for (int k = 0; k < rest; ++k) addBlock(1, -1);
    }
    // Blocks held in the special room: doubles first, then singles, never beyond roomPeriods.
    if (l.room >= 0) {
      // Blocks of 2, 2 and 1 with 3 room periods: the first double leaves 1, the second no longer
      // fits, the single takes the last. With blocks of 2 and 2 alone, 1 remains and the warning
      // says 2 of 3.
      int need = l.roomPeriods;
      for (int len : {2, 1}) {
        for (int b : l.blocks) {
          if (m.blocks[b].length == len && len <= need) {
            m.blocks[b].wantsRoom = true;
            need -= len;
          }
        }
      }
      if (need > 0)
        m.warnings.push_back({"warning", m.label(li) + ": com tempos duplos, só " +
                                             std::to_string(l.roomPeriods - need) + " dos " +
                                             std::to_string(l.roomPeriods) +
                                             " tempos podem ser dados na sala especial."});
    }
    if (l.teacher >= 0) {
      for (int b : l.blocks) m.teachers[l.teacher].blocks.push_back(b);
    }
  }

  // Weekly maximum: the blocks beyond it are left out, singles first, from the last lessons.
  for (MTeacher& t : m.teachers) {
    // With 23 periods against a maximum of 20 and one free single, the single goes first, then a
    // double, which brings the excess to 0. Fixed blocks are never cut, so an excess made of them
    // remains.
    int load = 0;
    for (int b : t.blocks) load += m.blocks[b].length;
    int excess = load - t.maxPerWeek;
    for (int len : {1, 2}) {
      for (auto it = t.blocks.rbegin(); it != t.blocks.rend() && excess > 0; ++it) {
        MBlock& b = m.blocks[*it];
        if (b.fixedSlot < 0 && !b.weeklyCut && b.length == len) {
          b.weeklyCut = true;
          excess -= len;
        }
      }
    }
  }

  // Lists the slots where each block may start, by day and then period. Blocks cut by the weekly
  // maximum get their starts too, so a reader must look at weeklyCut as well.
  for (MBlock& b : m.blocks) {
    const MLesson& l = m.lessons[b.lesson];
    const MShift& shift = m.shifts[m.classes[l.cls].shift];
    if (b.fixedSlot >= 0) {
      // A fixed block has its own slot as the only start, whatever the teacher's unavailability
      // says.
      b.starts = {b.fixedSlot};
      continue;
    }
    // A block longer than the lesson or its teacher may have in one day keeps an empty list of
    // starts.
    if (b.length > l.dayMax) continue;
    if (l.teacher >= 0 && b.length > m.teachers[l.teacher].maxPerDay) continue;
    for (int d = 0; d < m.days; ++d) {
      for (int p = 0; p + b.length <= shift.periods; ++p) {
        if (b.length == 2 && !shift.doubleOk[p]) continue;
        bool free = true;
        if (l.teacher >= 0) {
          // Every period the block covers must be free for the teacher, looked up at the shift's
          // offset in the teacher's day; the start itself is stored as a class slot.
          for (int q = p; q < p + b.length; ++q)
            if (m.teachers[l.teacher].unavailable[d * m.teacherDay + shift.teacherOffset + q])
              free = false;
        }
        if (free) b.starts.push_back(d * shift.periods + p);
      }
    }
  }
  return m;
}

}  // namespace calvara::engine
