// The room list and who occupies a room in a slot.
#include "core/export/rooms.h"

#include <gtest/gtest.h>

#include "export_fixture.h"

namespace calvara {
namespace {

using Kind = RoomEntry::Kind;

std::vector<std::string> classNames(const std::vector<const PlacedLesson*>& occupants) {
  std::vector<std::string> names;
  for (const PlacedLesson* p : occupants) names.push_back(p->cls->name);
  return names;
}

TEST(RoomListTest, SpecialRoomsFirstThenDistinctClassRoomsInNumericOrder) {
  SchoolDocument doc = testing::exportSchool();
  doc.classes.edit().push_back(
      {.id = "k5", .name = "9.ª A", .grade = 9, .shiftId = "s2", .room = "Sala 10 "});
  const std::vector<RoomEntry> expected = {
      {Kind::kSpecial, "lab", "Laboratório", 2},
      {Kind::kSpecial, "gin", "Ginásio", 1},
      {Kind::kClass, "sala:Sala 2", "Sala 2", 1},
      {Kind::kClass, "sala:Sala 10", "Sala 10", 1},
  };
  EXPECT_EQ(roomList(doc), expected);
}

TEST(RoomOccupantsTest, SpecialAndClassRoomsTakeTheirOwnBlocks) {
  // b1 (7.ª A) and b2 (7.ª B) in the laboratory at once; b4 of 7.ª C is held in its class room
  // instead, which it has none of; m1 in 7.ª A's room; m3 of the afternoon also uses "Sala 10".
  const SchoolDocument doc = testing::exportSchool(
      {"b1 0 0 2", "b2 0 1 1", "b4 0 1 1 out", "m1 1 0 1", "m3 1 0 1", "m2 0 0 1"});
  const TimetableIndex index(doc, doc.timetable->placements.get());
  const std::vector<RoomEntry> rooms = roomList(doc);
  const RoomEntry& lab = rooms[0];
  const RoomEntry& sala2 = rooms[2];
  const RoomEntry& sala10 = rooms[3];

  const struct {
    const RoomEntry* room;
    int day, shift, period;
    std::vector<std::string> classes;
  } cases[] = {
      {&lab, 0, 0, 0, {"7.ª A"}},
      {&lab, 0, 0, 1, {"7.ª A", "7.ª B"}},  // the double's second period, then b2
      {&lab, 0, 0, 2, {}},
      {&lab, 0, 1, 1, {}},            // another shift
      {&sala10, 1, 0, 0, {"7.ª A"}},  // only the morning's class
      {&sala10, 1, 1, 0, {"8.ª A"}},
      {&sala10, 0, 0, 0, {}},        // 7.ª A is in the laboratory then
      {&sala2, 0, 0, 0, {"7.ª B"}},  // the room text is trimmed
  };
  for (const auto& c : cases) {
    EXPECT_EQ(classNames(roomOccupants(index, *c.room, c.day, c.shift, c.period)), c.classes)
        << c.room->name << " " << c.day << "/" << c.shift << "/" << c.period;
  }
  EXPECT_EQ(shiftRooms(doc, rooms, "s2"), (std::vector<RoomEntry>{rooms[0], rooms[1], rooms[3]}));
  EXPECT_FALSE(shiftUsesRoom(doc, sala2, "s2"));
  EXPECT_TRUE(shiftUsesRoom(doc, lab, "s2"));
}

}  // namespace
}  // namespace calvara
