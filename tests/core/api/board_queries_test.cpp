// The timetable board's queries: each tab's choices read from its arguments.
#include <gtest/gtest.h>

#include "core/api/queries.h"
#include "export/export_fixture.h"

namespace calvara {
namespace {

using json = nlohmann::json;
using testing::exportSchool;

// The tabs ask with their choices, null or absent for the default.
TEST(BoardQueries, ReadTheChoicesOfEachTab) {
  DocumentStore store;
  store.open(exportSchool({"m3 0 0 1", "m1 0 1 1"}), std::nullopt);
  // A refused query is reported but does not stop the test: the null returned lets the lookups
  // below fail as plain mismatches, and error() is read only when there is no answer.
  auto ask = [&](std::string_view name, const json& args) {
    auto answer = query(store, name, args);
    EXPECT_TRUE(answer.ok()) << name << ": " << (answer ? "" : answer.error());
    return answer ? *answer : json();
  };
  // A null class falls back to k1, while a given id is kept.
  EXPECT_EQ(ask("boardEditor", {{"classId", nullptr}})["classId"], "k1");
  EXPECT_EQ(ask("boardEditor", {{"classId", "k3"}})["classId"], "k3");
  EXPECT_EQ(ask("boardTeacher", json::object())["teacherId"], "t1");
  // Each choice defaults on its own: the day is null here while the shift is set.
  EXPECT_EQ(ask("boardFreeRooms", {{"day", nullptr}, {"shiftId", "s2"}})["cells"][0][2]["text"],
            "8.ª A");
  EXPECT_EQ(ask("boardSubstitutions", {{"teacherId", "t1"}, {"day", 0}})["items"].size(), 1u);
  // With byArea set, the choice is read as the name of an area.
  EXPECT_EQ(ask("boardSubject", {{"byArea", true}, {"choice", "Línguas"}})["area"], "Línguas");
  EXPECT_EQ(ask("boardRoom", {{"roomId", "sala:Sala 10"}})["roomId"], "sala:Sala 10");
  EXPECT_EQ(ask("boardGroups", {{"filter", {{"grade", 8}}}, {"eachClass", false}})["heading"],
            "8.ª classe — 1 turma(s)");
  EXPECT_EQ(ask("generalBoard", json::object())["rows"].size(), 4u);
  EXPECT_EQ(ask("boardSpecialRooms", json::object())["rooms"].size(), 2u);
  // A grade sent as text is refused, not converted, and the message names the key at fault.
  EXPECT_EQ(
      query(store, "boardGroups", {{"filter", {{"grade", "8"}}}}).error(),
      "O filtro de turmas tem dados inválidos (grade: esperava-se um número inteiro ou null).");
  EXPECT_FALSE(query(store, "boardFreeRooms", {{"day", "segunda"}}));
}

}  // namespace
}  // namespace calvara
