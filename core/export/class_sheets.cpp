// Timetables of one class and of one teacher.
#include <algorithm>

#include "core/export/builders.h"

namespace calvara {

// Builds a single grid, with the periods of the class's shift as rows and the context's days as
// columns. Without a known shift there are no rows to draw, so there is no sheet.
std::optional<ExportSheet> classSheet(const SheetContext& context, const SchoolClass& cls) {
  const int shift = context.index.shiftPosition(cls.shiftId);
  if (shift < 0) return std::nullopt;
  const Shift& s = context.doc.shifts[shift];
  const std::vector<PeriodRow>& rows = context.rowsOf(shift);

  std::vector<GridItem> items;
  for (const PlacedLesson* p : context.index.ofClass(cls.id)) {
    // The day becomes a column, the period a row, and the length the number of rows the block
    // takes. The subject is the first line; the teacher and room follow only when they have a
    // text, so a cell has one to three lines.
    GridItem item{context.column(p->placement->day),
                  p->placement->period,
                  p->placement->length,
                  {subjectName(p->subject)},
                  cellColor(context, p->subject)};
    if (auto teacher = teacherLabel(p->teacher, context.options.teacherLabel)) {
      item.lines.push_back(*teacher);
    }
    if (auto room = placementRoom(context.index, *p)) item.lines.push_back(*room);
    items.push_back(std::move(item));
  }

  ExportSheet sheet;
  sheet.kind = SheetKind::kGrid;
  sheet.name = sheetName(cls.name);
  sheet.title = "Horário da turma " + cls.name;
  const Teacher* director = cls.directorId ? context.index.teacher(*cls.directorId) : nullptr;
  // Empty parts are dropped together with their separator: a class with a room but no director
  // reads "Manhã · Sala: 12".
  sheet.subtitle = joinNonEmpty({s.name, cls.room.empty() ? "" : "Sala: " + cls.room,
                                 director ? "Director(a) de turma: " + director->name : ""},
                                " · ");
  sheet.paper = paperFor(context.options, Paper::kA4);
  sheet.orientation = orientationFor(context.options, Orientation::kLandscape);
  // The grid has no heading, since the class has just one shift and the subtitle already names it.
  sheet.grids.push_back({"", context.dayNames, rows,
                         fillGrid(static_cast<int>(rows.size()),
                                  static_cast<int>(context.days.size()), std::move(items))});
  // The predicate limits the note to lessons of this class.
  if (auto note = unplacedNote(context, [&](const Lesson& l) { return l.classId == cls.id; })) {
    sheet.notes.push_back(*note);
  }
  return sheet;
}

// Draws one grid for each shift the teacher has lessons in, because the shifts have their own
// periods and cannot share rows.
ExportSheet teacherSheet(const SheetContext& context, const Teacher& teacher) {
  const auto placed = context.index.ofTeacher(teacher.id);
  int total = 0;
  // The total counts periods, not blocks: blocks of 2, 2 and 1 make 5 tempos.
  for (const PlacedLesson* p : placed) total += p->placement->length;

  ExportSheet sheet;
  sheet.kind = SheetKind::kGrid;
  for (size_t shift = 0; shift < context.doc.shifts.size(); ++shift) {
    std::vector<GridItem> items;
    for (const PlacedLesson* p : placed) {
      if (p->shift != static_cast<int>(shift)) continue;
      // The class comes first here, where classSheet puts the subject. A placement without a class
      // keeps an empty first line, so the subject stays on the second.
      GridItem item{context.column(p->placement->day),
                    p->placement->period,
                    p->placement->length,
                    {p->cls ? p->cls->name : std::string(), subjectName(p->subject)},
                    cellColor(context, p->subject)};
      if (auto room = placementRoom(context.index, *p)) item.lines.push_back(*room);
      items.push_back(std::move(item));
    }
    // Skipping empty shifts also lets the end of the function tell from the grids whether the
    // teacher has any lessons.
    if (items.empty()) continue;
    const std::vector<PeriodRow>& rows = context.rowsOf(static_cast<int>(shift));
    sheet.grids.push_back({context.doc.shifts[shift].name, context.dayNames, rows,
                           fillGrid(static_cast<int>(rows.size()),
                                    static_cast<int>(context.days.size()), std::move(items))});
  }

  std::string directed;
  for (const SchoolClass& cls : context.doc.classes) {
    // An unset director compares as different from every id, so classes without one are skipped
    // too.
    if (cls.directorId != teacher.id) continue;
    if (!directed.empty()) directed += ", ";
    directed += cls.name;
  }
  sheet.name = sheetName(teacher.code.empty() ? teacher.name : teacher.code + " " + teacher.name);
  sheet.title = "Horário do(a) professor(a) " + teacher.name;
  sheet.subtitle = joinNonEmpty({teacher.code.empty() ? "" : "Código: " + teacher.code,
                                 std::to_string(total) + " tempos por semana",
                                 directed.empty() ? "" : "Director(a) de turma: " + directed},
                                " · ");
  sheet.paper = paperFor(context.options, Paper::kA4);
  sheet.orientation = orientationFor(context.options, Orientation::kLandscape);
  // The two notes exclude each other: with no grid, only the first is given, and unplaced lessons
  // are reported only beside a grid.
  if (sheet.grids.empty()) {
    sheet.notes.push_back("Este professor não tem aulas no horário.");
  } else if (auto note = unplacedNote(context,
                                      [&](const Lesson& l) { return l.teacherId == teacher.id; })) {
    sheet.notes.push_back(*note);
  }
  return sheet;
}

}  // namespace calvara
