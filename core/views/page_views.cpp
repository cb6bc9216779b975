/*
 * Words what the data-entry pages show about shifts, special rooms, deletions and grades, reading
 * the document without changing it. The two question functions look the record up first and return
 * an error when its id is unknown, so a question always names an existing record. They only ask;
 * the deletion itself happens elsewhere.
 */
#include "core/views/page_views.h"

#include <algorithm>

#include "core/model/class_groups.h"
#include "core/model/period_times.h"

namespace calvara {

namespace {

std::string periodNumber(size_t index) { return std::to_string(index + 1) + ".º tempo"; }

}  // namespace

std::vector<ShiftRowView> shiftRows(const SchoolDocument& doc) {
  std::vector<ShiftRowView> rows;
  for (const Shift& shift : doc.shifts) {
    ShiftRowView row;
    row.id = shift.id;
    const std::vector<PeriodTime> times = periodTimes(shift);
    // A shift without periods leaves `times` unset and both line lists empty, but still gets its
    // row.
    if (!times.empty()) {
      row.times = formatTime(times.front().start) + " – " + formatTime(times.back().end);
    }
    for (size_t i = 0; i < times.size(); ++i) {
      const std::string start = formatTime(times[i].start);
      const std::string end = formatTime(times[i].end);
      row.timeLines.push_back(periodNumber(i) + ": " + start + " – " + end);
      std::string line = periodNumber(i) + " — " + start + " às " + end;
      // bigBreakAfter counts periods from 1, so 3 marks the line with i = 2. Testing for more than
      // 0 first keeps a negative value from turning into a huge size_t.
      if (shift.bigBreakAfter > 0 && static_cast<size_t>(shift.bigBreakAfter) == i + 1) {
        line += "  · intervalo de " + std::to_string(shift.bigBreakDuration) + " min";
      }
      row.periodLines.push_back(std::move(line));
    }
    const bool used = std::any_of(doc.classes.begin(), doc.classes.end(),
                                  [&](const SchoolClass& c) { return c.shiftId == shift.id; });
    // Two conditions must hold: no class refers to the shift, and another shift would remain after
    // it is gone.
    row.canDelete = !used && doc.shifts.size() > 1;
    row.deleteTooltip = used ? "Há turmas neste turno" : "Apagar turno";
    rows.push_back(std::move(row));
  }
  return rows;
}

std::string roomUsedBy(const SchoolDocument& doc, std::string_view roomId) {
  std::string codes;
  for (const Subject& s : doc.subjects) {
    // Subjects that name no room are passed over; the rest are listed in document order.
    if (!s.roomId || *s.roomId != roomId) continue;
    if (!codes.empty()) codes += ", ";
    codes += s.code;
  }
  return codes.empty() ? "—" : codes;
}

Result<std::string> subjectDeleteQuestion(const SchoolDocument& doc, std::string_view subjectId) {
  const Subject* subject = findSubject(doc, subjectId);
  if (!subject) return Error{"Disciplina não encontrada."};
  // The count tells the user how many lessons go with the subject; at 0 the second line is left
  // out.
  const auto lessons = std::count_if(doc.lessons.begin(), doc.lessons.end(),
                                     [&](const Lesson& l) { return l.subjectId == subjectId; });
  std::string question = "Apagar a disciplina \"" + subject->name + "\"?";
  if (lessons > 0) {
    question +=
        "\nSerão também apagadas " + std::to_string(lessons) + " atribuição(ões) desta disciplina.";
  }
  return question;
}

Result<std::string> roomDeleteQuestion(const SchoolDocument& doc, std::string_view roomId) {
  const auto room = std::find_if(doc.rooms.begin(), doc.rooms.end(),
                                 [&](const Room& r) { return r.id == roomId; });
  if (room == doc.rooms.end()) return Error{"Sala não encontrada."};
  return "Apagar a sala \"" + room->name +
         "\"? As disciplinas que a usam passam a usar a sala da turma.";
}

std::vector<GradeChoice> gradeChoices() {
  std::vector<GradeChoice> choices;
  for (int grade = 1; grade <= 12; ++grade) {
    choices.push_back({grade, gradeLabel(grade) + " classe"});
  }
  return choices;
}

}  // namespace calvara
