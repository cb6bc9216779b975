/*
 * Follows a timetable run from its start to the panel that reports it. A snapshot of the document
 * is taken at the start, the engine's JSON result is checked against it, and an accepted timetable
 * is stored in the document as it stands by then. Other tests cover the progress text shown
 * meanwhile and the view built from the stored timetable. The engine itself is not run: its
 * results and progress lines are written out as text in the tests.
 */
#include "core/views/run_panel.h"

#include <gtest/gtest.h>

#include "core/store/run_snapshots.h"
#include "core/timetable/problem.h"
#include "school_fixture.h"

namespace calvara {
namespace {

using Json = nlohmann::ordered_json;
using Kind = RunNotice::Kind;

// The tiny school with every lesson taught and no timetable.
Json solvableJson() {
  Json j = testing::tinySchoolJson();
  // Biology is the one lesson without a teacher, which would count as a data error and disable the
  // run.
  j["lessons"][1]["teacherId"] = "t1";
  j.erase("timetable");
  return j;
}
// Goes through file text and readDocument, so a changed fixture has to pass the same reading as a
// saved school.
SchoolDocument solvable() { return readDocument(testing::fileText(solvableJson())).value(); }

// Builds a JSON array that starts with one warning, followed by errors e1, e2 and so on. With 0
// errors the warning stands alone, which shows that warnings are not used as the reason for a
// failed run.
std::string issues(int errors) {
  std::string out = R"([{"level":"warning","message":"aviso"})";
  for (int i = 1; i <= errors; ++i) {
    out += R"(,{"level":"error","message":"e)" + std::to_string(i) + "\"}";
  }
  return out + "]";
}

TEST(IntakeRunResult, TellsTheUserHowTheRunEnded) {
  // Nine errors are cut to the first six lines. Days and periods count from 0 in the result but
  // from 1 in the text, so period 2 reads as "3.º tempo". The clash counts 2 problems but prints
  // its sentence once. Completeness comes from the engine's status: one placed period is reported
  // as complete although the plan asks for 5 + 3.
  const struct {
    const char* name;
    std::string result;
    Kind kind;
    std::string title;
    std::string message;
  } cases[] = {
      {"nine engine errors", R"({"status":"error","issues":)" + issues(9) + "}", Kind::kEngineError,
       "Não foi possível gerar o horário", "e1\ne2\ne3\ne4\ne5\ne6"},
      {"an error without issues", R"({"status":"error","issues":)" + issues(0) + "}",
       Kind::kEngineError, "Não foi possível gerar o horário", "Erro desconhecido."},
      {"a class clash",
       R"({"status":"complete","placements":[{"lesson":"l1","day":0,"period":2,"length":1},
         {"lesson":"l2","day":0,"period":2,"length":1}]})",
       Kind::kRejected, "Resultado rejeitado",
       "A verificação encontrou 2 problema(s): A turma 7.ª A tem duas aulas no mesmo tempo "
       "(Segunda-feira, 3.º tempo)."},
      {"every block placed",
       R"({"status":"complete","placements":[{"lesson":"l1","day":1,"period":0,"length":1}]})",
       Kind::kComplete, "Horário completo", "Todas as aulas foram colocadas, sem conflitos."},
      {"three blocks left out",
       R"({"status":"partial","unplaced":[{"lesson":"l1","length":1,"message":"a"},
         {"lesson":"l1","length":1,"message":"b"},{"lesson":"l2","length":1,"message":"c"}]})",
       Kind::kPartial, "Horário parcial",
       "3 bloco(s) ficaram por colocar. Veja os motivos abaixo."},
      {"not JSON", "{", Kind::kFailure, "Erro no motor de cálculo", ""},
  };
  const SchoolDocument doc = solvable();
  for (const auto& c : cases) {
    RunIntake intake = intakeRunResult(doc, c.result);
    EXPECT_EQ(intake.notice.kind, c.kind) << c.name;
    EXPECT_EQ(intake.notice.title, c.title) << c.name;
    // The row with broken JSON expects only the kind and title, so the wording of its message
    // stays free.
    if (c.kind != Kind::kFailure) {
      EXPECT_EQ(intake.notice.message, c.message) << c.name;
    }
    // Only complete and partial results may be stored; the other kinds leave nothing to keep.
    EXPECT_EQ(intake.accepted(), c.kind == Kind::kComplete || c.kind == Kind::kPartial) << c.name;
  }
}

TEST(RunSnapshots, ChecksAgainstTheSnapshotAndKeepsEditsMadeDuringTheRun) {
  DocumentStore store;
  store.open(solvable(), "/escolas/escola.horario");
  RunSnapshots runs;
  Result<StartedRun> run = runs.start(store, false);
  ASSERT_TRUE(run);
  // The run hands out the problem text built from the document as it is at the start.
  EXPECT_EQ(run->problem, writeEngineProblem(buildProblem(*store.doc())));
  // Taken before the rename below, so it describes the data the engine was given rather than the
  // data at the end.
  const std::string signature = computeDataSignature(*store.doc());

  // The user renames the teacher while the engine runs.
  store.update([](SchoolDocument& d) { d.teachers.edit()[0].name = "Ana M."; });
  RunNotice notice = runs.finish(
      store, run->id,
      R"({"status":"complete","placements":[{"lesson":"l1","day":1,"period":0,"length":1}]})");
  EXPECT_EQ(notice.kind, Kind::kComplete);
  ASSERT_TRUE(store.doc()->timetable);
  EXPECT_EQ(store.doc()->teachers.get()[0].name, "Ana M.");
  // The timetable carries the signature of the snapshot. The renamed teacher makes the current
  // data differ from it, which is why the view then reports the timetable as out of date.
  EXPECT_EQ(store.doc()->timetable->dataSignature, signature);
  EXPECT_FALSE(runPanelView(store.doc())["summary"]["outOfDate"].is_null());
  // Finishing a run drops its snapshot, so the list does not grow from run to run.
  EXPECT_EQ(runs.size(), 0u);

  // One undo step takes the timetable away again and keeps the edit.
  ASSERT_TRUE(store.undo());
  EXPECT_FALSE(store.doc()->timetable);
  EXPECT_EQ(store.doc()->teachers.get()[0].name, "Ana M.");
}

TEST(RunSnapshots, StoresNothingWhenTheResultIsRefusedOrTheSchoolWasClosed) {
  const std::string sound =
      R"({"status":"complete","placements":[{"lesson":"l1","day":1,"period":0,"length":1}]})";
  // The first row uses day 9, while the school has days 0 to 5. The second has a sound result, so
  // only the reopening can be the reason for its refusal.
  const struct {
    const char* name;
    std::string result;
    bool reopen;  // another school opened during the run
    std::string message;
  } cases[] = {
      {"rejected",
       R"({"status":"complete","placements":[{"lesson":"l1","day":9,"period":0,"length":1}]})",
       false,
       "A verificação encontrou 1 problema(s): 7.ª A / Matemática: aula num dia não lectivo."},
      {"school reopened", sound, true,
       "A escola foi fechada durante o cálculo; o horário calculado não foi guardado."},
  };
  for (const auto& c : cases) {
    DocumentStore store;
    store.open(solvable(), "/escolas/escola.horario");
    RunSnapshots runs;
    const std::uint64_t id = runs.start(store, false)->id;
    // Opens an equal school under another path, so the run has to be tied to the opened document
    // and not to its content.
    if (c.reopen) store.open(solvable(), "/escolas/outra.horario");
    // Read after the possible reopening, so that only a change made by finish would show up in the
    // comparison.
    const std::uint64_t revision = store.revision();
    RunNotice notice = runs.finish(store, id, c.result);
    EXPECT_TRUE(notice.isError()) << c.name;
    EXPECT_EQ(notice.message, c.message) << c.name;
    EXPECT_EQ(store.revision(), revision) << c.name;
    EXPECT_FALSE(store.doc()->timetable) << c.name;
  }
  DocumentStore store;
  RunSnapshots runs;
  EXPECT_FALSE(runs.start(store, false)) << "no school open";
  // The failed start above created no run, so no id can be known here, and even a sound result is
  // refused.
  EXPECT_EQ(runs.finish(store, 42, sound).kind, Kind::kFailure) << "unknown run";
}

TEST(RunningStatus, FollowsThePhaseOfTheMergedProgress) {
  // Each line is merged into the earlier ones, so the phase from the first stays when the second
  // brings only the solution count. Text that is not JSON, or not an object, changes nothing. Zero
  // solutions and attempt 0 are left out, but 0 unplaced blocks are shown. An unknown phase reads
  // as preparation, and stopping overrides the phase.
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
  // Seconds are rounded, not cut: 2500 ms reads as 3 s.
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
    Json j = solvableJson();
    // Takes the teacher away from biology again, which is the data error that must disable the run
    // buttons.
    if (c.dataError) j["lessons"][1]["teacherId"] = nullptr;
    if (c.locked >= 0) {
      j["timetable"] = testing::tinySchoolJson()["timetable"];
      // The fixture places only one block, so a second is added to have two that can be locked. A
      // row with more than 2 would index past the array, where a JSON array grows with null
      // entries.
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
    // The confirmation belongs to having a stored timetable at all, even with nothing locked,
    // while the empty notice shows only without one.
    EXPECT_EQ(view["confirmFresh"].is_null(), c.locked < 0) << c.name;
    EXPECT_EQ(view["empty"].is_null(), c.locked >= 0) << c.name;
  }
}

TEST(RunPanelView, SummarisesTheStoredTimetableAndItsMissingLessons) {
  Json j = solvableJson();
  // The fixture marks the teacher as unavailable on day 0, period 0, just where the stored
  // mathematics block begins. Without clearing it the badge could not say "Sem conflitos".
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
  // The stored block has length 2 and the plan asks for 5 + 3 periods, hence 2 / 8 here and 6
  // missing further down.
  EXPECT_EQ(badges, (std::vector<std::string>{"Parcial", "2 / 8 tempos colocados", "Sem conflitos",
                                              "2 tempo(s) vazio(s) nas turmas",
                                              "Optimizado (SAT) · 1.5 s"}));
  // Only the ending is compared, because the text before it is a date that depends on the local
  // time zone.
  EXPECT_TRUE(summary["generated"].get<std::string>().ends_with(
      " · interrompido pelo utilizador · com alterações manuais"));
  EXPECT_FALSE(summary["outOfDate"].is_null()) << "the fixture's signature is made up";
  const nlohmann::json& missing = view["missing"];
  EXPECT_EQ(missing["title"],
            "Aulas por colocar (6 tempos) — pode colocá-las à mão no editor, por turma");
  // Four entries give three reasons: the repeated one is listed once, in the order of first
  // appearance.
  EXPECT_EQ(missing["reasons"], nlohmann::json::parse(R"(["Sem tempo","Sala ocupada","x"])"));
  EXPECT_EQ(missing["showMore"], "Mostrar as outras 2");
}

// The result depends on the process's time zone, so it is fixed to Maputo, and tzset makes the C
// library read the changed variable.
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
