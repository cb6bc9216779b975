// Timetables of one room, and the rooms free in each period of a day.
#include "core/export/builders.h"

namespace calvara {
namespace {

// The teacher is shown by code whatever label was chosen, unless labels are off, because a cell
// may list several classes, one line each. A missing teacher or code leaves no stray separator.
std::string occupantLine(const SheetContext& context, const PlacedLesson& p) {
  const TeacherLabel mode = context.options.teacherLabel == TeacherLabel::kNone
                                ? TeacherLabel::kNone
                                : TeacherLabel::kCode;
  return joinNonEmpty(
      {p.cls->name, subjectShort(p.subject), teacherLabel(p.teacher, mode).value_or("")}, " · ");
}

}  // namespace

// Draws a grid for each shift that uses the room and counts the empty cells on the way, which is
// why the subtitle is written after the loops. A block of two periods appears as two cells, since
// each period is asked for on its own.
ExportSheet roomSheet(const SheetContext& context, const RoomEntry& room) {
  ExportSheet sheet;
  sheet.kind = SheetKind::kGrid;
  int free = 0;
  for (size_t shift = 0; shift < context.doc.shifts.size(); ++shift) {
    const Shift& s = context.doc.shifts[shift];
    if (!shiftUsesRoom(context.doc, room, s.id)) continue;
    GridSection section{s.name, context.dayNames, context.rowsOf(static_cast<int>(shift)), {}};
    for (size_t k = 0; k < section.rows.size(); ++k) {
      std::vector<CellSlot>& row = section.cells.emplace_back();
      for (int day : context.days) {
        const auto occupants =
            roomOccupants(context.index, room, day, static_cast<int>(shift), static_cast<int>(k));
        if (occupants.empty()) {
          row.push_back(FreeCell{"Livre"});
          // Only a wholly empty period counts as free. One class in a room for two does not add to
          // the count, and the same day's periods in different shifts are counted separately.
          ++free;
          continue;
        }
        LessonCell cell;
        for (const PlacedLesson* p : occupants) cell.lines.push_back(occupantLine(context, *p));
        // Several occupants may have different subjects, so a shared cell gets no colour.
        if (occupants.size() == 1) cell.color = cellColor(context, occupants[0]->subject);
        // Sharing is not a conflict in itself: with capacity 2, two classes are fine and a third
        // marks the cell.
        cell.conflict = static_cast<int>(occupants.size()) > room.capacity;
        cell.list = true;
        row.push_back(std::move(cell));
      }
    }
    sheet.grids.push_back(std::move(section));
  }
  sheet.name = sheetName(room.name);
  sheet.title = "Horário da sala: " + room.name;
  sheet.subtitle = (room.kind == RoomEntry::Kind::kSpecial
                        ? "Lotação: " + std::to_string(room.capacity) + " turma(s) em simultâneo"
                        : std::string("Sala de aula")) +
                   " · " + std::to_string(free) + " tempo(s) livre(s) por semana";
  sheet.paper = paperFor(context.options, Paper::kA4);
  sheet.orientation = orientationFor(context.options, Orientation::kLandscape);
  if (sheet.grids.empty()) sheet.notes.push_back("Nenhuma turma usa esta sala.");
  return sheet;
}

// Shows a single day, with rooms as columns and periods as rows, in one grid for each shift.
ExportSheet freeRoomsSheet(const SheetContext& context, const std::vector<RoomEntry>& rooms,
                           int day) {
  ExportSheet sheet;
  sheet.kind = SheetKind::kGrid;
  bool wide = false;
  for (size_t shift = 0; shift < context.doc.shifts.size(); ++shift) {
    const Shift& s = context.doc.shifts[shift];
    const bool hasClass = std::any_of(context.doc.classes.begin(), context.doc.classes.end(),
                                      [&](const SchoolClass& cls) { return cls.shiftId == s.id; });
    // This test is needed because shiftRooms returns the special rooms for any shift, so a shift
    // without classes would otherwise get a grid of free rooms.
    if (!hasClass) continue;
    const std::vector<RoomEntry> used = shiftRooms(context.doc, rooms, s.id);
    if (used.empty()) continue;
    GridSection section{s.name, {}, context.rowsOf(static_cast<int>(shift)), {}};
    // The cells below are added in the order of the same list, which keeps them under their
    // headings.
    for (const RoomEntry& room : used) section.columns.push_back(room.name);
    for (size_t k = 0; k < section.rows.size(); ++k) {
      std::vector<CellSlot>& row = section.cells.emplace_back();
      for (const RoomEntry& room : used) {
        const auto occupants =
            roomOccupants(context.index, room, day, static_cast<int>(shift), static_cast<int>(k));
        // With capacity 3, no class gives "Livre" and one class gives "Livre (2)". At 0 the cell
        // lists the classes, and below 0 it is also marked as a conflict.
        const int free = room.capacity - static_cast<int>(occupants.size());
        if (free > 0) {
          row.push_back(FreeCell{occupants.empty() ? std::string("Livre")
                                                   : "Livre (" + std::to_string(free) + ")"});
          continue;
        }
        LessonCell cell;
        for (const PlacedLesson* p : occupants) cell.lines.push_back(p->cls->name);
        cell.conflict = free < 0;
        cell.list = true;
        row.push_back(std::move(cell));
      }
    }
    // One grid with more than 12 rooms is enough to ask for A3 for the whole sheet, as its grids
    // share one paper size.
    wide = wide || section.columns.size() > 12;
    sheet.grids.push_back(std::move(section));
  }
  const std::string dayName = day >= 0 && day < static_cast<int>(context.doc.days.size())
                                  ? context.doc.days[day].name
                                  : "?";
  sheet.name = sheetName("Salas livres " + dayName);
  sheet.title = "Salas livres — " + dayName;
  sheet.subtitle = "Ocupação das salas em cada tempo";
  sheet.paper = paperFor(context.options, wide ? Paper::kA3 : Paper::kA4);
  sheet.orientation = orientationFor(context.options, Orientation::kLandscape);
  // No grid means that no shift has both a class and a room to show, so the note tells the user
  // what to fill in.
  if (sheet.grids.empty()) {
    sheet.notes.push_back(
        "Indique a sala de cada turma (página Turmas) e as salas especiais para obter este mapa.");
  }
  return sheet;
}

}  // namespace calvara
