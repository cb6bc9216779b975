/*
 * Compares a timetable's placements with those of the reference it was adjusted from and words the
 * differences. timetableMoves gives the old and new cells of each lesson; changesView lists them
 * with a summary, and movedCells turns them into a lookup by lesson, day and period. Both skip
 * lessons with no old cells and word the times through timesText.
 */
#include "core/views/moves_views.h"

#include "core/export/sheet_rules.h"
#include "core/export/timetable_index.h"
#include "core/timetable/moves.h"
#include "core/util/local_time.h"

namespace calvara {

namespace {

using json = nlohmann::json;

// The view sends the full list together with this number; with 11 items the button offers the
// other 3.
inline constexpr std::size_t kShownChanges = 8;

// "Segunda 2.º e 3.º; Terça 1.º" from sorted (day, period) cells; "por colocar" when none.
std::string timesText(const SchoolDocument& doc, const std::vector<std::pair<int, int>>& cells) {
  if (cells.empty()) return "por colocar";
  std::string out;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    // The neighbours on either side decide the separators, so the cells must be sorted by day.
    // Periods 0, 1 and 2 of one day read "1.º, 2.º e 3.º", and a new day starts after "; ".
    const auto [day, period] = cells[i];
    const bool sameDay = i > 0 && cells[i - 1].first == day;
    const bool lastOfDay = i + 1 == cells.size() || cells[i + 1].first != day;
    if (!sameDay) {
      if (i > 0) out += "; ";
      // A placement may name a day the document does not have; it shows as "?" instead of indexing
      // outside the list.
      out += day >= 0 && day < static_cast<int>(doc.days.size()) ? doc.days[day].name : "?";
      out += " ";
    } else {
      out += lastOfDay ? " e " : ", ";
    }
    out += std::to_string(period + 1) + ".º";
  }
  return out;
}

// "8.ª A — Matemática (Armando Tembe)"; a lesson since taken out of the data says so.
std::string lessonText(const TimetableIndex& index, const std::string& lessonId) {
  const Lesson* lesson = index.lesson(lessonId);
  if (!lesson) return "Aula retirada dos dados";
  const SchoolClass* cls = index.cls(lesson->classId);
  const Teacher* teacher = lesson->teacherId ? index.teacher(*lesson->teacherId) : nullptr;
  std::string text =
      (cls ? cls->name : std::string("?")) + " — " + subjectName(index.subject(lesson->subjectId));
  if (teacher) text += " (" + teacher->name + ")";
  return text;
}

}  // namespace

json changesView(const SchoolDocument& doc, const Timetable& tt) {
  if (!tt.reference) return nullptr;
  const TimetableReference& reference = *tt.reference;
  const std::vector<LessonMoves> moves =
      timetableMoves(reference.placements.get(), tt.placements.get());
  const TimetableIndex index(doc, tt.placements.get());
  json items = json::array();
  for (const LessonMoves& m : moves) {
    // A lesson given more periods only gained some: nothing of the reference moved.
    if (m.from.empty()) continue;
    items.push_back({{"lesson", lessonText(index, m.lessonId)},
                     {"from", timesText(doc, m.from)},
                     {"to", timesText(doc, m.to)}});
  }
  const std::size_t further = items.size() > kShownChanges ? items.size() - kShownChanges : 0;
  return {
      {"summary", movesSummary(movedPeriods(moves), reference.leastMoves, reference.movesProven)},
      {"title", "Mudanças desde o horário de " + localDateTime(reference.generatedAt)},
      {"items", std::move(items)},
      {"shown", kShownChanges},
      {"showMore", further ? json("Mostrar as outras " + std::to_string(further)) : json(nullptr)},
      {"showLess", "Mostrar menos"}};
}

MovedCells movedCells(const SchoolDocument& doc, std::span<const Placement> placements) {
  MovedCells out;
  if (!doc.timetable || !doc.timetable->reference) return out;
  for (const LessonMoves& m :
       timetableMoves(doc.timetable->reference->placements.get(), placements)) {
    if (m.from.empty()) continue;
    const std::string text = "Antes: " + timesText(doc, m.from);
    // A lesson with no new cells adds no mark here, though changesView still lists it as "por
    // colocar".
    for (const auto& [day, period] : m.to) out.emplace(std::tuple(m.lessonId, day, period), text);
  }
  return out;
}

}  // namespace calvara
