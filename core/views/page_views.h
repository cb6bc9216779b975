// What the data-entry pages show beside the fields they edit, ready to display: the times of each
// shift, the special rooms' users, the questions asked before a deletion and the grade choices.
// Pure functions of the document.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/document.h"
#include "core/util/result.h"

namespace calvara {

struct ShiftRowView {
  Id id;
  // "07:00 – 12:15"; none when the shift has no valid periods.
  std::optional<std::string> times;
  // One per period, "1.º tempo: 07:00 – 07:45" (the badge's tooltip).
  std::vector<std::string> timeLines;
  // One per period, "1.º tempo — 07:00 às 07:45", the one before the big break ending in
  // "  · intervalo de 25 min" (the list under the table).
  std::vector<std::string> periodLines;
  // A shift used by a class, or the only shift, cannot be deleted.
  bool canDelete = false;
  std::string deleteTooltip;  // "Há turmas neste turno" or "Apagar turno"
};

std::vector<ShiftRowView> shiftRows(const SchoolDocument& doc);

// The codes of the subjects taught in the room, joined by ", ", or "—".
std::string roomUsedBy(const SchoolDocument& doc, std::string_view roomId);

// "Apagar a disciplina "NAME"?", with a second line counting its lessons when it has any.
Result<std::string> subjectDeleteQuestion(const SchoolDocument& doc, std::string_view subjectId);
Result<std::string> roomDeleteQuestion(const SchoolDocument& doc, std::string_view roomId);

struct GradeChoice {
  int grade = 0;
  std::string label;  // "7.ª classe"
};
// Grades 1 to 12.
std::vector<GradeChoice> gradeChoices();

}  // namespace calvara
