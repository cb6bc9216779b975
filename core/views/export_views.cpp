#include "core/views/export_views.h"

#include <algorithm>

#include "core/export/rooms.h"
#include "core/export/sheet_rules.h"
#include "core/export/substitutes.h"

namespace calvara {
namespace {

using json = nlohmann::json;

json toJson(const RoomEntry& room) {
  return {{"kind", room.kind == RoomEntry::Kind::kSpecial ? "special" : "class"},
          {"id", room.id},
          {"name", room.name},
          {"capacity", room.capacity}};
}

json nullable(const Id* id) { return id ? json(*id) : json(nullptr); }

json occupantJson(const PlacedLesson& p) {
  return {{"lessonId", p.lesson->id},
          {"placementIndex", p.index},
          {"classId", p.cls->id},
          {"className", p.cls->name},
          {"subjectId", p.lesson->subjectId},
          {"subjectName", subjectName(p.subject)},
          {"subjectShort", subjectShort(p.subject)},
          {"subjectColor", p.subject ? json(p.subject->color) : json(nullptr)},
          {"teacherId", nullable(p.teacher ? &p.teacher->id : nullptr)},
          {"teacherName", p.teacher ? json(p.teacher->name) : json(nullptr)},
          {"teacherCode", p.teacher ? json(p.teacher->code) : json(nullptr)},
          {"special", p.special}};
}

json rowsJson(const std::vector<PeriodRow>& rows) {
  json out = json::array();
  for (const PeriodRow& r : rows) {
    out.push_back({{"label", r.label},
                   {"time", r.time},
                   {"breakAfter", r.breakAfter ? json(*r.breakAfter) : json(nullptr)}});
  }
  return out;
}

json slotJson(const std::vector<const PlacedLesson*>& occupants, int capacity) {
  json list = json::array();
  for (const PlacedLesson* p : occupants) list.push_back(occupantJson(*p));
  return {{"occupants", std::move(list)}, {"free", capacity - static_cast<int>(occupants.size())}};
}

}  // namespace

json roomListJson(const SchoolDocument& doc) {
  json out = json::array();
  for (const RoomEntry& room : roomList(doc)) out.push_back(toJson(room));
  return out;
}

Result<json> roomOccupancyJson(const SchoolDocument& doc, std::span<const Placement> placements,
                               std::string_view roomId) {
  const std::vector<RoomEntry> rooms = roomList(doc);
  const auto room =
      std::find_if(rooms.begin(), rooms.end(), [&](const RoomEntry& r) { return r.id == roomId; });
  if (room == rooms.end()) return Error{"Essa sala já não existe."};
  const SheetContext context(doc, placements, PrintOptions{});
  json sections = json::array();
  for (size_t shift = 0; shift < doc.shifts.size(); ++shift) {
    if (!shiftUsesRoom(doc, *room, doc.shifts[shift].id)) continue;
    const std::vector<PeriodRow>& rows = context.rowsOf(static_cast<int>(shift));
    json cells = json::array();
    int freeCount = 0;
    for (size_t k = 0; k < rows.size(); ++k) {
      json row = json::array();
      for (int day : context.days) {
        const auto occupants =
            roomOccupants(context.index, *room, day, static_cast<int>(shift), static_cast<int>(k));
        if (occupants.empty()) ++freeCount;
        row.push_back(slotJson(occupants, room->capacity));
      }
      cells.push_back(std::move(row));
    }
    sections.push_back({{"shiftId", doc.shifts[shift].id},
                        {"title", doc.shifts[shift].name},
                        {"freeCount", freeCount},
                        {"rows", rowsJson(rows)},
                        {"cells", std::move(cells)}});
  }
  return json{{"room", toJson(*room)}, {"sections", std::move(sections)}};
}

Result<json> freeRoomsJson(const SchoolDocument& doc, std::span<const Placement> placements,
                           int day, std::string_view shiftId) {
  const SheetContext context(doc, placements, PrintOptions{});
  const int shift = context.index.shiftPosition(shiftId);
  if (shift < 0) return Error{"Esse turno já não existe."};
  const std::vector<RoomEntry> rooms = shiftRooms(doc, roomList(doc), shiftId);
  const std::vector<PeriodRow>& rows = context.rowsOf(shift);
  json roomsJson = json::array();
  for (const RoomEntry& room : rooms) roomsJson.push_back(toJson(room));
  json cells = json::array();
  for (size_t k = 0; k < rows.size(); ++k) {
    json row = json::array();
    for (const RoomEntry& room : rooms) {
      row.push_back(slotJson(roomOccupants(context.index, room, day, shift, static_cast<int>(k)),
                             room.capacity));
    }
    cells.push_back(std::move(row));
  }
  return json{
      {"rooms", std::move(roomsJson)}, {"rows", rowsJson(rows)}, {"cells", std::move(cells)}};
}

json substitutionJson(const SchoolDocument& doc, std::span<const Placement> placements,
                      std::string_view teacherId, int day) {
  const SheetContext context(doc, placements, PrintOptions{});
  json out = json::array();
  for (const SubstitutionItem& item : substitutionItems(context.index, teacherId, day)) {
    const std::vector<PeriodRow>& rows = context.rowsOf(item.shift);
    json candidates = json::array();
    for (const SubstituteCandidate& c : item.candidates) {
      candidates.push_back({{"teacherId", c.teacher->id},
                            {"name", c.teacher->name},
                            {"code", c.teacher->code},
                            {"lessonsToday", c.lessonsToday},
                            {"presentInShift", c.presentInShift},
                            {"adjacent", c.adjacent},
                            {"atDailyLimit", c.atDailyLimit},
                            {"rank", c.rank}});
    }
    const bool known = item.period < static_cast<int>(rows.size());
    out.push_back({{"shiftId", doc.shifts[item.shift].id},
                   {"shiftName", doc.shifts[item.shift].name},
                   {"period", item.period},
                   {"label", std::to_string(item.period + 1) + ".º"},
                   {"time", known ? rows[item.period].time : std::string()},
                   {"classId", item.lesson->cls->id},
                   {"className", item.lesson->cls->name},
                   {"subjectName", subjectName(item.lesson->subject)},
                   {"candidates", std::move(candidates)}});
  }
  return out;
}

}  // namespace calvara
