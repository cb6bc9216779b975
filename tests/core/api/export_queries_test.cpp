// The printing page's queries as the user interface reads them.
#include <gtest/gtest.h>

#include "core/api/queries.h"
#include "core/export/sheet_json.h"
#include "export/export_fixture.h"

namespace calvara {
namespace {

using nlohmann::json;

// Asks the printing page's queries of a store opened with a small school and its lessons. SetUp
// opens a new store for each test, and ask reports a refusal and returns null, so a test that
// expects a refusal calls query directly.
class ExportQueriesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    store_.open(testing::exportSchool({"b1 0 0 1", "b2 0 0 1", "m1 0 1 2", "m3 0 0 1"}),
                "/escolas/boane.horario");
  }
  json ask(std::string_view name, const json& args = json::object()) {
    auto value = query(store_, name, args);
    EXPECT_TRUE(value.ok()) << (value ? "" : value.error());
    return value ? *value : json();
  }
  DocumentStore store_;
};

TEST_F(ExportQueriesTest, RoomListHasTheSpecialRoomsThenTheClassRooms) {
  const json rooms = ask("roomList");
  // Must stop the test on a wrong size, because indexing a const JSON array past its end is
  // undefined.
  ASSERT_EQ(rooms.size(), 4u);
  EXPECT_EQ(rooms[0],
            (json{{"kind", "special"}, {"id", "lab"}, {"name", "Laboratório"}, {"capacity", 2}}));
  EXPECT_EQ(rooms[3]["id"], "sala:Sala 10");
}

TEST_F(ExportQueriesTest, APageOfAChoiceItCannotReadIsRefused) {
  // The unknown kind is refused with a message that names the key.
  auto refused =
      query(store_, "printPage", {{"selection", {{"kind", "x"}}}, {"options", json::object()}});
  ASSERT_FALSE(refused);
  EXPECT_EQ(
      refused.error(),
      "A escolha de impressão tem dados inválidos (kind: esperava-se um dos tipos de impressão).");
}

}  // namespace
}  // namespace calvara
