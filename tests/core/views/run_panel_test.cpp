/*
 * Checks the Portuguese texts and the JSON that the run panel shows before, during and after a
 * timetable run. Progress lines are merged into one object, from which the status line is worded.
 * The panel tests alter a fixture school as JSON, pass it through readDocument as file text, and
 * compare labels, badges and null fields in what runPanelView returns. One of them keeps the
 * document in a DocumentStore, edits and undoes it, and builds the view anew after the edits. The
 * last test sets the process's time zone to check how dates are written.
 */
#include "core/views/run_panel.h"

#include <gtest/gtest.h>

#include "core/model/document_format.h"
#include "core/store/actions.h"
#include "core/store/run_snapshots.h"
#include "core/timetable/editing.h"
#include "core/timetable/problem.h"
#include "school_fixture.h"

namespace calvara {
namespace {

using Json = nlohmann::ordered_json;
using Kind = RunNotice::Kind;

// A later line adds to the merged object instead of replacing it: a cpsat phase followed by a line
// with only solutions 3 gives the SAT text with its count. Text that is not JSON, JSON that is not
// an object, and an unknown phase all leave the opening message. Zero solutions and attempt 0 drop
// their part of the text, but zero unplaced blocks are still written. Stopping takes precedence
// over the phase.
TEST(RunningStatus, FollowsThePhaseOfTheMergedProgress) {
  const struct {
    std::vector<std::string> lines;
    bool stopping;
    std::string text;
  } cases[] = {
      {{}, false, "A preparar os dados…"},
      {{"não é JSON", "[1]"}, false, "A preparar os dados…"},
      {{R"({"phase":"cpsat","solutions":0})"}, false, "A optimizar (SAT)"},
      {{R"({"phase":"cpsat"})", R"({"solutions":3})"},
       false,
       "A optimizar (SAT) — 3 solução(ões) encontradas"},
      {{R"({"phase":"heuristic","attempt":2,"attempts":5,"unplaced":0})"},
       false,
       "A construir o horário — tentativa 2 de 5, 0 bloco(s) por colocar"},
      {{R"({"phase":"heuristic","attempt":0,"unplaced":4})"},
       false,
       "A construir o horário, 4 bloco(s) por colocar"},
      {{R"({"phase":"outra"})"}, false, "A preparar os dados…"},
      {{R"({"phase":"cpsat"})"}, true, "A parar e a guardar o melhor horário encontrado…"},
  };
  for (const auto& c : cases) {
    // A fresh object per case, so that nothing merged for one case shows up in the next.
    nlohmann::json progress = nlohmann::json::object();
    for (const std::string& line : c.lines) mergeProgress(progress, line);
    EXPECT_EQ(runningStatus(progress, c.stopping), c.text);
  }
  // 2500 ms reads as 3 s: the time is rounded, not cut to whole seconds.
  EXPECT_EQ(elapsedLine(std::chrono::milliseconds(2500), 60),
            "3 s decorridos · tempo máximo 60 s (pode alterar em Calendário › Regras gerais)");
}

TEST(RunPanelView, ButtonsAndAlertsFollowTheDocument) {
  const struct {
    const char* name;
    int locked;      // placements locked in a stored timetable; −1: no timetable
    bool dataError;  // a lesson without a teacher
    // The expected recalcLabel: null without a timetable, and also with one that has nothing
    // locked, since there is then nothing to keep.
    nlohmann::json recalc;
    std::string generate;
  } cases[] = {
      {"no timetable", -1, false, nullptr, "Gerar horário"},
      {"nothing locked", 0, false, nullptr, "Gerar novo horário"},
      {"one locked", 1, false, "Recalcular (manter 1 trancada)", "Gerar novo horário"},
      {"two locked", 2, true, "Recalcular (manter 2 trancadas)", "Gerar novo horário"},
  };
  for (const auto& c : cases) {
    Json j = testing::solvableSchoolJson();
    if (c.dataError) j["lessons"][1]["teacherId"] = nullptr;
    if (c.locked >= 0) {
      j["timetable"] = testing::tinySchoolJson()["timetable"];
      // Gives the loop below another placement to lock. Indexing a JSON array past its end adds
      // null entries instead of failing, so a list that is too short would not stop the test here.
      j["timetable"]["placements"].push_back(
          {{"lessonId", "l2"}, {"day", 1}, {"period", 0}, {"length", 1}, {"locked", false}});
      for (int i = 0; i < c.locked; ++i) j["timetable"]["placements"][i]["locked"] = true;
    }
    const SchoolDocument doc = readDocument(testing::fileText(j)).value();
    const nlohmann::json view = runPanelView(&doc);
    EXPECT_EQ(view["recalcLabel"], c.recalc) << c.name;
    EXPECT_EQ(view["generateLabel"], c.generate) << c.name;
    // Having no timetable does not disable the run; among these cases only the lesson without a
    // teacher does.
    EXPECT_EQ(view["runDisabled"], c.dataError) << c.name;
    EXPECT_EQ(view["dataErrors"].is_null(), !c.dataError) << c.name;
    // Generating afresh asks for confirmation whenever a timetable is stored, even with nothing
    // locked in it.
    EXPECT_EQ(view["confirmFresh"].is_null(), c.locked < 0) << c.name;
    EXPECT_EQ(view["empty"].is_null(), c.locked >= 0) << c.name;
  }
}

// What is missing is counted from the placements, not from the unplaced list: 8 periods less 2
// placed gives the 6 in the title, though the four unplaced entries add up to only 4. That list
// supplies the reasons, each written once in order of first appearance, so the repeated "Sala
// ocupada" shows once.
TEST(RunPanelView, SummarisesTheStoredTimetableAndItsMissingLessons) {
  Json j = testing::solvableSchoolJson();
  j["teachers"][0]["unavailable"] = Json::array();
  j["timetable"] = testing::tinySchoolJson()["timetable"];
  j["timetable"]["classGaps"] = 2;  // the engine's count: the panel counts the stored timetable
  j["timetable"]["stoppedByUser"] = true;
  j["timetable"]["edited"] = true;
  j["timetable"]["unplaced"] = Json::parse(R"([{"lessonId":"l1","length":1,"message":"Sem tempo"},
    {"lessonId":"l2","length":1,"message":"Sala ocupada"},{"lessonId":"l2","length":1,"message":"x"},
    {"lessonId":"l2","length":1,"message":"Sala ocupada"}])");
  const SchoolDocument doc = readDocument(testing::fileText(j)).value();
  const nlohmann::json view = runPanelView(&doc);
  const nlohmann::json& summary = view["summary"];
  std::vector<std::string> badges;
  for (const auto& b : summary["badges"]) badges.push_back(b["label"]);
  EXPECT_EQ(badges, (std::vector<std::string>{"Parcial", "2 / 8 tempos colocados", "Sem conflitos",
                                              "Sem tempos vazios nas turmas",
                                              "Optimizado (SAT) · 1.5 s", "Alterado à mão"}));
  // Only the ending is compared, which leaves the date text before it out of this check.
  EXPECT_TRUE(summary["generated"].get<std::string>().ends_with(
      " · interrompido pelo utilizador · com alterações manuais"));
  EXPECT_FALSE(summary["outOfDate"].is_null()) << "the fixture's signature is made up";
  const nlohmann::json& missing = view["missing"];
  EXPECT_EQ(missing["title"],
            "Aulas por colocar (6 tempos) — pode colocá-las à mão no editor, por turma");
  EXPECT_EQ(missing["reasons"], nlohmann::json::parse(R"(["Sem tempo","Sala ocupada","x"])"));
  EXPECT_EQ(missing["showMore"], "Mostrar as outras 2");
}

// A run's result in the store, then edited by hand on the board: the summary follows the
// timetable as it is now, and the proof only while no more periods are missing than it proved.
TEST(RunPanelView, SummaryFollowsHandEditsAndTheProofHoldsOnlyForTheRunsCount) {
  Json j = testing::solvableSchoolJson();
  // Unavailable periods, fixed entries and the subject's room are cleared so that they cannot
  // cause conflicts or stand in the way of the edits below.
  j["teachers"][0]["unavailable"] = Json::array();
  j["fixed"] = Json::array();
  j["subjects"][1]["roomId"] = nullptr;
  // Four of the five periods of Matemática, one each morning from Monday, and Biologia on
  // Tuesday (a double after it) and Wednesday: one period proven to stay out.
  Json placements = Json::array();
  const auto place = [&](const char* lesson, int day, int period, int length) {
    placements.push_back({{"lessonId", lesson},
                          {"day", day},
                          {"period", period},
                          {"length", length},
                          {"locked", false}});
  };
  // The order matters, because key() below picks placements by index: 0 to 3 are l1 on days 0 to
  // 3, 4 is the Tuesday double and 5 the Wednesday single. Together they fill 4 + 2 + 1 = 7 of the
  // 8 periods.
  for (int day = 0; day < 4; ++day) place("l1", day, 0, 1);
  place("l2", 1, 1, 2);
  place("l2", 2, 1, 1);
  j["timetable"] = {{"generatedAt", "2025-01-01T00:00:00.000Z"},
                    {"engine", "cpsat"},
                    {"seconds", 1.5},
                    {"provenMinimum", true},
                    {"stoppedByUser", false},
                    {"classGaps", 0},
                    {"dataSignature", ""},
                    {"placements", placements},
                    {"unplaced", Json::array({{{"lessonId", "l1"},
                                               {"length", 1},
                                               {"message", "Um tempo de 7.ª A / Matemática …"}}})}};
  SchoolDocument doc = readDocument(testing::fileText(j)).value();
  // Computed from the document as read, so that the timetable counts as made from this very data.
  doc.timetable->dataSignature = computeDataSignature(doc);
  DocumentStore store;
  store.open(doc, "/escolas/teste.horario");

  struct Seen {
    std::vector<std::string> badges;
    bool proven;
  };
  // Builds the view from the store's current document on each call. The proof is recognised by how
  // the advice begins, which needs the advice to be a string; some period is missing at every step
  // here, so there is something to advise on.
  const auto seen = [&] {
    const nlohmann::json view = runPanelView(store.doc(), runResultOf(store));
    Seen out;
    for (const auto& b : view["summary"]["badges"]) out.badges.push_back(b["label"]);
    out.proven = view["missing"]["advice"].get<std::string>().starts_with("Está provado");
    return out;
  };
  // Looks the placement up at the time of the call, since edits and undos change the document.
  // Removing index 5, the last, leaves the lower indices as they were.
  const auto key = [&](int i) { return placementKey(store.doc()->timetable->placements[i]); };
  const std::string engine = "Optimizado (SAT) · 1.5 s";

  Seen s = seen();
  EXPECT_EQ(s.badges,
            (std::vector<std::string>{"Parcial", "7 / 8 tempos colocados", "Sem conflitos",
                                      "Sem tempos vazios nas turmas", engine}));
  EXPECT_TRUE(s.proven);

  // Wednesday's Biologia off the board: it can go back, so nothing is proven any more.
  ASSERT_TRUE(perform(store, "removePlacement", nlohmann::json{{"key", key(5)}}).ok());
  // Two periods are now missing against the one proven to stay out, so the advice no longer claims
  // a proof.
  s = seen();
  EXPECT_EQ(s.badges, (std::vector<std::string>{"Parcial", "6 / 8 tempos colocados",
                                                "Sem conflitos", "Sem tempos vazios nas turmas",
                                                engine, "Alterado à mão (1 alteração)"}));
  EXPECT_FALSE(s.proven);

  // Tuesday's Matemática after the double: a hole in the class's day.
  ASSERT_TRUE(
      perform(store, "movePlacement", nlohmann::json{{"key", key(1)}, {"day", 1}, {"period", 4}})
          .ok());
  // Tuesday now holds periods 1, 2 and 4, so period 3 is the one gap; the vacated period 0 comes
  // before the first lesson and does not count.
  s = seen();
  EXPECT_EQ(s.badges, (std::vector<std::string>{"Parcial", "6 / 8 tempos colocados",
                                                "Sem conflitos", "1 tempo(s) vazio(s) nas turmas",
                                                engine, "Alterado à mão (2 alterações)"}));
  EXPECT_FALSE(s.proven);

  // Undone back to the engine's result: its summary and its proof again.
  ASSERT_TRUE(store.undo() && store.undo());
  s = seen();
  EXPECT_EQ(s.badges[4], engine);
  // Five badges mean that the hand-edit badge is gone, not shown with a count of zero.
  EXPECT_EQ(s.badges.size(), 5u);
  EXPECT_TRUE(s.proven);

  // A move keeps the count the proof is about: still true, and the edit is counted.
  ASSERT_TRUE(
      perform(store, "movePlacement", nlohmann::json{{"key", key(3)}, {"day", 3}, {"period", 1}})
          .ok());
  // Thursday's only lesson moves from period 0 to 1, so 7 of 8 stay placed. The edit count starts
  // from 1 again after the undos.
  s = seen();
  EXPECT_EQ(s.badges.back(), "Alterado à mão (1 alteração)");
  EXPECT_TRUE(s.proven);
}

// The teacher gaps of the timetable as it is, for an engine that counts them, beside what it
// proved of them while the timetable is its own.
TEST(RunPanelView, TeacherGapsSayHowFarTheyAreFromTheProvenLeast) {
  const struct {
    // The engine's stored gap count and its proven lower bound; null means that the field is not
    // written into the timetable.
    Json stored, least;
    std::vector<int> periods;  // of Ana Macuácua's lessons on Tuesday
    bool edited;
    const char* label;  // "" = no badge (an engine that does not count them)
  } cases[] = {
      {nullptr, nullptr, {0, 1}, false, ""},
      {0, 0, {0, 1}, false, "Sem tempos vazios dos professores"},
      {1, nullptr, {0, 2}, false, "1 tempo(s) vazio(s) dos professores"},
      {1, 0, {0, 2}, false, "1 tempo(s) vazio(s) dos professores"},
      {1, 1, {0, 2}, false, "1 tempo(s) vazio(s) dos professores · ótimo provado"},
      {2, 1, {0, 2, 4}, false, "2 tempo(s) vazio(s) dos professores · a 1 do mínimo provado"},
      {1, 1, {0, 2}, true, "1 tempo(s) vazio(s) dos professores"},
      {1, 1, {0, 1}, false, "Sem tempos vazios dos professores"},  // moved by hand, unmarked
  };
  // The badge needs a stored count, but its number comes from the placements: periods 0, 2 and 4
  // leave 1 and 3 empty, so 2 gaps, which is 1 above a bound of 1. The proof is left out when the
  // timetable is marked edited, when the bound is missing or 0, and when the gaps counted now
  // differ from the stored ones, as in the last case.
  for (const auto& c : cases) {
    Json j = testing::solvableSchoolJson();
    j["timetable"] = testing::tinySchoolJson()["timetable"];
    Json placements = Json::array();
    for (size_t i = 0; i < c.periods.size(); ++i)
      placements.push_back({{"lessonId", i % 2 ? "l2" : "l1"},
                            {"day", 1},
                            {"period", c.periods[i]},
                            {"length", 1},
                            {"locked", false}});
    j["timetable"]["placements"] = placements;
    if (!c.stored.is_null()) j["timetable"]["teacherGaps"] = c.stored;
    if (!c.least.is_null()) j["timetable"]["teacherGapsLowerBound"] = c.least;
    if (c.edited) j["timetable"]["edited"] = true;
    SchoolDocument doc = readDocument(testing::fileText(j)).value();
    doc.timetable->dataSignature = computeDataSignature(doc);
    // Stays empty if no badge speaks of the teachers; the class-gap badge ends in "nas turmas" and
    // does not match.
    std::string label;
    const nlohmann::json view = runPanelView(&doc);
    for (const auto& b : view["summary"]["badges"])
      if (b["label"].get<std::string>().find("dos professores") != std::string::npos)
        label = b["label"];
    EXPECT_EQ(label, c.label) << c.stored << " " << c.least;
  }
}

TEST(LocalDateTime, WritesTheLocalTimeTheWayPortugalDoes) {
  ::setenv("TZ", "Africa/Maputo", 1);
  ::tzset();
  // Maputo is two hours ahead of UTC, so 08:05:09 becomes 10:05:09, and the milliseconds are
  // dropped. Text that is not a date comes back unchanged.
  EXPECT_EQ(localDateTime("2025-03-01T08:05:09.042Z"), "01/03/2025, 10:05:09");
  EXPECT_EQ(localDateTime("ontem"), "ontem");
  ::unsetenv("TZ");
  ::tzset();
}

}  // namespace
}  // namespace calvara
