// The room, free-room, substitution and sheet queries as the user interface reads them.
#include <gtest/gtest.h>

#include "core/api/queries.h"
#include "export_fixture.h"

namespace calvara {
namespace {

using nlohmann::json;

// Each test gets a new fixture object, and so its own store opened on the same four blocks.
class ExportQueriesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // b1 and b2 share Monday's first period and fill both places of the laboratory. m1 covers the
    // second and third periods, and m3 is in the first period of the afternoon.
    store_.open(testing::exportSchool({"b1 0 0 1", "b2 0 0 1", "m1 0 1 2", "m3 0 0 1"}),
                "/escolas/boane.horario");
  }
  // A failed query records its error and yields null JSON, so the test carries on. Cases that
  // expect an error call query directly.
  json ask(std::string_view name, const json& args = json::object()) {
    auto value = query(store_, name, args);
    EXPECT_TRUE(value.ok()) << (value ? "" : value.error());
    return value ? *value : json();
  }
  DocumentStore store_;
};

TEST_F(ExportQueriesTest, RoomsAndTheirOccupants) {
  const json rooms = ask("roomList");
  // Two special rooms plus "Sala 2" and "Sala 10": the room shared by two classes counts once, and
  // the class without a room adds none.
  ASSERT_EQ(rooms.size(), 4u);
  EXPECT_EQ(rooms[0],
            (json{{"kind", "special"}, {"id", "lab"}, {"name", "Laboratório"}, {"capacity", 2}}));
  EXPECT_EQ(rooms[3]["id"], "sala:Sala 10");

  const json lab = ask("roomOccupancy", {{"roomId", "lab"}});
  ASSERT_EQ(lab["sections"].size(), 2u);  // both shifts have classes
  const json& morning = lab["sections"][0];
  EXPECT_EQ(morning["title"], "Manhã");
  // Four active days of four periods give 16 slots, less the one where both places are taken.
  EXPECT_EQ(morning["freeCount"], 4 * 4 - 1);
  EXPECT_EQ(
      morning["rows"][1],
      (json{{"label", "2.º"}, {"time", "07:50–08:35"}, {"breakAfter", "Intervalo 08:35–08:55"}}));
  // Cells are indexed by period, then by day.
  const json& slot = morning["cells"][0][0];
  EXPECT_EQ(slot["free"], 0);
  ASSERT_EQ(slot["occupants"].size(), 2u);
  EXPECT_EQ(slot["occupants"][1]["className"], "7.ª B");
  EXPECT_EQ(slot["occupants"][1]["subjectShort"], "Bio");
  EXPECT_EQ(slot["occupants"][1]["teacherName"], "Bento Cossa");

  const json classRoom = ask("roomOccupancy", {{"roomId", "sala:Sala 10"}});
  // Row 2 is the second period of m1's double. Mathematics has an empty short name, so its code is
  // shown.
  EXPECT_EQ(classRoom["sections"][0]["cells"][2][0]["occupants"][0]["subjectShort"], "MAT");

  auto gone = query(store_, "roomOccupancy", {{"roomId", "sala:Sala 99"}});
  ASSERT_FALSE(gone);
  EXPECT_EQ(gone.error(), "Essa sala já não existe.");
}

TEST_F(ExportQueriesTest, FreeRoomsOfAShiftOnADay) {
  const json afternoon = ask("freeRooms", {{"day", 0}, {"shiftId", "s2"}});
  std::vector<std::string> names;
  for (const json& r : afternoon["rooms"]) names.push_back(r["name"]);
  // "Sala 2" is absent because only a morning class uses it.
  EXPECT_EQ(names, (std::vector<std::string>{"Laboratório", "Ginásio", "Sala 10"}));
  // Here the first index is the period and the second the room, in the order of the list above.
  EXPECT_EQ(afternoon["cells"][0][2]["free"], 0);  // 8.ª A's mathematics
  // The laboratory keeps both places: b1 and b2 belong to the morning.
  EXPECT_EQ(afternoon["cells"][0][0]["free"], 2);
  EXPECT_FALSE(query(store_, "freeRooms", {{"day", 0}, {"shiftId", "s9"}}));
}

TEST_F(ExportQueriesTest, SubstitutionListsThePeriodsWithTheirCandidates) {
  const json items = ask("substitution", {{"teacherId", "t1"}, {"day", 0}});
  // m1 is one block of length 2, but each period is listed separately.
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0]["label"], "2.º");
  EXPECT_EQ(items[1]["time"], "08:55–09:40");  // after the big break
  EXPECT_EQ(items[0]["className"], "7.ª A");
  // Bento's two lessons are b1 and b2, both in the first period, next to the one to cover. He has
  // no limit of his own, and 2 is below the school's 3 a day.
  EXPECT_EQ(items[0]["candidates"][0], (json{{"teacherId", "t2"},
                                             {"name", "Bento Cossa"},
                                             {"code", "BC"},
                                             {"lessonsToday", 2},
                                             {"presentInShift", true},
                                             {"adjacent", true},
                                             {"atDailyLimit", false},
                                             {"rank", 0}}));
  // Leaving out the day is an error.
  EXPECT_FALSE(query(store_, "substitution", {{"teacherId", "t1"}}));
}

}  // namespace
}  // namespace calvara
