// The school's rooms as the room sheets, the free-rooms sheet and the board's room views see
// them: every special room, then every class room named by a class; who occupies a room in a
// slot, and how many places are left.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/export/timetable_index.h"
#include "core/model/document.h"

namespace calvara {

struct RoomEntry {
  enum class Kind { kSpecial, kClass };
  Kind kind = Kind::kSpecial;
  Id id;  // the Room's id, or "sala:{room text}" for a class room
  std::string name;
  int capacity = 1;  // classes the room takes at once
  bool operator==(const RoomEntry&) const = default;
};

// The special rooms in document order, then one class room per distinct non-empty trimmed
// `room` text of the classes, in Portuguese order with digit runs compared by value.
std::vector<RoomEntry> roomList(const SchoolDocument& doc);

// The placements, in placement order, that hold the room at (day, shift position, period k):
// for a special room the blocks of its subjects held in it, for a class room the blocks of the
// classes whose room it is that are not held in a special room.
std::vector<const PlacedLesson*> roomOccupants(const TimetableIndex& index, const RoomEntry& room,
                                               int day, int shift, int k);

// The entries a shift uses: every special room, and the class rooms of its classes.
std::vector<RoomEntry> shiftRooms(const SchoolDocument& doc, const std::vector<RoomEntry>& rooms,
                                  std::string_view shiftId);

// Whether some class of the shift uses the room (for a special room: some class has the shift).
bool shiftUsesRoom(const SchoolDocument& doc, const RoomEntry& room, std::string_view shiftId);

}  // namespace calvara
