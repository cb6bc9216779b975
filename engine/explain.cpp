#include "engine/explain.h"

namespace calvara::engine {

namespace {

std::string periodsText(int n) { return std::to_string(n) + (n == 1 ? " tempo" : " tempos"); }

std::string blockText(const Model& m, int block) {
  const MBlock& b = m.blocks[block];
  return (b.length == 2 ? "O bloco de 2 tempos de " : "Um tempo de ") + m.label(b.lesson);
}

}  // namespace

std::string explainUnplaced(const State& s, const Bounds& bounds, int block) {
  const Model& m = s.model();
  const MBlock& b = m.blocks[block];
  const MLesson& l = m.lessons[b.lesson];
  const MTeacher* t = l.teacher >= 0 ? &m.teachers[l.teacher] : nullptr;
  const std::string what = blockText(m, block);

  if (b.weeklyCut) {
    return what + " ficou por marcar: " + t->name + " já tem o máximo de " +
           periodsText(t->maxPerWeek) +
           " por semana. Reduza a carga do professor ou aumente o "
           "seu máximo semanal.";
  }
  const LessonBound& lb = bounds.lessons[b.lesson];
  if (lb.maxPlaceable < l.hours) {
    std::string msg = what + " não cabe: a disciplina tem " + periodsText(l.hours) +
                      " por semana, mas com o máximo de " + periodsText(l.dayMax) + " por dia";
    if (t && lb.daysAvailable < m.days)
      msg += " e " + t->name + " disponível só em " + std::to_string(lb.daysAvailable) +
             (lb.daysAvailable == 1 ? " dia" : " dias");
    if (l.isDouble) msg += ", em blocos de 2 tempos,";
    msg += " só cabem " + periodsText(lb.maxPlaceable) + ". ";
    if (l.isDouble && l.dayMax < 2)
      msg += "Aumente o máximo por dia da disciplina para 2 ou deixe de a dar em tempos duplos.";
    else if (t && lb.daysAvailable < m.days)
      msg += "Aumente a disponibilidade de " + t->name + " ou o máximo por dia da disciplina.";
    else
      msg += "Aumente o máximo por dia da disciplina.";
    return msg;
  }
  if (bounds.classExcess[l.cls] > 0) {
    const MClass& c = m.classes[l.cls];
    return what + " não cabe: a turma " + c.name + " tem mais tempos semanais do que os " +
           std::to_string(bounds.classCapacity[l.cls]) + " que cabem no turno " +
           m.shifts[c.shift].name +
           " com o máximo por dia de cada disciplina. Reduza os tempos "
           "do plano de estudos da turma ou aumente os máximos por dia.";
  }
  if (t && bounds.teacherExcess[l.teacher] > 0) {
    int load = 0;
    for (int b2 : t->blocks) load += m.blocks[b2].length;
    std::string msg = what + " não cabe: " + t->name + " tem " + periodsText(load) +
                      " atribuídos, mas só cabem " +
                      std::to_string(bounds.teacherCapacity[l.teacher]) +
                      " nos tempos em que está disponível, com o seu máximo de " +
                      periodsText(t->maxPerDay) + " por dia e o máximo por dia de cada disciplina";
    std::string days;
    for (int d = 0; d < m.days; ++d) {
      bool partly = false;
      for (int q = 0; q < m.teacherDay; ++q)
        partly = partly || t->unavailable[d * m.teacherDay + q];
      if (partly) days += (days.empty() ? "" : ", ") + m.dayNames[d];
    }
    if (!days.empty()) msg += " (está indisponível em parte de: " + days + ")";
    return msg +
           ". Aumente a disponibilidade do professor ou passe uma das turmas a outro "
           "professor.";
  }
  if (b.starts.empty()) {
    if (b.length > l.dayMax)
      return what + " não cabe: o máximo por dia da disciplina é " + periodsText(l.dayMax) + ".";
    if (t && b.length > t->maxPerDay)
      return what + " não cabe: o máximo por dia de " + t->name + " é " +
             periodsText(t->maxPerDay) + ".";
    return what + " não cabe: " + (t ? t->name + " não está disponível" : "não há lugar") +
           " em nenhum tempo do turno da turma" +
           (b.length == 2 ? " com 2 tempos seguidos sem intervalo." : ".");
  }
  // Otherwise: what stands in the way at each possible start.
  int classBusy = 0, teacherBusy = 0, dayFull = 0, teacherDayFull = 0;
  const int periods = m.periodsOf(l.cls);
  for (int st : b.starts) {
    int day = st / periods;
    int ts = s.teacherSlot(b.lesson, st);
    bool c = false, tb = false;
    for (int k = 0; k < b.length; ++k) {
      c = c || s.classAt(l.cls, st + k) >= 0;
      tb = tb || (t && s.teacherAt(l.teacher, ts + k) >= 0);
    }
    if (c)
      ++classBusy;
    else if (tb)
      ++teacherBusy;
    else if (s.lessonDay(b.lesson, day) + b.length > l.dayMax)
      ++dayFull;
    else if (t && s.teacherDayLoad(l.teacher, day) + b.length > t->maxPerDay)
      ++teacherDayFull;
  }
  std::string msg =
      what + " ficou por marcar: nos " + std::to_string(b.starts.size()) + " tempos possíveis";
  std::string parts;
  auto add = [&](int n, const std::string& text) {
    if (n == 0) return;
    parts += (parts.empty() ? " " : ", ") + std::string("em ") + std::to_string(n) + " " + text;
  };
  add(classBusy, "a turma " + m.classes[l.cls].name + " já tem aula");
  if (t) add(teacherBusy, t->name + " já dá aula noutra turma");
  add(dayFull, "já se atinge o máximo de " + periodsText(l.dayMax) + " por dia da disciplina");
  if (t) add(teacherDayFull, t->name + " já atinge o seu máximo diário");
  msg += parts.empty() ? " não foi possível encontrar lugar" : parts;
  msg += ". Alivie a disponibilidade ou a carga destes professores e turmas.";
  return msg;
}

}  // namespace calvara::engine
