#include "engine/validate.h"

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

namespace calvara::engine {

std::vector<Violation> validateResult(const EngineProblem& pr, const EngineResult& res) {
  std::vector<Violation> out;
  std::map<std::string, const EngineLesson*> lessons;
  std::map<std::string, const EngineClass*> classes;
  std::map<std::string, const EngineShift*> shifts;
  std::map<std::string, const EngineSubject*> subjects;
  std::map<std::string, const EngineTeacher*> teachers;
  std::map<std::string, const EngineRoom*> rooms;
  for (const auto& x : pr.lessons) lessons[x.id] = &x;
  for (const auto& x : pr.classes) classes[x.id] = &x;
  for (const auto& x : pr.shifts) shifts[x.id] = &x;
  for (const auto& x : pr.subjects) subjects[x.id] = &x;
  for (const auto& x : pr.teachers) teachers[x.id] = &x;
  for (const auto& x : pr.rooms) rooms[x.id] = &x;
  const int nDays = static_cast<int>(pr.days.size());
  const int divisor = std::max(1, nDays);

  std::map<std::tuple<std::string, int, int>, int> classCell, fixedCell;
  std::map<std::tuple<std::string, int, std::string, int>, int> teacherCell;
  std::map<std::tuple<std::string, int, std::string, int>, int> roomCount;
  std::map<std::pair<std::string, int>, int> lessonDay, teacherDay;
  std::map<std::string, int> lessonTotal, lessonRoom, teacherWeek;
  auto bad = [&](int i, std::string msg) { out.push_back({i, std::move(msg)}); };

  for (int i = 0; i < static_cast<int>(res.placements.size()); ++i) {
    const EnginePlacement& p = res.placements[i];
    auto li = lessons.find(p.lesson);
    if (li == lessons.end()) {
      bad(i, "aula desconhecida");
      continue;
    }
    const EngineLesson& l = *li->second;
    auto ci = classes.find(l.classId);
    if (ci == classes.end() || !shifts.count(ci->second->shift)) {
      bad(i, "turma ou turno desconhecido");
      continue;
    }
    const EngineShift& sh = *shifts[ci->second->shift];
    const EngineSubject* sub = subjects.count(l.subjectId) ? subjects[l.subjectId] : nullptr;
    const int np = static_cast<int>(sh.periods.size());
    if (p.day < 0 || p.day >= nDays) bad(i, "dia fora da semana");
    if (p.length < 1 || p.length > 2 || p.period < 0 || p.period + p.length > np) {
      bad(i, "tempo fora do turno");
      continue;
    }
    if (p.length == 2 && (!sub || !sub->isDouble)) bad(i, "bloco duplo de disciplina simples");
    if (p.length == 2 &&
        sh.periods[p.period + 1].start - sh.periods[p.period].end > pr.settings.maxGapConsecutive)
      bad(i, "tempo duplo atravessa um intervalo");
    bool hasRoom = sub && sub->room.has_value();
    bool room = hasRoom && p.room.value_or(true);
    if (p.room.value_or(false) && !hasRoom) bad(i, "sala especial sem sala");
    const EngineTeacher* t = nullptr;
    if (!l.teacherId.empty()) {
      auto ti = teachers.find(l.teacherId);
      if (ti != teachers.end()) t = ti->second;
    }
    for (int q = p.period; q < p.period + p.length; ++q) {
      if (classCell[{l.classId, p.day, q}]++) bad(i, "turma em dois sítios");
      if (t) {
        if (teacherCell[{t->id, p.day, sh.id, q}]++) bad(i, "professor em dois sítios");
        for (const auto& u : t->unavailable)
          if (u.day == p.day && u.shift == sh.id && u.period == q) bad(i, "professor indisponível");
      }
      if (room) {
        int n = ++roomCount[{*sub->room, p.day, sh.id, q}];
        auto ri = rooms.find(*sub->room);
        if (ri == rooms.end() || n > ri->second->capacity) bad(i, "sala especial cheia");
      }
      if (p.fixed) fixedCell[{p.lesson, p.day, q}] = 1;
    }
    int dayMax = std::max(sub && sub->maxPerDay ? *sub->maxPerDay : pr.settings.maxPerDayDefault,
                          (l.hours + divisor - 1) / divisor);
    if ((lessonDay[{l.id, p.day}] += p.length) > dayMax) bad(i, "máximo diário da disciplina");
    if (t) {
      int tMax = t->maxPerDay.value_or(pr.settings.teacherMaxPerDay);
      if ((teacherDay[{t->id, p.day}] += p.length) > tMax) bad(i, "máximo diário do professor");
      int wMax = t->maxPerWeek.value_or(pr.settings.teacherMaxPerWeek);
      if ((teacherWeek[t->id] += p.length) > wMax) bad(i, "máximo semanal do professor");
    }
    if ((lessonTotal[l.id] += p.length) > l.hours) bad(i, "mais tempos do que os semanais");
    if (room) {
      int need = hasRoom ? (l.roomHours ? std::clamp(*l.roomHours, 0, l.hours) : l.hours) : 0;
      if ((lessonRoom[l.id] += p.length) > need) bad(i, "mais tempos na sala especial");
    }
  }
  for (const auto& f : pr.fixed) {
    if (!lessons.count(f.lesson)) continue;
    if (!fixedCell.count({f.lesson, f.day, f.period})) bad(-1, "tempo fixo não respeitado");
  }
  return out;
}

}  // namespace calvara::engine
