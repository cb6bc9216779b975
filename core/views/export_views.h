// The JSON the board's room, free-room and substitution views and the printing page read: the
// room list, who occupies a room in each slot, the free places per room of a shift on a day, the
// absent teacher's periods with their ranked substitutes, and the batch of sheets of a choice.
#pragma once

#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <string_view>

#include "core/model/document.h"
#include "core/util/result.h"

namespace calvara {

// [{kind: "special"|"class", id, name, capacity}]
nlohmann::json roomListJson(const SchoolDocument& doc);

// The room's week: {room, sections: [{shiftId, title, freeCount, rows: [{label, time,
// breakAfter}], cells: [per period [per active day {occupants: [...], free}]]}]}, one section
// per shift that uses the room. Fails when the room is not in the room list.
Result<nlohmann::json> roomOccupancyJson(const SchoolDocument& doc,
                                         std::span<const Placement> placements,
                                         std::string_view roomId);

// The rooms of a shift on a day: {rooms: [...], rows: [...], cells: [per period [per room
// {occupants: [...], free}]]}. Fails when the shift does not exist.
Result<nlohmann::json> freeRoomsJson(const SchoolDocument& doc,
                                     std::span<const Placement> placements, int day,
                                     std::string_view shiftId);

// The absent teacher's periods that day: [{shiftId, shiftName, period, label, time, classId,
// className, subjectName, candidates: [{teacherId, name, code, lessonsToday, presentInShift,
// adjacent, atDailyLimit, rank}]}].
nlohmann::json substitutionJson(const SchoolDocument& doc, std::span<const Placement> placements,
                                std::string_view teacherId, int day);

}  // namespace calvara
