// The problem, signature and verify subcommands, run as built.
#include <gtest/gtest.h>

#include <sstream>

#include "cli_fixture.h"
#include "core/school_fixture.h"
#include "core/timetable/problem.h"

namespace calvara {
namespace {

using testing::quoted;
using Json = nlohmann::ordered_json;
using testing::CliRun;
using testing::CliTest;
using testing::runCli;
namespace fs = std::filesystem;

// Runs the built program's problem, signature and verify subcommands and checks exit code and
// printed text together. The expected text of problem and signature comes from calling the core
// directly on the same document, so a difference lies in how the command reads the file or passes
// its options on. For verify, the expected text is spelled out. Exit code 0 means the work was
// done, 1 a refused result and 2 wrong usage.
TEST_F(CliTest, ProblemAndSignatureWriteWhatTheCoreComputes) {
  Json j = testing::tinySchoolJson();
  // Without a locked placement --keep-locked would have nothing to keep, and the two problem texts
  // could not differ as the last check demands.
  j["timetable"]["placements"][0]["locked"] = true;
  SchoolDocument doc = readDocument(testing::fileText(j)).value();
  std::string file = quoted(write("escola.horario", testing::fileText(j)));

  const struct {
    std::string args;
    std::string output;
  } cases[] = {
      {"problem " + file, writeEngineProblem(buildProblem(doc))},
      {"problem " + file + " --keep-locked",
       writeEngineProblem(buildProblem(doc, {.keepLocked = true}))},
      {"signature " + file, computeDataSignature(doc) + "\n"},
  };
  for (const auto& c : cases) {
    CliRun r = runCli(c.args);
    EXPECT_EQ(r.exitCode, 0) << c.args;
    EXPECT_EQ(r.output, c.output) << c.args;
  }
  // Guards the cases themselves: equal texts would let an ignored --keep-locked pass.
  EXPECT_NE(cases[0].output, cases[1].output);
}

TEST_F(CliTest, VerifyTakesTheResultInAsTheWindowDoes) {
  std::string file = quoted(write("escola.horario", testing::fileText(testing::tinySchoolJson())));
  // The figures come from the results given. In the first case lengths 2 and 1 make 3 placed
  // periods, while the two unplaced entries count as 2 blocks although they span 3 periods. In the
  // second, days and periods are zero-based, so day 1, period 0 reads as Terça-feira, 1.º tempo,
  // and its status "complete" does not spare it from being rejected.
  const struct {
    const char* name;
    std::string result;
    int exitCode;
    std::string output;
  } cases[] = {
      {"a sound result",
       R"({"status":"partial","placements":[{"lesson":"l1","day":1,"period":0,"length":2},
          {"lesson":"l2","day":1,"period":2,"length":1,"room":true}],
          "unplaced":[{"lesson":"l1","length":2,"message":"x"},{"lesson":"l1","length":1,"message":"y"}]})",
       0, "3/5, 0 conflito(s), 2 bloco(s) por colocar\n"},
      {"a clash and a day beyond the active ones",
       R"({"status":"complete","placements":[{"lesson":"l1","day":1,"period":0,"length":1},
          {"lesson":"l2","day":1,"period":0,"length":1},{"lesson":"l1","day":5,"period":3,"length":1}]})",
       1,
       "Resultado rejeitado: A verificação encontrou 2 problema(s): A turma 7.ª A tem duas aulas "
       "no mesmo tempo (Terça-feira, 1.º tempo).\n"
       "A turma 7.ª A tem duas aulas no mesmo tempo (Terça-feira, 1.º tempo).\n"
       "7.ª A / Matemática: aula num dia não lectivo (dia inexistente, Manhã, 4.º tempo).\n"
       "3/5, 2 conflito(s), 0 bloco(s) por colocar\n"},
      // An engine that could not solve is a refused result, never an empty timetable.
      {"an engine error",
       R"({"status":"error","placements":[],"unplaced":[],
          "issues":[{"level":"error","message":"O tempo fixo de Matemática não cabe."}]})",
       1, "Não foi possível gerar o horário: O tempo fixo de Matemática não cabe.\n"},
      {"not a result", "[1]", 1,
       "Erro no motor de cálculo: O resultado do motor não contém um objecto JSON.\n"},
  };
  for (const auto& c : cases) {
    CliRun r = runCli("verify " + file + " " + quoted(write("resultado.json", c.result)));
    EXPECT_EQ(r.exitCode, c.exitCode) << c.name;
    EXPECT_EQ(r.output, c.output) << c.name;
  }
}

TEST_F(CliTest, ProblemGivesTheBenchProblemTextByteForByte) {
  fs::path dir = CALVARA_BENCH_DIR;
  // Only the school file decides whether the test is skipped.
  if (!fs::exists(dir / "mz-medium.horario")) GTEST_SKIP() << "no " << dir;
  CliRun r = runCli("problem " + quoted((dir / "mz-medium.horario").string()));
  // Binary mode keeps line endings untranslated, which a byte for byte comparison needs.
  std::ifstream in(dir / "mz-medium.problem.json", std::ios::binary);
  std::stringstream expected;
  expected << in.rdbuf();
  EXPECT_EQ(r.exitCode, 0);
  // Comparing inside EXPECT_TRUE keeps both whole texts out of the failure message.
  EXPECT_TRUE(r.output == expected.str());
}

TEST_F(CliTest, TimetableSubcommandsRefuseWrongUsage) {
  // Covers a missing file, one argument too many and a verify without its result.
  for (const char* args : {"problem", "problem a b", "signature", "verify a.horario"}) {
    EXPECT_EQ(runCli(args).exitCode, 2) << args;
  }
}

}  // namespace
}  // namespace calvara
