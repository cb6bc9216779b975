// The rules every sheet builder shares: what one build knows of the document (indexes, active
// days, period rows, weekly periods), the labels of subjects and teachers, the order of classes
// and teachers, sheet names, the note on lessons still to place and the filling of a grid.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/export/sheet.h"
#include "core/export/timetable_index.h"

namespace calvara {

// Period rows of a shift: "{n}.º", "{start}–{end}" and the big-break band under its row.
std::vector<PeriodRow> periodRows(const Shift& shift);

// Everything one build reads more than once, worked out once.
class SheetContext {
 public:
  SheetContext(const SchoolDocument& doc, std::span<const Placement> placements,
               const PrintOptions& options);

  const SchoolDocument& doc;
  const TimetableIndex index;
  const PrintOptions options;
  const std::vector<int> days;              // active day indexes, in day order
  const std::vector<std::string> dayNames;  // their names

  // Period rows of the shift at a position of the document's list.
  const std::vector<PeriodRow>& rowsOf(int shift) const { return periodRows_[shift]; }
  // Column of a document day among the active days; −1 when the day is not active.
  int column(int day) const;
  // Weekly periods and placed periods of the lesson at a position of the document's list.
  int hoursOf(size_t lesson) const { return hours_[lesson]; }
  int placedOf(size_t lesson) const { return placed_[lesson]; }

 private:
  std::vector<std::vector<PeriodRow>> periodRows_;
  std::vector<int> hours_;
  std::vector<int> placed_;
};

// The subject's name, or "?" when it is gone.
std::string subjectName(const Subject* subject);
// The first non-empty of `short` and `code`, else "?".
std::string subjectShort(const Subject* subject);
// How a teacher is named in a cell: nothing without a teacher or in mode kNone; the code (the
// name when it has none) in mode kCode; the name in mode kName.
std::optional<std::string> teacherLabel(const Teacher* teacher, TeacherLabel mode);
// The name of the special room a block is held in; none when it is not held in one.
std::optional<std::string> placementRoom(const TimetableIndex& index, const PlacedLesson& p);
// The subject's colour when colours are printed, else none.
std::optional<std::string> cellColor(const SheetContext& context, const Subject* subject);

// Grade, then name in Portuguese order; stable.
void sortClasses(std::vector<const SchoolClass*>& classes);
// Name in Portuguese order; stable.
void sortTeachers(std::vector<const Teacher*>& teachers);
bool classBefore(const SchoolClass& a, const SchoolClass& b);

// The options' paper when set, else the kind's own.
Paper paperFor(const PrintOptions& options, Paper kindDefault);
// The options' orientation when set, else the kind's own.
Orientation orientationFor(const PrintOptions& options, Orientation kindDefault);

// [ ] : * ? / \ become "-", white-space runs one space, trimmed, at most 31 characters; "Folha"
// when nothing is left.
std::string sheetName(std::string_view text);

// Texts joined with `separator`, leaving out the empty ones.
std::string joinNonEmpty(const std::vector<std::string>& parts, std::string_view separator);

// "Atenção — aulas ainda por colocar no horário: …." over the lessons that pass, in document
// order; none when every one of them is fully placed.
std::optional<std::string> unplacedNote(const SheetContext& context,
                                        const std::function<bool(const Lesson&)>& passes);

// One block to draw in a grid: its column, first period, length, lines and colour.
struct GridItem {
  int column = 0;
  int period = 0;
  int length = 1;
  std::vector<std::string> lines;
  std::optional<std::string> color;
};
// A rows × columns grid of the items: a lesson cell where a block starts, continuation cells
// under it, and a conflict cell with every line where blocks meet.
std::vector<std::vector<CellSlot>> fillGrid(int rows, int columns, std::vector<GridItem> items);

}  // namespace calvara
