// Sheets over the whole school: one subject or curricular area, and the board of classes.
#include <algorithm>
#include <unordered_set>

#include "core/export/builders.h"
#include "core/model/collation.h"
#include "core/model/period_times.h"

namespace calvara {

// Builds two sheets for the whole school from a SheetContext. subjectSheet walks each shift by
// period row and active day, asks the index which lessons cover that slot, and lists the matching
// ones as equal lines in one cell. classBoard sorts its classes and makes one matrix section per
// shift, where boardRow flattens each class's week into a single row of days × periods cells. Both
// leave out sections with nothing to show, so a shift may be absent from the sheet. Paper and
// orientation come from the print options first, then from the defaults given here.
ExportSheet subjectSheet(const SheetContext& context, const std::vector<Id>& subjectIds,
                         const std::string& title) {
  const bool several = subjectIds.size() > 1;
  int total = 0;
  // Lengths are added, not placements, so a double period counts 2 in the subtitle's weekly total.
  for (const PlacedLesson& p : context.index.placed()) {
    if (std::find(subjectIds.begin(), subjectIds.end(), p.lesson->subjectId) != subjectIds.end()) {
      total += p.placement->length;
    }
  }
  // A cell can mix subjects when several are asked for, so only a sheet of exactly one subject
  // gets a colour, shared by all its cells.
  std::optional<std::string> color;
  if (!several && !subjectIds.empty()) {
    color = cellColor(context, context.index.subject(subjectIds.front()));
  }

  ExportSheet sheet;
  sheet.kind = SheetKind::kGrid;
  for (size_t shift = 0; shift < context.doc.shifts.size(); ++shift) {
    GridSection section{context.doc.shifts[shift].name,
                        context.dayNames,
                        context.rowsOf(static_cast<int>(shift)),
                        {}};
    bool occupied = false;
    for (size_t k = 0; k < section.rows.size(); ++k) {
      // The reference stays valid because the row is filled completely before the next
      // emplace_back can move the rows.
      std::vector<CellSlot>& row = section.cells.emplace_back();
      // Each active day pushes exactly one slot, an empty one included; otherwise later cells
      // would slide under the wrong day name.
      for (int day : context.days) {
        const auto covering =
            context.index.covering(day, static_cast<int>(shift), static_cast<int>(k));
        std::vector<const PlacedLesson*> occupants;
        for (const Id& id : subjectIds) {
          for (const PlacedLesson* p : covering) {
            if (p->lesson->subjectId == id) occupants.push_back(p);
          }
        }
        if (occupants.empty()) {
          row.emplace_back();
          continue;
        }
        // Occupants arrive in the order of subjectIds, and the stable sort keeps that order
        // between two lessons of the same class.
        std::stable_sort(occupants.begin(), occupants.end(),
                         [](const PlacedLesson* a, const PlacedLesson* b) {
                           return classBefore(*a->cls, *b->cls);
                         });
        LessonCell cell;
        for (const PlacedLesson* p : occupants) {
          // value() cannot fail here: with a teacher present, mode kCode gives the code or,
          // without one, the name. The print option for teacher labels is not consulted.
          cell.lines.push_back(joinNonEmpty(
              {p->cls->name, several ? subjectShort(p->subject) : "",
               p->teacher ? teacherLabel(p->teacher, TeacherLabel::kCode).value() : ""},
              " · "));
        }
        // The span stays 1 because each period is looked up on its own: a lesson of two periods
        // repeats its line in both rows.
        cell.color = color;
        cell.list = true;
        row.push_back(std::move(cell));
        occupied = true;
      }
    }
    if (occupied) sheet.grids.push_back(std::move(section));
  }
  sheet.name = sheetName(title);
  sheet.title = title;
  sheet.subtitle = std::to_string(total) + " tempos por semana na escola";
  sheet.paper = paperFor(context.options, Paper::kA4);
  sheet.orientation = orientationFor(context.options, Orientation::kLandscape);
  if (sheet.grids.empty()) sheet.notes.push_back("Sem aulas no horário.");
  return sheet;
}

namespace {

// Gives exactly one slot per active day and period, so the cell of the d-th active day and period
// t sits at d × periods + t.
MatrixRow boardRow(const SheetContext& context, const SchoolClass& cls, int periods) {
  MatrixRow row{cls.name, {}};
  const auto placed = context.index.ofClass(cls.id);
  for (int day : context.days) {
    for (int t = 0; t < periods; ++t) {
      std::vector<const PlacedLesson*> covering;
      for (const PlacedLesson* p : placed) {
        if (p->covers(day, t)) covering.push_back(p);
      }
      if (covering.empty()) {
        row.cells.emplace_back();
        continue;
      }
      // Where lessons meet, the cell lists all their subjects without a colour and spans one
      // period, so a clash is marked period by period.
      if (covering.size() > 1) {
        LessonCell cell;
        for (const PlacedLesson* p : covering) cell.lines.push_back(subjectShort(p->subject));
        cell.conflict = true;
        row.cells.push_back(std::move(cell));
        continue;
      }
      const std::optional<std::string> color = cellColor(context, covering[0]->subject);
      const Placement& p = *covering[0]->placement;
      // A lesson is written in full at its first period and continued after it, cut at the end of
      // the day. With 4 periods, a lesson at period 2 of length 3 gets span min(3, 4 - 2) = 2, and
      // t = 3 is its last continuation, as min(5, 4) - 1 = 3.
      if (p.period < t) {
        row.cells.push_back(ContCell{color, t == std::min(p.period + p.length, periods) - 1});
        continue;
      }
      LessonCell cell{{subjectShort(covering[0]->subject)}, color, std::min(p.length, periods - t)};
      const Teacher* teacher = covering[0]->teacher;
      // The board prints the code in mode kName as well; a teacher without a code adds no line.
      if (context.options.teacherLabel != TeacherLabel::kNone && teacher &&
          !teacher->code.empty()) {
        cell.lines.push_back(teacher->code);
      }
      row.cells.push_back(std::move(cell));
    }
  }
  return row;
}

}  // namespace

// The list is taken by value because it is sorted here, which leaves the caller's order alone.
ExportSheet classBoard(const SheetContext& context, std::vector<const SchoolClass*> classes,
                       const std::string& title) {
  sortClasses(classes);
  ExportSheet sheet;
  sheet.kind = SheetKind::kMatrix;
  for (size_t shift = 0; shift < context.doc.shifts.size(); ++shift) {
    const Shift& s = context.doc.shifts[shift];
    MatrixSection section{s.name, context.dayNames, {}, {}, {}};
    const std::vector<PeriodTime> times = periodTimes(s);
    for (int t = 0; t < s.periods; ++t) {
      section.periods.push_back(std::to_string(t + 1));
      // An empty text stands in for a missing time, so that times and periods keep the same
      // length.
      section.times.push_back(t < static_cast<int>(times.size()) ? formatTime(times[t].start)
                                                                 : std::string());
    }
    for (const SchoolClass* cls : classes) {
      if (cls->shiftId == s.id) section.rows.push_back(boardRow(context, *cls, s.periods));
    }
    if (!section.rows.empty()) sheet.matrices.push_back(std::move(section));
  }

  // The views borrow the ids held by the classes, which must outlive this set.
  std::unordered_set<std::string_view> ids;
  for (const SchoolClass* cls : classes) ids.insert(cls->id);
  std::vector<const Subject*> subjects;
  for (const PlacedLesson& p : context.index.placed()) {
    if (!p.subject || !ids.contains(p.lesson->classId)) continue;
    // Subjects are told apart by address, so each is listed once however many lessons it has.
    if (std::find(subjects.begin(), subjects.end(), p.subject) == subjects.end()) {
      subjects.push_back(p.subject);
    }
  }
  std::stable_sort(subjects.begin(), subjects.end(), [](const Subject* a, const Subject* b) {
    return compareText(subjectShort(a), subjectShort(b)) < 0;
  });
  // Two entries read "Legenda: MAT = Matemática; POR = Português."; without placed lessons there
  // is no note.
  std::string legend;
  for (const Subject* subject : subjects) {
    if (!legend.empty()) legend += "; ";
    legend += subjectShort(subject) + " = " + subject->name;
  }
  if (!legend.empty()) sheet.notes.push_back("Legenda: " + legend + ".");

  sheet.name = sheetName(title);
  sheet.title = title;
  sheet.subtitle = std::to_string(classes.size()) + " turma(s)";
  sheet.paper = paperFor(context.options, Paper::kA3);
  sheet.orientation = orientationFor(context.options, Orientation::kLandscape);
  return sheet;
}

}  // namespace calvara
