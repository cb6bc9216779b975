#include "core/views/run_panel.h"

#include <gtest/gtest.h>

#include "core/model/document_format.h"
#include "school_fixture.h"

namespace calvara {
namespace {

using Json = nlohmann::ordered_json;
using Kind = RunNotice::Kind;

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
    nlohmann::json progress = nlohmann::json::object();
    for (const std::string& line : c.lines) mergeProgress(progress, line);
    EXPECT_EQ(runningStatus(progress, c.stopping), c.text);
  }
  EXPECT_EQ(elapsedLine(std::chrono::milliseconds(2500), 60),
            "3 s decorridos · tempo máximo 60 s (pode alterar em Calendário › Regras gerais)");
}

TEST(RunPanelView, ButtonsAndAlertsFollowTheDocument) {
  const struct {
    const char* name;
    int locked;      // placements locked in a stored timetable; −1: no timetable
    bool dataError;  // a lesson without a teacher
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
      j["timetable"]["placements"].push_back(
          {{"lessonId", "l2"}, {"day", 1}, {"period", 0}, {"length", 1}, {"locked", false}});
      for (int i = 0; i < c.locked; ++i) j["timetable"]["placements"][i]["locked"] = true;
    }
    const SchoolDocument doc = readDocument(testing::fileText(j)).value();
    const nlohmann::json view = runPanelView(&doc);
    EXPECT_EQ(view["recalcLabel"], c.recalc) << c.name;
    EXPECT_EQ(view["generateLabel"], c.generate) << c.name;
    EXPECT_EQ(view["runDisabled"], c.dataError) << c.name;
    EXPECT_EQ(view["dataErrors"].is_null(), !c.dataError) << c.name;
    EXPECT_EQ(view["confirmFresh"].is_null(), c.locked < 0) << c.name;
    EXPECT_EQ(view["empty"].is_null(), c.locked >= 0) << c.name;
  }
}

TEST(RunPanelView, SummarisesTheStoredTimetableAndItsMissingLessons) {
  Json j = testing::solvableSchoolJson();
  j["teachers"][0]["unavailable"] = Json::array();
  j["timetable"] = testing::tinySchoolJson()["timetable"];
  j["timetable"]["classGaps"] = 2;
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
                                              "2 tempo(s) vazio(s) nas turmas",
                                              "Optimizado (SAT) · 1.5 s"}));
  EXPECT_TRUE(summary["generated"].get<std::string>().ends_with(
      " · interrompido pelo utilizador · com alterações manuais"));
  EXPECT_FALSE(summary["outOfDate"].is_null()) << "the fixture's signature is made up";
  const nlohmann::json& missing = view["missing"];
  EXPECT_EQ(missing["title"],
            "Aulas por colocar (6 tempos) — pode colocá-las à mão no editor, por turma");
  EXPECT_EQ(missing["reasons"], nlohmann::json::parse(R"(["Sem tempo","Sala ocupada","x"])"));
  EXPECT_EQ(missing["showMore"], "Mostrar as outras 2");
}

// The teacher gaps beside what the engine proved of them, while the timetable is its own.
TEST(RunPanelView, TeacherGapsSayHowFarTheyAreFromTheProvenLeast) {
  const struct {
    Json gaps, least;
    bool edited;
    const char* label;  // "" = no badge (a file from before the count was kept)
  } cases[] = {
      {nullptr, nullptr, false, ""},
      {0, 0, false, "Sem tempos vazios dos professores"},
      {3, nullptr, false, "3 tempo(s) vazio(s) dos professores"},
      {3, 0, false, "3 tempo(s) vazio(s) dos professores"},
      {4, 4, false, "4 tempo(s) vazio(s) dos professores · ótimo provado"},
      {5, 3, false, "5 tempo(s) vazio(s) dos professores · a 2 do mínimo provado"},
      {4, 4, true, "4 tempo(s) vazio(s) dos professores"},
  };
  for (const auto& c : cases) {
    Json j = testing::solvableSchoolJson();
    j["timetable"] = testing::tinySchoolJson()["timetable"];
    if (!c.gaps.is_null()) j["timetable"]["teacherGaps"] = c.gaps;
    if (!c.least.is_null()) j["timetable"]["teacherGapsLowerBound"] = c.least;
    if (c.edited) j["timetable"]["edited"] = true;
    const SchoolDocument doc = readDocument(testing::fileText(j)).value();
    std::string label;
    const nlohmann::json view = runPanelView(&doc);
    for (const auto& b : view["summary"]["badges"])
      if (b["label"].get<std::string>().find("dos professores") != std::string::npos)
        label = b["label"];
    EXPECT_EQ(label, c.label) << c.gaps << " " << c.least;
  }
}

TEST(LocalDateTime, WritesTheLocalTimeTheWayPortugalDoes) {
  ::setenv("TZ", "Africa/Maputo", 1);
  ::tzset();
  EXPECT_EQ(localDateTime("2025-03-01T08:05:09.042Z"), "01/03/2025, 10:05:09");
  EXPECT_EQ(localDateTime("ontem"), "ontem");
  ::unsetenv("TZ");
  ::tzset();
}

}  // namespace
}  // namespace calvara
