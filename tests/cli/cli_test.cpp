// Runs the built calvara-cli on small files written by the test.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "../core/school_fixture.h"
#include "cli_fixture.h"

namespace calvara {
namespace {

using testing::CliRun;
using testing::CliTest;
using testing::runCli;
namespace fs = std::filesystem;

TEST_F(CliTest, ValidatePrintsOkOrTheReadingError) {
  auto bad = testing::tinySchoolJson();
  bad["days"] = nlohmann::ordered_json::array();
  const struct {
    std::string content;
    int exitCode;
    std::string output;
  } cases[] = {
      {testing::fileText(testing::tinySchoolJson()), 0, "OK\n"},
      {testing::fileText(bad), 1,
       "O ficheiro tem dados inválidos (days: esperava-se uma lista de exactamente 6 dias).\n"},
      {"{", 1, "O ficheiro está danificado ou não é um ficheiro do Calvara.\n"},
      {"\xEF\xBB\xBF" + testing::fileText(testing::tinySchoolJson()), 0, "OK\n"},
  };
  for (const auto& c : cases) {
    CliRun r = runCli("validate '" + write("escola.horario", c.content) + "'");
    EXPECT_EQ(r.exitCode, c.exitCode) << c.output;
    EXPECT_EQ(r.output, c.output);
  }
}

TEST_F(CliTest, ValidateNamesWhatIsNoSchoolFileInPortuguese) {
  fs::create_directory(dir_ / "pasta.horario");
  const struct {
    std::string path;
    std::string reason;
  } cases[] = {
      {(dir_ / "falta.horario").string(), "O ficheiro ou a pasta não existe."},
      {(dir_ / "pasta.horario").string(), "É uma pasta e não um ficheiro."},
      {"/dev/zero", "É um dispositivo e não um ficheiro."},
  };
  for (const auto& c : cases) {
    CliRun r = runCli("validate '" + c.path + "'");
    EXPECT_EQ(r.exitCode, 1) << c.path;
    EXPECT_EQ(r.output, "Não foi possível abrir " + c.path + ": " + c.reason + "\n");
  }
}

TEST_F(CliTest, NormalizeWritesTheFileForm) {
  auto j = testing::tinySchoolJson();
  j["subjects"][0].erase("area");
  std::string in = write("in.horario", j.dump());
  std::string out = (dir_ / "out.horario").string();
  CliRun r = runCli("normalize '" + in + "' -o '" + out + "'");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  std::ifstream written(out, std::ios::binary);
  std::stringstream text;
  text << written.rdbuf();
  EXPECT_EQ(text.str(), writeDocument(readDocument(j.dump()).value()));
  EXPECT_NE(text.str().find("\"area\": \"\""), std::string::npos);
}

TEST_F(CliTest, NewMakesTheWizardSchool) {
  std::string out = (dir_ / "nova.horario").string();
  CliRun r = runCli(
      "new --template MZ --name ' Escola da Munhava ' --classes '1-2:1,10A:2,10B:1' "
      "--gender-from 10 -o '" +
      out + "'");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  std::ifstream written(out, std::ios::binary);
  std::stringstream text;
  text << written.rdbuf();
  auto doc = readDocument(text.str());
  ASSERT_TRUE(doc.ok()) << doc.error();
  EXPECT_EQ(doc->school.name, "Escola da Munhava");
  EXPECT_EQ(doc->school.country, "MZ");
  EXPECT_TRUE(doc->school.genderSeparation);
  EXPECT_EQ(doc->school.genderSeparationFromGrade, 10);
  std::vector<std::string> names;
  for (const auto& c : doc->classes) names.push_back(c.name);
  EXPECT_EQ(names,
            (std::vector<std::string>{"1.ª A", "2.ª A", "10.ª A1 — Masculino", "10.ª A1 — Feminino",
                                      "10.ª A2 — Masculino", "10.ª A2 — Feminino",
                                      "10.ª B — Masculino", "10.ª B — Feminino"}));
  // Grades 1 and 2 have 3 subjects each; sections A and B of grade 10 have 10 each.
  EXPECT_EQ(doc->lessons.size(), 2u * 3 + 6u * 10);
  EXPECT_EQ(r.output, "Escola criada com 8 turma(s) e 66 atribuição(ões).\n");
}

TEST_F(CliTest, NewRefusesWrongAnswers) {
  const struct {
    std::string args;
    std::string firstLine;
  } cases[] = {
      {"--template MZ -o x.horario",
       "Uso: calvara-cli new --template MZ|blank --name NOME [--classes TURMAS] "
       "[--gender-from CLASSE] -o FICHEIRO"},
      {"--template XX --name E -o x.horario", "Modelo desconhecido: XX (use MZ ou blank)."},
      {"--template MZ --name '  ' -o x.horario", "Indique o nome da escola."},
      {"--template MZ --name E --gender-from 13 -o x.horario",
       "A separação por género começa numa classe de 1 a 12."},
      {"--template MZ --name E --classes 10:2 -o x.horario",
       "Turmas inválidas em \"10:2\": indique a secção (A, B ou C) das classes 10 a 12."},
      {"--template MZ --name E --classes 1-6:10 -o x.horario",
       "Turmas inválidas em \"1-6:10\": o número de turmas vai de 0 a 9."},
      {"--template MZ --name E --classes 7A:1 -o x.horario",
       "Turmas inválidas em \"7A:1\": só as classes 10 a 12 têm secções."},
      {"--template MZ --name E --classes 0-3:1 -o x.horario",
       "Turmas inválidas em \"0-3:1\": as classes vão de 1 a 12."},
      {"--template MZ --name E --classes 3 -o x.horario",
       "Turmas inválidas em \"3\": falta \":N\"."},
      {"--template MZ --name E --colour red -o x.horario", "Opção desconhecida: --colour."},
  };
  for (const auto& c : cases) {
    CliRun r = runCli("new " + c.args);
    EXPECT_EQ(r.exitCode, 2) << c.args;
    EXPECT_EQ(r.output.substr(0, r.output.find('\n')), c.firstLine) << c.args;
  }
  EXPECT_FALSE(testing::fs::exists("x.horario"));
}

TEST_F(CliTest, CheckPrintsErrorsFirstAndFailsOnAnError) {
  auto clean = testing::tinySchoolJson();
  clean["lessons"][1]["teacherId"] = "t1";
  auto warningOnly = clean;
  warningOnly["shifts"][0]["bigBreakAfter"] = 6;
  auto withError = warningOnly;
  withError["lessons"][1]["teacherId"] = nullptr;
  const char* kWarning =
      "Aviso (Calendário): Turno Manhã: o intervalo maior está depois do "
      "último tempo.\n";
  const struct {
    nlohmann::ordered_json school;
    int exitCode;
    std::string output;
  } cases[] = {
      {clean, 0, "Tudo certo: os dados estão completos e coerentes.\n"},
      {warningOnly, 0, kWarning},
      {withError, 1,
       std::string("Erro (Atribuições): Falta o professor de Biologia na turma 7.ª A.\n") +
           kWarning},
  };
  for (const auto& c : cases) {
    CliRun r = runCli("check '" + write("escola.horario", testing::fileText(c.school)) + "'");
    EXPECT_EQ(r.exitCode, c.exitCode) << c.output;
    EXPECT_EQ(r.output, c.output);
  }
  EXPECT_EQ(runCli("check").exitCode, 2);
  EXPECT_EQ(runCli("check '" + write("x.horario", "{") + "'").exitCode, 1);
}

TEST_F(CliTest, NewBlankSchoolHasOnlyPlanWarnings) {
  std::string out = (dir_ / "branca.horario").string();
  CliRun made =
      runCli("new --template blank --name Escola --classes 1-9:1,10-12C:1 -o '" + out + "'");
  ASSERT_EQ(made.exitCode, 0) << made.output;
  EXPECT_EQ(made.output, "Escola criada com 12 turma(s) e 0 atribuição(ões).\n");
  // Only the warnings that a blank plan has no column for any class.
  CliRun checked = runCli("check '" + out + "'");
  EXPECT_EQ(checked.exitCode, 0);
  EXPECT_EQ(checked.output.substr(0, checked.output.find('\n')),
            "Aviso (Turmas): Não há plano de estudos para a turma 1.ª A.");
}

TEST_F(CliTest, WrongUsageExitsWithTwo) {
  for (const char* args : {"", "frobnicate", "validate", "normalize a.horario b.horario"}) {
    EXPECT_EQ(runCli(args).exitCode, 2) << args;
  }
}

}  // namespace
}  // namespace calvara
