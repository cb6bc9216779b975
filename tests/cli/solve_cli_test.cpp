// calvara-cli solve, run as built: with the real engine beside it, and with stand-in engines (a
// shell script named through CALVARA_TEST_SOLVER) for the ways a run can end badly.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>

#include "cli_fixture.h"
#include "core/school_fixture.h"
#include "core/timetable/checker.h"
#include "core/timetable/problem.h"

// POSIX leaves this declaration to the program. It stands outside the namespaces so that it names
// the C library's variable, and it is passed to posix_spawn so that the tool sees the
// CALVARA_TEST_SOLVER set by the test.
extern char** environ;

namespace calvara {
namespace {

using testing::quoted;
using testing::readText;
using Json = nlohmann::ordered_json;
using testing::CliRun;
using testing::runCli;
namespace fs = std::filesystem;

// Two lessons make up the 8 periods counted in these tests: l1, Matemática, with 5, and l2,
// Biologia, with 3. It has no timetable until a run stores one.
Json solvableSchool() { return testing::solvableSchoolJson(); }

// Runs the tool on schools written to the test's folder. A test that calls useStandIn() first gets
// its script in place of the real engine, for every later run until TearDown.
class SolveTest : public testing::CliTest {
 protected:
  void TearDown() override {
    ::unsetenv("CALVARA_TEST_SOLVER");
    CliTest::TearDown();
  }

  // A stand-in engine that runs `body` (sh) with the result path in $4.
  void useStandIn(const std::string& name, const std::string& body) {
    // The file is written as plain text, so it needs the execute bit before the tool can start it.
    // setenv copies the path, which is why the local string may go out of scope.
    const std::string script = write(name + ".sh", "#!/bin/sh\n" + body + "\n");
    ::chmod(script.c_str(), 0755);
    ::setenv("CALVARA_TEST_SOLVER", script.c_str(), 1);
  }
};

TEST_F(SolveTest, ASolvableSchoolIsSolvedAndWrittenWithABackupOfTheOriginal) {
  const std::string original = testing::fileText(solvableSchool());
  const std::string file = write("escola.horario", original);
  const std::string out = (dir_ / "resolvida.horario").string();

  // The run with -o comes first, while the school's file is still the original; the run in place
  // at the end then replaces it.
  CliRun toOut = runCli("solve " + quoted(file) + " -o " + quoted(out) + " --time-limit 5");
  ASSERT_EQ(toOut.exitCode, 0) << toOut.output;
  EXPECT_NE(toOut.output.find("Horário completo: Todas as aulas foram colocadas, sem conflitos."),
            std::string::npos)
      << toOut.output;
  // The summary as the run panel counts it, and the progress line naming the tool's option.
  EXPECT_NE(toOut.output.find("Completo · 8 / 8 tempos colocados · Sem conflitos · "),
            std::string::npos)
      << toOut.output;
  EXPECT_NE(toOut.output.find("tempo máximo 5 s (pode alterar com --time-limit)"),
            std::string::npos)
      << toOut.output;
  EXPECT_EQ(readText(file), original) << "-o leaves the school's own file alone";
  EXPECT_TRUE(backups().empty()) << "a new file needs no backup copy";
  EXPECT_EQ(runCli("validate " + quoted(out)).output, "OK\n");

  // Read back from disk, so the checks below judge what was stored and not what the tool says
  // about it.
  Result<SchoolDocument> solved = readDocument(readText(out));
  ASSERT_TRUE(solved);
  ASSERT_TRUE(solved->timetable);
  const auto& placements = solved->timetable->placements.get();
  // The tool's claim of no conflicts is checked again here with the checker called directly.
  EXPECT_TRUE(checkTimetable(*solved, placements).empty());
  EXPECT_EQ(placedCount(*solved, placements), (PlacedCount{8, 8}));
  // The signature stored with the timetable must equal one computed from the school as read back,
  // so storing the result may not change the data it covers.
  EXPECT_EQ(solved->timetable->dataSignature, computeDataSignature(*solved));
  EXPECT_EQ(solved->rules.timeLimit, 60) << "the run's limit does not enter the school";

  // Without -o the school's file is replaced through the safe write, keeping a backup copy.
  CliRun inPlace = runCli("solve " + quoted(file) + " --time-limit 5 --seed 7");
  ASSERT_EQ(inPlace.exitCode, 0) << inPlace.output;
  EXPECT_TRUE(readDocument(readText(file))->timetable.has_value());
  // One copy only, since the first run made none, and it holds the school exactly as it was before
  // the timetable.
  EXPECT_EQ(backups(), std::vector<std::string>{original});
}

// A teacher away at one period of the stored timetable: the school adjusted with the fewest
// moves moves that one period and says it had to. Without a stored timetable, nothing to adjust.
TEST_F(SolveTest, FewestMovesMovesWhatMustMoveAndSaysHowMany) {
  const std::string file = write("escola.horario", testing::fileText(solvableSchool()));
  // The school has no timetable yet, so this must come before the solve below stores one.
  const CliRun none = runCli("solve " + quoted(file) + " --fewest-moves");
  EXPECT_EQ(none.exitCode, 1);
  EXPECT_EQ(none.output, "A escola " + file +
                             " não tem horário para reajustar: gere-o primeiro com "
                             "calvara-cli solve.\n");

  ASSERT_EQ(runCli("solve " + quoted(file) + " --time-limit 2").exitCode, 0);
  Json solved = Json::parse(readText(file));
  // Keeps the last placement of l1 found. Were there none, reading its day below would throw,
  // hence the assertion first.
  Json away;
  for (const Json& p : solved["timetable"]["placements"])
    if (p["lessonId"] == "l1") away = p;
  ASSERT_FALSE(away.is_null());
  // A period is written as "day|s1|period", so day 1, period 0 becomes "1|s1|0". Closing the very
  // period in use forces that placement to move.
  solved["teachers"][0]["unavailable"].push_back(std::to_string(away["day"].get<int>()) + "|s1|" +
                                                 std::to_string(away["period"].get<int>()));
  write("escola.horario", solved.dump());

  const CliRun r = runCli("solve " + quoted(file) + " --fewest-moves --time-limit 2");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("Completo · 8 / 8 tempos colocados"), std::string::npos) << r.output;
  // The count of moves equals the proven minimum, so the result is as close to the old timetable
  // as it can be.
  EXPECT_NE(
      r.output.find("\n1 aula mudou de tempo; pelo menos 1 tinha de mudar (mínimo provado).\n"),
      std::string::npos)
      << r.output;
}

// As the run panel: data with errors are refused, listed, and no engine runs.
TEST_F(SolveTest, DataWithErrorsAreRefusedAndNothingIsWritten) {
  const std::string original = testing::fileText(testing::tinySchoolJson());
  const std::string file = write("escola.horario", original);
  const fs::path ran = dir_ / "motor-correu";
  useStandIn("motor", "touch " + quoted(ran.string()));
  // Once in place and once with -o: the refusal must read the same and leave both the old and the
  // new path alone.
  for (const std::string& out :
       {std::string(), " -o " + quoted((dir_ / "nova.horario").string())}) {
    const CliRun r = runCli("solve " + quoted(file) + out);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.output,
              "Há 1 erro(s) nos dados\n"
              "• Falta o professor de Biologia na turma 7.ª A.\n"
              "Veja todos com: calvara-cli check " +
                  file + "\n");
  }
  EXPECT_FALSE(fs::exists(ran));
  EXPECT_FALSE(fs::exists(dir_ / "nova.horario"));
  EXPECT_EQ(readText(file), original);
  EXPECT_TRUE(backups().empty());
}

// A partial result is stored, and every reason of a lesson still missing is listed under the
// summary, as the run panel lists them; the reason of a lesson placed in full is not.
TEST_F(SolveTest, APartialResultListsTheReasonOfEveryMissingLesson) {
  const std::string file = write("escola.horario", testing::fileText(solvableSchool()));
  // l1 is placed in full, 2 + 1 + 1 + 1 = 5 periods, though the engine also lists it as unplaced.
  // l2 lacks all 3 of its periods, in blocks of 2 and 1.
  useStandIn(
      "motor",
      R"(echo '{"status":"partial","placements":[)"
      R"({"lesson":"l1","day":1,"period":0,"length":2},)"
      R"({"lesson":"l1","day":2,"period":0,"length":1},)"
      R"({"lesson":"l1","day":3,"period":0,"length":1},)"
      R"({"lesson":"l1","day":4,"period":0,"length":1}],"unplaced":[)"
      R"({"lesson":"l2","length":2,"message":"Biologia: o laboratório está ocupado."},)"
      R"({"lesson":"l2","length":1,"message":"Biologia: a professora não tem tempo livre."},)"
      R"({"lesson":"l1","length":1,"message":"Matemática: já colocada."}]}' > "$4")");
  const CliRun r = runCli("solve " + quoted(file));
  EXPECT_EQ(r.exitCode, 0) << r.output;
  // The two threes come from different counts: 3 blocks are the entries under "unplaced", l1's
  // included, while the 3 periods further down are 8 less the 5 placed.
  EXPECT_NE(r.output.find("Horário parcial: 3 bloco(s) ficaram por colocar. Veja os motivos "
                          "abaixo.\n"),
            std::string::npos)
      << r.output;
  EXPECT_NE(r.output.find("Parcial · 5 / 8 tempos colocados · Sem conflitos · "), std::string::npos)
      << r.output;
  EXPECT_NE(r.output.find("Aulas por colocar (3 tempos) — pode colocá-las à mão no editor, por "
                          "turma\nPode tentar gerar de novo com mais tempo de cálculo"),
            std::string::npos)
      << r.output;
  // The output must end here, so the reason given for l1 may not follow these two.
  EXPECT_TRUE(
      r.output.ends_with("\n• Biologia: o laboratório está ocupado.\n"
                         "• Biologia: a professora não tem tempo livre.\n"))
      << r.output;
  EXPECT_TRUE(readDocument(readText(file))->timetable.has_value());
}

TEST_F(SolveTest, ARunThatEndsBadlyLeavesTheSchoolAsItWas) {
  // The clash puts l1 and l2 in one period and counts as 2 problems, one for the class and one for
  // the teacher they share. In the second case the error is shown and not the warning listed
  // before it.
  const struct {
    const char* name;
    std::string engine;
    std::string output;  // a line the tool prints
  } cases[] = {
      {"a teacher clash",
       R"(echo '{"status":"complete","placements":[{"lesson":"l1","day":1,"period":0,"length":1},)"
       R"({"lesson":"l2","day":1,"period":0,"length":1}]}' > "$4")",
       "Resultado rejeitado: A verificação encontrou 2 problema(s): A turma 7.ª A tem duas aulas "
       "no mesmo tempo (Terça-feira, 1.º tempo).\n"},
      {"an engine that could not solve",
       R"(echo '{"status":"error","issues":[{"level":"warning","message":"w"},)"
       R"({"level":"error","message":"Sem turnos."}]}' > "$4")",
       "Não foi possível gerar o horário: Sem turnos.\n"},
      {"an engine that crashes", "kill -9 $$",
       "Erro no motor de cálculo: O motor terminou sem resultado (terminado pelo sinal SIGKILL): "
       "O ficheiro de resultado não existe.\n"},
      {"an engine that writes no JSON", R"(echo 'oops' > "$4")", "Erro no motor de cálculo: "},
  };
  const std::string original = testing::fileText(solvableSchool());
  for (const auto& c : cases) {
    // Written afresh for each case, so that damage done in one cannot carry over to the next.
    const std::string file = write("escola.horario", original);
    useStandIn("motor", c.engine);
    CliRun r = runCli("solve " + quoted(file));
    EXPECT_EQ(r.exitCode, 1) << c.name;
    // Searched for as a part of the output, since the last case gives only the start of its
    // message.
    EXPECT_NE(r.output.find(c.output), std::string::npos) << c.name << "\n" << r.output;
    EXPECT_EQ(readText(file), original) << c.name;
  }
}

// The engine runs in a process group of its own, out of reach of the terminal's signals: the
// tool itself must end it when it is interrupted.
TEST_F(SolveTest, InterruptingTheToolEndsItsEngineAndLeavesTheSchool) {
  const std::string original = testing::fileText(solvableSchool());
  const std::string file = write("escola.horario", original);
  const fs::path pidFile = dir_ / "motor.pid";
  // The pid is written to another name and then moved, so the file never appears half written.
  // exec turns the shell into sleep under the same pid, so the number recorded is that of the
  // process to be ended.
  useStandIn("motor", "echo $$ > " + quoted((dir_ / "motor.tmp").string()) + " && mv " +
                          quoted((dir_ / "motor.tmp").string()) + " " + quoted(pidFile.string()) +
                          " && exec sleep 60");
  for (const int signal : {SIGINT, SIGTERM}) {
    SCOPED_TRACE(signal);
    // Without this the second round would find the first round's file at once and watch a process
    // already gone.
    fs::remove(pidFile);
    const std::string cli = std::string(CALVARA_BINARY_DIR) + "/calvara-cli";
    // posix_spawn wants pointers to non-const char but does not change the strings. No shell
    // stands between, so `tool` is the tool's own pid and the signal reaches it directly.
    std::vector<char*> argv = {const_cast<char*>(cli.c_str()), const_cast<char*>("solve"),
                               const_cast<char*>(file.c_str()), nullptr};
    pid_t tool = -1;
    ASSERT_EQ(::posix_spawn(&tool, cli.c_str(), nullptr, nullptr, argv.data(), environ), 0);
    // Waits at most 400 × 25 ms = 10 s for the engine to be running; a signal sent earlier would
    // test nothing.
    for (int i = 0; i < 400 && !fs::exists(pidFile); ++i) ::usleep(25'000);
    ASSERT_TRUE(fs::exists(pidFile));
    const pid_t engine = static_cast<pid_t>(std::atol(readText(pidFile).c_str()));
    // atol gives 0 for text that is no number, and kill with pid 0 would signal the test's own
    // process group.
    ASSERT_GT(engine, 1);
    ::kill(tool, signal);
    int status = 0;
    ASSERT_EQ(::waitpid(tool, &status, 0), tool);
    // The tool must catch the signal and exit with 1; if the signal itself killed it, WIFEXITED
    // would be false.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
    // Ended with the tool: gone, or a zombie nobody reaped yet.
    bool ended = false;
    // The engine is the tool's child, not the test's, so waitpid cannot be used on it. Its state
    // is polled for up to 200 × 25 ms = 5 s instead.
    for (int i = 0; i < 200 && !ended; ++i) {
      std::ifstream stat("/proc/" + std::to_string(engine) + "/stat");
      std::string text;
      // In /proc the state letter follows the program name in brackets. A file that cannot be read
      // means the process is gone.
      ended = !std::getline(stat, text) || text.find(") Z ") != std::string::npos;
      if (!ended) ::usleep(25'000);
    }
    EXPECT_TRUE(ended);
    // Keeps a failed test from leaving the sleeping process behind.
    if (!ended) ::kill(engine, SIGKILL);
    EXPECT_EQ(readText(file), original);
  }
}

// Three placements give three findings: l1 and l2 on day 1, period 0 clash for the class and again
// for the teacher, and day 7 does not exist. Days and periods count from 0, so day 1 is
// Terça-feira and period 3 is printed as the 4th.
TEST_F(SolveTest, ARejectedResultListsEveryFindingAndTheSummary) {
  const std::string file = write("escola.horario", testing::fileText(solvableSchool()));
  useStandIn(
      "motor",
      R"(echo '{"status":"partial","placements":[{"lesson":"l1","day":1,"period":0,"length":1},)"
      R"({"lesson":"l2","day":1,"period":0,"length":1},{"lesson":"l1","day":7,"period":3,"length":1}]}' > "$4")");
  CliRun r = runCli("solve " + quoted(file));
  EXPECT_EQ(r.exitCode, 1);
  // Searched for as one piece, so the order of the findings is fixed too. The summary counts all 3
  // placed periods of 8, faulty or not, and 0 blocks because the engine listed none as unplaced.
  EXPECT_NE(r.output.find("A turma 7.ª A tem duas aulas no mesmo tempo (Terça-feira, 1.º tempo).\n"
                          "Ana Macuácua está em duas turmas ao mesmo tempo (Terça-feira, Manhã, "
                          "1.º tempo).\n"
                          "7.ª A / Matemática: aula num dia não lectivo (dia inexistente, "
                          "Manhã, 4.º tempo).\n"
                          "3/8, 3 conflito(s), 0 bloco(s) por colocar\n"),
            std::string::npos)
      << r.output;
}

}  // namespace
}  // namespace calvara
