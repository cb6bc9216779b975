// Runs the built calvara-cli on small files written by the test.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "cli_fixture.h"
#include "core/school_fixture.h"
#include "core/util/version.h"

namespace calvara {
namespace {

using testing::CliRun;
using testing::CliTest;
using testing::readText;
using testing::runCli;
namespace fs = std::filesystem;

// The commands that the help and README tests below go through. A new command has to be added here
// to be covered by both.
constexpr const char* kCommands[] = {"validate", "check",  "new",       "normalize", "solve",
                                     "verify",   "export", "signature", "problem",   "import-fet"};

TEST_F(CliTest, ValidatePrintsOkOrTheReadingError) {
  auto bad = testing::tinySchoolJson();
  // An empty list is still good JSON, so the error can name the field and what was expected of it.
  // The lone brace further down cannot be parsed at all and gets the general message. The last
  // case puts a UTF-8 byte order mark before a good file, which must be accepted.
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
  // One path is missing, one is a folder and one is a device. /dev/zero has no end, so it has to
  // be refused for its type; reading it to the end would hang the test.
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
  // The expected text comes from the same reader and writer, called in this process on the same
  // input, so the test holds no copy of the file form. The check after it looks for an area
  // written out as an empty string, as the input lost one.
  EXPECT_EQ(text.str(), writeDocument(readDocument(j.dump()).value()));
  EXPECT_NE(text.str().find("\"area\": \"\""), std::string::npos);
}

TEST_F(CliTest, NewMakesTheWizardSchool) {
  std::string out = (dir_ / "nova.horario").string();
  // The single quotes keep the spaces around the name through the shell, so it is the tool that
  // has to trim them.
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
  // Grades 1 and 2 get one class each. Grade 10 gets two in section A and one in section B, and
  // --gender-from 10 splits those three into six, which makes 2 + 6 = 8. The two classes of
  // section A are numbered A1 and A2, while the single one of section B has no number.
  EXPECT_EQ(names,
            (std::vector<std::string>{"1.ª A", "2.ª A", "10.ª A1 — Masculino", "10.ª A1 — Feminino",
                                      "10.ª A2 — Masculino", "10.ª A2 — Feminino",
                                      "10.ª B — Masculino", "10.ª B — Feminino"}));
  // Grades 1 and 2 have 3 subjects each; sections A and B of grade 10 have 10 each.
  EXPECT_EQ(doc->lessons.size(), 2u * 3 + 6u * 10);
  EXPECT_EQ(r.output, "Escola criada com 8 turma(s) e 66 atribuição(ões).\n");
}

// A wrong argument is named first, with its value, then the help it belongs to is pointed at.
TEST_F(CliTest, AWrongArgumentIsNamedWithItsValue) {
  // The test does not create a.horario, b.horario or e.json: a wrong argument has to be reported
  // before an input file is opened. Where several things could be said, the expected line is the
  // one sentence that must come first.
  const struct {
    std::string args;
    std::string firstLine;
  } cases[] = {
      {"", "Falta o comando."},
      {"frobnicate", "Comando desconhecido: frobnicate."},
      {"validate", "Falta o argumento FICHEIRO."},
      {"normalize a.horario b.horario", "Argumento a mais: b.horario."},
      {"normalize a.horario", "Falta a opção -o SAÍDA."},
      {"verify a.horario", "Falta o argumento RESULTADO.json."},
      {"problem a.horario --keep-locked --keep-locked",
       "A opção --keep-locked foi dada mais de uma vez."},
      {"new --template MZ -o x.horario", "Falta a opção --name NOME."},
      {"new --template MZ --name", "Falta o valor de --name (NOME)."},
      {"new --template MZ --name E --colour red -o x.horario", "Opção desconhecida: --colour."},
      {"new --template XX --name E -o x.horario", "O valor de --template deve ser MZ ou blank: XX"},
      {"new --template MZ --name '  ' -o x.horario", "O valor de --name não pode ficar vazio."},
      {"new --template MZ --name E --gender-from 13 -o x.horario",
       "O valor de --gender-from deve ser uma classe de 1 a 12: 13"},
      {"new --template MZ --name E --classes 10:2 -o x.horario",
       "Valor inválido de --classes em \"10:2\": indique a secção (A, B ou C) das classes 10 a "
       "12."},
      {"new --template MZ --name E --classes 1-6:10 -o x.horario",
       "Valor inválido de --classes em \"1-6:10\": o número de turmas vai de 0 a 9."},
      {"new --template MZ --name E --classes 7A:1 -o x.horario",
       "Valor inválido de --classes em \"7A:1\": só as classes 10 a 12 têm secções."},
      {"new --template MZ --name E --classes 0-3:1 -o x.horario",
       "Valor inválido de --classes em \"0-3:1\": as classes vão de 1 a 12."},
      {"new --template MZ --name E --classes 3 -o x.horario",
       "Valor inválido de --classes em \"3\": falta \":N\"."},
      {"solve a.horario --time-limit abc",
       "O valor de --time-limit deve ser um número inteiro de segundos: abc"},
      {"solve a.horario --time-limit 0",
       "O valor de --time-limit deve ser um número inteiro de segundos: 0"},
      {"solve a.horario --seed 1.5", "O valor de --seed deve ser um número inteiro: 1.5"},
      {"solve a.horario -o", "Falta o valor de -o (SAÍDA)."},
      {"solve a.horario --rapido", "Opção desconhecida: --rapido."},
      {"export a.horario -o x.pdf", "Falta --kind TIPO ou --selection ESCOLHA.json."},
      {"export a.horario --kind turmas --selection e.json -o x.pdf",
       "Use --kind ou --selection, não os dois."},
      {"export a.horario --kind horarios -o x.pdf",
       "O valor de --kind deve ser um destes: turmas, professores, salas, geral, disciplina, "
       "distribuicao, substituicoes, salasLivres: horarios"},
      {"export a.horario --kind salasLivres --day sexta -o x.pdf",
       "O valor de --day deve ser o número de um dia (0 para o primeiro): sexta"},
      {"export a.horario --kind geral -o x.doc",
       "O nome dado a -o deve terminar em .pdf, .xlsx ou .json: x.doc"},
  };
  for (const auto& c : cases) {
    const CliRun r = runCli(c.args);
    EXPECT_EQ(r.exitCode, 2) << c.args;
    // The first word decides which help is pointed at. For "normalize a.horario" it is
    // "normalize", so the line ends in "calvara-cli normalize --help". For "validate" there is no
    // space, find gives npos and substr keeps the whole text. Empty arguments and "frobnicate"
    // lead to the program's own "calvara-cli --help".
    const std::string command = c.args.substr(0, c.args.find(' '));
    const bool known = !command.empty() && command != "frobnicate";
    EXPECT_EQ(r.output, c.firstLine + "\nPara ajuda: calvara-cli " +
                            (known ? command + " " : std::string()) + "--help\n")
        << c.args;
  }
  // The tool inherits the working directory of the test, so this relative name is the file that
  // the refused "new" commands would have written.
  EXPECT_FALSE(fs::exists("x.horario"));
}

TEST_F(CliTest, CheckPrintsErrorsFirstAndFailsOnAnError) {
  auto clean = testing::tinySchoolJson();
  // With a teacher on this lesson the school has nothing to report; the two variants below build
  // on it.
  clean["lessons"][1]["teacherId"] = "t1";
  auto warningOnly = clean;
  warningOnly["shifts"][0]["bigBreakAfter"] = 6;
  // Builds on warningOnly, so this school has both problems. That lets the last case check the
  // order, error before warning, and that the exit code turns from 0 to 1 because of the error
  // alone.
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
  // Wrong usage exits with 2, a file that cannot be read as a school with 1.
  EXPECT_EQ(runCli("check").exitCode, 2);
  EXPECT_EQ(runCli("check '" + write("x.horario", "{") + "'").exitCode, 1);
}

TEST_F(CliTest, NewBlankSchoolHasOnlyPlanWarnings) {
  std::string out = (dir_ / "branca.horario").string();
  CliRun made =
      runCli("new --template blank --name Escola --classes 1-9:1,10-12C:1 -o '" + out + "'");
  ASSERT_EQ(made.exitCode, 0) << made.output;
  // 1-9:1 makes nine classes and 10-12C:1 makes three, 12 in all; the blank template brings no
  // lessons.
  EXPECT_EQ(made.output, "Escola criada com 12 turma(s) e 0 atribuição(ões).\n");
  // Only the warnings that a blank plan has no column for any class.
  CliRun checked = runCli("check '" + out + "'");
  EXPECT_EQ(checked.exitCode, 0);
  // Compares the first line only, which is about the first class.
  EXPECT_EQ(checked.output.substr(0, checked.output.find('\n')),
            "Aviso (Turmas): Não há plano de estudos para a turma 1.ª A.");
}

// The usage, the one sentence and the examples of the program and of each of its commands.
TEST_F(CliTest, TheProgramAndEachCommandAnswerHelp) {
  const CliRun program = runCli("--help");
  EXPECT_EQ(program.exitCode, 0);
  EXPECT_TRUE(program.output.starts_with("Uso: calvara-cli COMANDO [ARGUMENTOS]\n"))
      << program.output;
  EXPECT_EQ(runCli("-h").output, program.output);
  EXPECT_EQ(runCli("--version").output, "calvara-cli " + coreVersion() + "\n");
  for (const char* command : kCommands) {
    SCOPED_TRACE(command);
    // The line break and two spaces before the name and the space after it tie the match to an
    // indented entry of the list, so a mention elsewhere in a sentence does not count.
    EXPECT_NE(program.output.find(std::string("\n  ") + command + " "), std::string::npos);
    const CliRun help = runCli(std::string(command) + " --help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.output.starts_with(std::string("Uso: calvara-cli ") + command)) << help.output;
    EXPECT_NE(help.output.find("\nExemplo"), std::string::npos) << help.output;
    // Asked anywhere among the arguments, even beside wrong ones.
    EXPECT_EQ(runCli(std::string(command) + " x.horario --nada -h").output, help.output);
  }
}

// cli/README.md gives the usage of every command as the command's own help does.
TEST_F(CliTest, TheReadmeAgreesWithTheHelp) {
  std::ifstream in(std::string(CALVARA_SOURCE_DIR) + "/cli/README.md");
  const std::string readme((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A README that could not be opened also reads as empty text, so this stops the test before the
  // searches.
  ASSERT_FALSE(readme.empty());
  for (const char* command : kCommands) {
    const std::string help = runCli(std::string(command) + " --help").output;
    // The usage paragraph, its wrapped lines joined again.
    std::istringstream lines(help.substr(5, help.find("\n\n") - 5));
    // The cut skips the five characters of "Uso: " and ends before the first blank line. For "Uso:
    // a\n  b\n\n" the blank line is found at 10, so 10 - 5 = 5 characters remain, "a\n  b". The
    // loop strips the indent and joins the lines with one space to "a b", the form the README has
    // between backticks.
    std::string usage, line;
    while (std::getline(lines, line)) {
      usage += (usage.empty() ? "" : " ") + line.substr(line.find_first_not_of(' '));
    }
    EXPECT_NE(readme.find("`" + usage + "`"), std::string::npos) << usage;
  }
}

// An existing school is replaced only with --force, and then as the window saves one: with a
// backup copy of what it replaced.
TEST_F(CliTest, ASchoolIsReplacedOnlyWithForceAndKeepsABackup) {
  const std::string original = testing::fileText(testing::tinySchoolJson());
  // A different school from the original, so a replaced file can be told apart by its text, and
  // one that solve can finish within its 5 seconds.
  const std::string in = write("entrada.horario", testing::fileText(testing::solvableSchoolJson()));
  const std::string out = (dir_ / "escola.horario").string();
  const std::string ways[] = {"new --template MZ --name E -o '" + out + "'",
                              "normalize '" + in + "' -o '" + out + "'",
                              "solve '" + in + "' --time-limit 5 -o '" + out + "'"};
  for (const std::string& way : ways) {
    SCOPED_TRACE(way);
    // The tool keeps its backups under this folder. Clearing it and writing the original again
    // makes each way start alike, so the copies found belong to this round.
    fs::remove_all(dir_ / "dados");
    write("escola.horario", original);
    const CliRun refused = runCli(way);
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_EQ(refused.output, "Já existe " + out + "; use --force para o substituir.\n");
    EXPECT_EQ(runCli("validate '" + out + "'").output, "OK\n");
    EXPECT_EQ(readText(out), original);
    // A refusal leaves both the school and the backup folder untouched.
    EXPECT_TRUE(backups().empty());

    const CliRun forced = runCli(way + " --force");
    EXPECT_EQ(forced.exitCode, 0) << forced.output;
    EXPECT_NE(readText(out), original);
    EXPECT_EQ(runCli("validate '" + out + "'").output, "OK\n");
    // Exactly one copy, compared by content and not by file name, with the bytes the file had
    // before it was replaced.
    EXPECT_EQ(backups(), std::vector<std::string>{original});
  }
}

}  // namespace
}  // namespace calvara
