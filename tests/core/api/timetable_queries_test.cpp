// The timetable as the UI reaches it: the checker's queries and the hand edits as store actions.
#include <gtest/gtest.h>

#include "core/api/queries.h"
#include "core/store/actions.h"
#include "school_fixture.h"

namespace calvara {
namespace {

using nlohmann::json;

// Works on the timetable of a tiny school the way the user interface does: reads go through query,
// hand edits through perform, and both meet in the one store. Each test starts from a newly opened
// school. An edit that is accepted becomes a step that undo takes back, and a refused one leaves
// the document's revision as it was.
class TimetableApiTest : public ::testing::Test {
 protected:
  void SetUp() override { store_.open(testing::tinySchool(), "/escolas/teste.horario"); }

  json ask(std::string_view name, const json& args = json::object()) {
    auto value = query(store_, name, args);
    EXPECT_TRUE(value.ok()) << (value ? "" : value.error());
    return value ? *value : json();
  }
  // Reads the store's document anew on each call, so it shows the state after the latest step. It
  // needs a timetable with at least one placement.
  const Placement& first() const { return store_.doc()->timetable->placements[0]; }

  DocumentStore store_;
};

TEST_F(TimetableApiTest, QueriesAnswerFromTheStoredTimetable) {
  const json findings = ask("timetableFindings");
  ASSERT_FALSE(findings.empty());
  EXPECT_EQ(findings[0]["code"], "unavailable");
  EXPECT_EQ(findings[0]["message"],
            "Ana Macuácua tem aula num tempo em que está indisponível (Segunda-feira, Manhã, 1.º "
            "tempo).");
  EXPECT_EQ(findings[0]["cells"][0]["classId"], "k1");
  // The figures are periods, not blocks: one block of length 2 is placed out of 5, which leaves
  // the 3 reported missing below.
  EXPECT_EQ(ask("placedCount"), (json{{"placed", 2}, {"total", 5}}));
  EXPECT_EQ(ask("missingBlocks"),
            json::parse(R"([{"lessonId":"l1","missing":3,"blockLength":1}])"));
  EXPECT_EQ(ask("dataSignature").get<std::string>().size(), 8u);

  const json verdicts = ask(
      "targetMap", {{"item", {{"placementKey", "l1|0|0"}}}, {"days", {0, 1}}, {"periodCount", 6}});
  // Two days of 6 periods give 12 verdicts, keyed "day|period".
  EXPECT_EQ(verdicts.size(), 12u);
  EXPECT_EQ(verdicts["0|0"], (json{{"ok", true}}));  // its own place
  EXPECT_EQ(verdicts["1|0"], (json{{"ok", true}}));
  // Period 5 is the last of the six, so a block of length 2 would run past the end.
  EXPECT_EQ(verdicts["1|5"], (json{{"ok", false}, {"reason", "O bloco não cabe nesse tempo."}}));
}

TEST_F(TimetableApiTest, HandEditsAreStoreStepsAndRefusalsChangeNothing) {
  ASSERT_TRUE(perform(store_, "movePlacement", {{"key", "l1|0|0"}, {"day", 1}, {"period", 0}}));
  EXPECT_EQ(first().day, 1);
  EXPECT_EQ(store_.doc()->timetable->edited, true);
  EXPECT_TRUE(store_.canUndo());

  const auto revision = store_.revision();
  // A key holds lesson, day and period, so the move to day 1 turned l1|0|0 into l1|1|0.
  const Status refused =
      perform(store_, "movePlacement", {{"key", "l1|1|0"}, {"day", 5}, {"period", 0}});
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error(), "Esse dia não é lectivo.");
  EXPECT_EQ(store_.revision(), revision);

  ASSERT_TRUE(perform(store_, "toggleLock", {{"key", "l1|1|0"}}));
  EXPECT_TRUE(first().locked);
  const Status locked = perform(store_, "removePlacement", {{"key", "l1|1|0"}});
  ASSERT_FALSE(locked);
  EXPECT_EQ(locked.error(), "A aula está trancada. Destranque-a primeiro.");

  // The refused edits left no steps, so two undos, newest first, reach the starting state.
  store_.undo();  // the lock
  store_.undo();  // the move
  EXPECT_EQ(first().day, 0);
  EXPECT_FALSE(first().locked);
}

TEST_F(TimetableApiTest, WithoutATimetableEditsAreRefusedAndQueriesAreEmpty) {
  store_.update([](SchoolDocument& d) { d.timetable.reset(); });
  const Status refused = perform(store_, "toggleLock", {{"key", "l1|0|0"}});
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error(), "Ainda não há horário.");
  EXPECT_EQ(ask("timetableFindings"), json::array());
  // The total comes from the data, not the timetable, and stays at 5.
  EXPECT_EQ(ask("placedCount"), (json{{"placed", 0}, {"total", 5}}));
  auto bad =
      query(store_, "targetMap",
            {{"item", {{"lessonId", "l1"}, {"length", 3}}}, {"days", {0}}, {"periodCount", 6}});
  ASSERT_FALSE(bad);
  EXPECT_EQ(bad.error(), "O bloco arrastado tem dados inválidos (length: esperava-se 1 ou 2).");
}

}  // namespace
}  // namespace calvara
