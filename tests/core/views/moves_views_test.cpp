// What the run panel and the class editor show of a timetable adjusted from another.
#include "core/views/moves_views.h"

#include <gtest/gtest.h>

#include "core/views/board_views.h"
#include "core/views/run_panel.h"
#include "export/export_fixture.h"

namespace calvara {
namespace {

using json = nlohmann::json;

// 7.ª A's double of Mathematics goes from Monday to Tuesday, and its Biology from Tuesday's
// second period to Friday's first; Physical Education stays.
SchoolDocument adjusted(int leastMoves, bool proven) {
  SchoolDocument doc = testing::exportSchool({"m1 1 0 2", "b1 4 0 1", "e1 4 3 1"});
  doc.timetable->reference = TimetableReference{
      .generatedAt = "2026-09-01T10:00:00.000Z",
      .leastMoves = leastMoves,
      .movesProven = proven,
      .placements =
          testing::exportSchool({"m1 0 0 2", "b1 1 1 1", "e1 4 3 1"}).timetable->placements};
  return doc;
}

TEST(ChangesView, CountsTheMovesAgainstTheLeastAndListsEachMovedLesson) {
  const SchoolDocument doc = adjusted(3, true);
  const json view = changesView(doc, *doc.timetable);
  EXPECT_EQ(view["summary"],
            "3 aulas mudaram de tempo; pelo menos 3 tinham de mudar (mínimo provado).");
  EXPECT_TRUE(
      view["title"].get<std::string>().starts_with("Mudanças desde o horário de 01/09/2026, "))
      << view["title"];
  EXPECT_EQ(view["items"], json::parse(R"j([
    {"lesson": "7.ª A — Matemática (Ana Macuácua)", "from": "Segunda-feira 1.º e 2.º",
     "to": "Terça-feira 1.º e 2.º"},
    {"lesson": "7.ª A — Biologia (Bento Cossa)", "from": "Terça-feira 2.º", "to": "Sexta-feira 1.º"}
  ])j"));
  EXPECT_EQ(changesView(adjusted(2, false), *adjusted(2, false).timetable)["summary"],
            "3 aulas mudaram de tempo; pelo menos 2 tinham de mudar.");
  // In the run panel with the summary; gone after a fresh run.
  EXPECT_EQ(runPanelView(&doc)["changes"], view);
  SchoolDocument fresh = doc;
  fresh.timetable->reference.reset();
  EXPECT_TRUE(runPanelView(&fresh)["changes"].is_null());
  EXPECT_EQ(runPanelView(&doc)["adjustLabel"], "Reajustar (mexer o mínimo)");
}

TEST(ChangesView, TheClassEditorMarksTheMovedCardsWithTheirOldTimes) {
  const SchoolDocument doc = adjusted(3, true);
  const json editor = classEditorView(doc, doc.timetable->placements.get(), "k1");
  std::map<std::string, json> moved;
  for (const json& card : editor["cards"]) moved[card["lessonId"]] = card["moved"];
  EXPECT_EQ(moved["m1"], "Antes: Segunda-feira 1.º e 2.º");
  EXPECT_EQ(moved["b1"], "Antes: Terça-feira 2.º");
  EXPECT_TRUE(moved["e1"].is_null());
}

}  // namespace
}  // namespace calvara
