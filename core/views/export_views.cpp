/*
 * Turns the entries of roomList into JSON objects in the same order, writing the kind as "special"
 * or, for anything else, "class".
 */
#include "core/views/export_views.h"

#include "core/export/rooms.h"

namespace calvara {
namespace {

using json = nlohmann::json;

json toJson(const RoomEntry& room) {
  return {{"kind", room.kind == RoomEntry::Kind::kSpecial ? "special" : "class"},
          {"id", room.id},
          {"name", room.name},
          {"capacity", room.capacity}};
}

}  // namespace

json roomListJson(const SchoolDocument& doc) {
  json out = json::array();
  for (const RoomEntry& room : roomList(doc)) out.push_back(toJson(room));
  return out;
}

}  // namespace calvara
