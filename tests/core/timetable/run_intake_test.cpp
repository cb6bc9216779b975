/*
 * Feeds intakeRunResult one engine output text at a time, against the same fixture school, and
 * checks what the user would be told. The helpers build the longer texts; the table pairs a text
 * with its expected notice, and one loop runs the rows. They cover errors reported by the engine,
 * results that contradict the school's data, complete and partial timetables, and unreadable text.
 * The last rows put damage after a counted list, so the notice reveals whether the count or the
 * damage was met first.
 */
#include "core/timetable/run_intake.h"

#include <gtest/gtest.h>

#include "core/model/document_format.h"
#include "school_fixture.h"

namespace calvara {
namespace {

using Json = nlohmann::ordered_json;
using Kind = RunNotice::Kind;

// The warning is put in whatever `errors` is, so issues(0) is a list with an entry but no error,
// which must give the text for an unknown error. issues(9) numbers its messages e1 to e9; the
// expected e1 to e6 show that the first six are kept and the warning is left out.
std::string issues(int errors) {
  std::string out = R"([{"level":"warning","message":"aviso"})";
  for (int i = 1; i <= errors; ++i) {
    out += R"(,{"level":"error","message":"e)" + std::to_string(i) + "\"}";
  }
  return out + "]";
}

// `count` entries of the list `key`, then a text that is no JSON: read in full, the result would be
// refused as damaged.
std::string blocksThenDamage(const char* key, int count) {
  // The array is left open, so the text is sound JSON up to the last entry and breaks after it.
  std::string out = std::string(R"({"status":"partial",")") + key + R"(":[)";
  for (int i = 0; i < count; ++i) {
    // An entry carries the fields of both lists, day and period for placements and message for
    // unplaced, so the same text serves either key.
    out += std::string(i ? "," : "") + R"({"lesson":"l1","day":1,"period":0,"length":1,)" +
           R"("message":"m"})";
  }
  return out + ", não é JSON";
}

TEST(IntakeRunResult, TellsTheUserHowTheRunEnded) {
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
      {"a block left out of a lesson the school does not have",
       R"({"status":"partial","placements":[{"lesson":"l1","day":1,"period":0,"length":1}],
         "unplaced":[{"lesson":"l2","length":1,"message":"a"},
         {"lesson":"fantasma","length":1,"message":"b"}]})",
       Kind::kRejected, "Resultado rejeitado",
       "O resultado dá por colocar uma aula de uma atribuição que não existe."},
      {"not JSON", "{", Kind::kFailure, "Erro no motor de cálculo", ""},
      // The school's two lessons have 8 periods.
      {"nine blocks placed, refused before the rest is read", blocksThenDamage("placements", 9),
       Kind::kRejected, "Resultado rejeitado",
       "O resultado do motor tem mais blocos colocados do que as aulas do problema podem ter (no "
       "máximo 8)."},
      {"nine blocks left out", blocksThenDamage("unplaced", 9), Kind::kRejected,
       "Resultado rejeitado",
       "O resultado do motor dá por colocar mais blocos do que as aulas do problema podem ter (no "
       "máximo 8)."},
      {"eight blocks are read in full", blocksThenDamage("placements", 8), Kind::kFailure,
       "Erro no motor de cálculo", ""},
  };
  const SchoolDocument doc = testing::solvableSchool();
  for (const auto& c : cases) {
    RunIntake intake = intakeRunResult(doc, c.result);
    EXPECT_EQ(intake.notice.kind, c.kind) << c.name;
    EXPECT_EQ(intake.notice.title, c.title) << c.name;
    // For a failure the message is not compared; the empty text in those rows is no expectation.
    if (c.kind != Kind::kFailure) {
      EXPECT_EQ(intake.notice.message, c.message) << c.name;
    }
    EXPECT_EQ(intake.accepted(), c.kind == Kind::kComplete || c.kind == Kind::kPartial) << c.name;
  }
}

}  // namespace
}  // namespace calvara
