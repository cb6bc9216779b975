/*
 * Turns the school's data into one list of rooms and tells who holds a room and which shifts use
 * it. Special rooms have their own records and are matched by id. Class rooms exist only as text
 * typed on the classes, so they are matched by that text with the outer spaces removed.
 */
#include "core/export/rooms.h"

#include <algorithm>

#include "core/model/collation.h"
#include "core/util/text.h"

namespace calvara {

std::vector<RoomEntry> roomList(const SchoolDocument& doc) {
  std::vector<RoomEntry> out;
  for (const Room& room : doc.rooms) {
    out.push_back({RoomEntry::Kind::kSpecial, room.id, room.name, room.capacity});
  }
  // These views point into the document's strings; the entries made below hold copies.
  std::vector<std::string_view> names;
  for (const SchoolClass& cls : doc.classes) {
    const std::string_view name = trimText(cls.room);
    if (!name.empty()) names.push_back(name);
  }
  // Equal texts sort together, so one pass drops the repeats.
  std::stable_sort(names.begin(), names.end(), TextLess{.numeric = true});
  names.erase(std::unique(names.begin(), names.end()), names.end());
  for (std::string_view name : names) {
    // Classes with "12" and " 12 " share one entry, "sala:12", which takes one class at a time.
    out.push_back({RoomEntry::Kind::kClass, "sala:" + std::string(name), std::string(name), 1});
  }
  return out;
}

std::vector<const PlacedLesson*> roomOccupants(const TimetableIndex& index, const RoomEntry& room,
                                               int day, int shift, int k) {
  std::vector<const PlacedLesson*> out;
  for (const PlacedLesson* p : index.covering(day, shift, k)) {
    // A block held in a special room leaves its class's own room free. The special flag is tested
    // first, so roomId is read only for such blocks.
    const bool holds = room.kind == RoomEntry::Kind::kSpecial
                           ? p->special && *p->subject->roomId == room.id
                           : !p->special && trimText(p->cls->room) == room.name;
    if (holds) out.push_back(p);
  }
  return out;
}

bool shiftUsesRoom(const SchoolDocument& doc, const RoomEntry& room, std::string_view shiftId) {
  return std::any_of(doc.classes.begin(), doc.classes.end(), [&](const SchoolClass& cls) {
    return cls.shiftId == shiftId &&
           (room.kind == RoomEntry::Kind::kSpecial || trimText(cls.room) == room.name);
  });
}

std::vector<RoomEntry> shiftRooms(const SchoolDocument& doc, const std::vector<RoomEntry>& rooms,
                                  std::string_view shiftId) {
  std::vector<RoomEntry> out;
  for (const RoomEntry& room : rooms) {
    // Special rooms pass without a look at the classes, even for a shift that has none. The order
    // of the given list is kept.
    if (room.kind == RoomEntry::Kind::kSpecial || shiftUsesRoom(doc, room, shiftId)) {
      out.push_back(room);
    }
  }
  return out;
}

}  // namespace calvara
