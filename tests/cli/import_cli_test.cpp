// calvara-cli import: a sheet's rows added to a school, each row left out named with its line
// and reason; the guessed columns printed and changed by --map.
#include "cli_fixture.h"
#include "core/model/document_format.h"
#include "core/school_fixture.h"

namespace calvara {
namespace {

using testing::CliRun;
using testing::quoted;
using testing::readText;
using testing::runCli;

// Adds nothing to CliTest beyond a name for the group. Each test imports a sheet into the tiny
// school, checks what the tool prints and then reads the written school back, so that message and
// file are both held to account.
class ImportCliTest : public testing::CliTest {};

TEST_F(ImportCliTest, ThirtyTeachersWithOneRepeatedCodeImportTwentyNine) {
  const std::string school = write("escola.horario", testing::fileText(testing::tinySchoolJson()));
  // Semicolons and Windows-1252, as a spreadsheet saves "CSV" in Portugal.
  std::string csv =
      "Lista de professores\r\nC\xf3"
      "digo;Nome;Telem\xf3vel;M\xe1x./semana\r\n";
  // The header literal above is broken after \xf3 because a hex escape takes in every hex digit
  // that follows, and the d of "digo" is one.
  for (int i = 1; i <= 30; ++i) {
    const std::string code =
        i == 30 ? "P07" : "P" + std::string(i < 10 ? "0" : "") + std::to_string(i);
    // For i = 29 the phone is 84000 followed by 1029, and the weekly maximum is 10 + 29 % 5 = 14,
    // the values checked at the end.
    csv += code + ";Professor " + std::to_string(i) + ";84000" + std::to_string(1000 + i) + ";" +
           std::to_string(10 + i % 5) + "\r\n";
  }
  const std::string sheet = write("professores.csv", csv);
  const std::string out = (dir_ / "nova.horario").string();
  const CliRun run = runCli("import " + quoted(school) + " --kind professores " + quoted(sheet) +
                            " -o " + quoted(out));
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(run.output,
            "Folha «professores», títulos na linha 2:\n"
            "  A «Código» → Código\n"
            "  B «Nome» → Nome\n"
            "  C «Telemóvel» → Telefone\n"
            "  D «Máx./semana» → Máx./semana\n"
            "Linha 32: Código repetido: «P07» já está na linha 9.\n"
            "29 professor(es) importado(s), 1 linha(s) deixada(s) de fora; gravado em " +
                out + ".\n");
  const auto doc = readDocument(readText(out));
  ASSERT_TRUE(doc) << doc.error();
  ASSERT_EQ(doc->teachers.size(), 30u);  // the school's one and the 29
  // Index 0 is the teacher the school already had, so imported row i is found at index i.
  EXPECT_EQ(doc->teachers[29].code, "P29");
  EXPECT_EQ(doc->teachers[29].phone, "840001029");
  EXPECT_EQ(doc->teachers[29].maxPerWeek, 14);
  EXPECT_EQ(runCli("validate " + quoted(out)).output, "OK\n");
}

TEST_F(ImportCliTest, MapSetsAColumnAndBadArgumentsWriteNothing) {
  const std::string school = write("escola.horario", testing::fileText(testing::tinySchoolJson()));
  const std::string sheet = write("turmas.csv", "Nome,Nível,Obs\n8.ª A,8,x\n8.ª B,oito,y\n");
  const std::string out = (dir_ / "nova.horario").string();
  // --map takes a field by its key (grade) or its Portuguese label (Sala), and a column by its
  // letter (B) or its heading (Obs).
  const CliRun run = runCli("import " + quoted(school) + " --kind turmas " + quoted(sheet) +
                            " --map grade=B,Sala=Obs -o " + quoted(out));
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("  B «Nível» → Classe\n  C «Obs» → Sala\n"), std::string::npos)
      << run.output;
  EXPECT_NE(run.output.find("Linha 3: O campo «Classe» aceita números inteiros de 1 a 12.\n"),
            std::string::npos)
      << run.output;
  const auto doc = readDocument(readText(out));
  ASSERT_TRUE(doc) << doc.error();
  // The school's own class and 8.ª A; the row left out adds none.
  ASSERT_EQ(doc->classes.size(), 2u);
  EXPECT_EQ(doc->classes[1].room, "x");

  const std::string other = (dir_ / "outra.horario").string();
  // The last case relies on the import above having written `out`: that is the file it must refuse
  // to replace.
  const struct {
    std::string args;
    int exitCode;
    std::string message;
  } refusals[] = {
      {"--kind alunos", 2, "--kind aceita professores, turmas, disciplinas ou atribuicoes."},
      {"--kind turmas --map cor=A", 2, "Campo desconhecido em --map: «cor»."},
      {"--kind turmas --sheet Outra", 1,
       "A folha «Outra» não existe em " + sheet + " (tem: turmas)."},
      {"--kind turmas -o " + quoted(out), 1,
       "Já existe " + out + "; use --force para o substituir."},
  };
  for (const auto& r : refusals) {
    // A case with its own -o keeps it; the others write to outra.horario, which must not exist
    // after the loop.
    const bool ownOut = r.args.find(" -o ") != std::string::npos;
    const CliRun refused = runCli("import " + quoted(school) + " " + quoted(sheet) + " " + r.args +
                                  (ownOut ? "" : " -o " + quoted(other)));
    EXPECT_EQ(refused.exitCode, r.exitCode) << r.args << ": " << refused.output;
    EXPECT_TRUE(refused.output.starts_with(r.message)) << refused.output;
  }
  EXPECT_FALSE(std::filesystem::exists(other));
}

}  // namespace
}  // namespace calvara
