// calvara-cli import-fet: a FET file becomes a school that opens, passes the data check and
// solves, with its report beside it; an existing school is never replaced without --force.
#include <filesystem>

#include "cli_fixture.h"

namespace calvara {
namespace {

using testing::CliRun;
using testing::quoted;
using testing::readText;
using testing::runCli;

// Installed with the fet-data package, not kept with the tests. The counts expected below (17
// teachers, 6 classes, 84 assignments, 204 periods) belong to this one file.
constexpr const char* kExample =
    "/usr/share/doc/fet-data/examples/FET-5-official/Argentina/Horario_ISJ.fet";

class ImportFetTest : public testing::CliTest {};

// Follows one file through the whole chain: import, report, validation, data check and solver,
// each step working on the school the import wrote.
TEST_F(ImportFetTest, MakesASchoolThatOpensChecksAndSolves) {
  ASSERT_TRUE(std::filesystem::exists(kExample))
      << "fet-data is missing: scripts/setup.sh installs it";
  const std::string out = (dir_ / "escola.horario").string();
  const CliRun made = runCli(std::string("import-fet ") + kExample + " -o " + quoted(out));
  ASSERT_EQ(made.exitCode, 0) << made.output;
  // The report is named after the output file: escola.horario gives escola.relatorio-fet.txt in
  // the same folder.
  EXPECT_EQ(made.output,
            "Escola criada com 17 professor(es), 6 turma(s) e 84 atribuição(ões).\n"
            "6 coisa(s) não importada(s) ou mudada(s): veja " +
                (dir_ / "escola.relatorio-fet.txt").string() + ".\n");
  const std::string report = readText(dir_ / "escola.relatorio-fet.txt");
  EXPECT_TRUE(report.starts_with("Importação do ficheiro FET \"Horario_ISJ\" para a escola "))
      << report;
  // These 204 weekly periods are the same total the solver must place at the end, so none may be
  // lost between import and solution.
  EXPECT_NE(report.find("\n- atribuições: 84, com 204 tempos semanais\n"), std::string::npos)
      << report;
  // The 116 constraints of one type share a single line, and the total of 6 printed above counts
  // such lines rather than single constraints.
  EXPECT_NE(report.find("\n- 116 × ConstraintActivityPreferredRoom: o Calvara não tem esta regra"),
            std::string::npos)
      << report;

  EXPECT_EQ(runCli("validate " + quoted(out)).output, "OK\n");
  EXPECT_EQ(runCli("check " + quoted(out)).exitCode, 0);
  const CliRun solved = runCli("solve " + quoted(out) + " --time-limit 20");
  EXPECT_EQ(solved.exitCode, 0) << solved.output;
  EXPECT_NE(solved.output.find("Completo · 204 / 204 tempos colocados · Sem conflitos"),
            std::string::npos)
      << solved.output;
}

TEST_F(ImportFetTest, RefusesAnExistingSchoolAndAFileThatIsNotFet) {
  // The old file need not be a school: its text only has to be recognisable, first as left
  // untouched and later as the backup copy.
  const std::string out = write("escola.horario", "antiga");
  const CliRun refused = runCli(std::string("import-fet ") + kExample + " -o " + quoted(out));
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_EQ(refused.output, "Já existe " + out + "; use --force para o substituir.\n");
  EXPECT_EQ(readText(out), "antiga");

  // Well-formed XML with another root element, so the refusal must come from what the file holds
  // and not from a failure to parse it.
  const std::string notFet = write("lista.fet", "<lista/>");
  const CliRun bad =
      runCli("import-fet " + quoted(notFet) + " -o " + quoted((dir_ / "n.horario").string()));
  EXPECT_EQ(bad.exitCode, 1);
  EXPECT_EQ(bad.output, "Não foi possível importar " + notFet +
                            ": O ficheiro está danificado ou não é um ficheiro do FET.\n");
  EXPECT_FALSE(std::filesystem::exists(dir_ / "n.horario"));

  const CliRun forced =
      runCli(std::string("import-fet ") + kExample + " -o " + quoted(out) + " --force");
  EXPECT_EQ(forced.exitCode, 0) << forced.output;
  // Exactly one copy, holding the old text: the refused run before made none, and --force replaces
  // the file only with a backup kept.
  EXPECT_EQ(backups(), std::vector<std::string>{"antiga"});
}

}  // namespace
}  // namespace calvara
