/*
 * Checks the JSON side of the new-school wizard and of the data findings: answers and views turned
 * into JSON, answers read back, and the store and query calls built on them. Several tests start
 * from the default answers of 2026, change a few fields and compare the resulting JSON, text or
 * error message. The later ones go through a DocumentStore, where answers that read become an open
 * school and answers that do not leave the store as it was. The expected texts are the Portuguese
 * ones, compared letter for letter.
 */
#include "core/api/json_convert.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/api/queries.h"
#include "core/api/store_entry.h"
#include "core/model/frame_texts.h"
#include "school_fixture.h"

namespace calvara {
namespace {

using json = nlohmann::json;
using testing::SequentialIds;

// The default answers of 2026 in their JSON form, with one change applied by `edit`.
json answersWith(void (*edit)(json&)) {
  // `edit` is a plain function pointer, so the lambdas passed in cannot capture anything. The
  // answers are built anew on each call, so one edit does not reach the next case.
  json a = wizardAnswersToJson(defaultWizardAnswers(2026));
  edit(a);
  return a;
}

TEST(WizardAnswersJson, ReadsBackWhatItWrites) {
  WizardAnswers a = defaultWizardAnswers(2031);
  a.name = "Escola Secundária de Chamanculo";
  a.locality = "Maputo";
  a.tmpl = SchoolTemplate::kBlank;
  a.genderSeparation = true;
  a.genderSeparationFromGrade = 8;
  a.days[5] = true;
  a.shifts[1] = {"Noite", "18:30", 4};
  a.grades[10] = {1, {2, 0, 3}};
  const json written = wizardAnswersToJson(a);
  EXPECT_EQ(written["template"], "blank");
  EXPECT_EQ(written["grades"][10], json::parse(R"({"shiftRow": 1, "counts": [2, 0, 3]})"));
  // Going through dump and parse tests the real text form, and the comparison of whole structs
  // below fails if a field is lost on the way out or on the way in.
  auto read = wizardAnswersFromJson(json::parse(written.dump()));
  ASSERT_TRUE(read) << read.error();
  EXPECT_EQ(*read, a);
}

// Each row breaks one thing in answers that otherwise read. The messages count from 1: shifts[1]
// is "turno 2" and grades[11] is "classe 12". List lengths are fixed (6 days, 3 counts per grade),
// a number does not pass for a boolean, and a year given as text is refused.
TEST(WizardAnswersJson, RefusesAnswersThatDoNotRead) {
  const struct {
    const char* what;
    void (*edit)(json&);
    std::string error;
  } cases[] = {
      {"missing name", [](json& a) { a.erase("name"); },
       "Falta o campo \"name\" em as respostas do assistente."},
      {"year as text", [](json& a) { a["year"] = "2026"; },
       "O campo \"year\" em as respostas do assistente devia ser um número inteiro."},
      {"unknown template", [](json& a) { a["template"] = "PT"; },
       "Modelo de escola desconhecido: PT."},
      {"five days", [](json& a) { a["days"].erase(5); },
       "O campo \"days\" em as respostas do assistente devia ter 6 elementos."},
      {"day as number", [](json& a) { a["days"][2] = 1; },
       "Os dias em as respostas do assistente devem ser verdadeiro ou falso."},
      {"shift without start", [](json& a) { a["shifts"][1].erase("start"); },
       "Falta o campo \"start\" em turno 2 de as respostas do assistente."},
      {"two counts", [](json& a) { a["grades"][11]["counts"].erase(2); },
       "O campo \"counts\" em classe 12 de as respostas do assistente devia ter 3 elementos."},
      {"not an object", [](json& a) { a = json::array(); },
       "as respostas do assistente não é um objecto JSON."},
  };
  for (const auto& c : cases) {
    auto read = wizardAnswersFromJson(answersWith(c.edit));
    ASSERT_FALSE(read) << c.what;
    EXPECT_EQ(read.error(), c.error) << c.what;
  }
}

TEST(WizardViewJson, CarriesEveryShownValue) {
  WizardAnswers a = defaultWizardAnswers(2026);
  a.genderSeparation = true;
  // An hour of 25 is no time of day: the second shift is flagged in startInvalid, its preview says
  // so in place of the times, and daysAndShiftsReady is false.
  a.shifts[1].start = "25:00";
  // One class in the 8.ª classe is created as a pair, because the separation starts at the 7.ª
  // here; hence the "2 turmas" in createLabel.
  a.grades[7].counts[0] = 1;
  const json view = wizardViewToJson(wizardView(a));
  EXPECT_EQ(view["nameError"], "Indique o nome da escola");
  EXPECT_EQ(view["dayNames"][5], "Sábado");
  EXPECT_EQ(view["gradeLabels"][0], "1.ª classe");
  EXPECT_EQ(view["gradeLabels"][11], "12.ª classe");
  EXPECT_EQ(view["countLabels"][8], json::parse(R"([""])"));
  EXPECT_EQ(view["countLabels"][9], json::parse(R"(["A", "B", "C"])"));
  EXPECT_EQ(view["classesNote"],
            "Indique quantas turmas tem cada classe (pode acrescentar ou alterar depois). A partir "
            "da 7.ª classe, cada turma é criada em par: Masculino e Feminino.");
  EXPECT_EQ(view["startInvalid"], json::parse("[false, true]"));
  EXPECT_EQ(view["shiftPreviews"], json::parse(R"(["07:00 – 12:15", "hora inválida"])"));
  EXPECT_EQ(view["daysAndShiftsReady"], false);
  // Need and capacity are compared for each grade: 28 of 30 fits, while the 7.ª classe below goes
  // over.
  EXPECT_EQ(view["gradeLoads"][0],
            json::parse(R"({"need": 28, "capacity": 30, "over": false, "text": "28 / 30"})"));
  EXPECT_EQ(view["gradeLoads"][6]["over"], true);
  EXPECT_EQ(view["createLabel"], "Criar escola (2 turmas)");

  a.name = "Escola";
  // Once a name is given, the message gives way to JSON null.
  EXPECT_EQ(wizardViewToJson(wizardView(a))["nameError"], nullptr);
}

TEST(DataIssueJson, ListsFindingsAndCountsPerPage) {
  const std::vector<DataIssue> issues = {
      {"error", "turmas", "Nome de turma repetido: 7.ª A."},
      {"warning", "turmas", "A turma 10.ª A (2.º ciclo) não tem secção."},
      {"error", "atribuicoes", "Falta o professor de Matemática na turma 7.ª A."},
  };
  EXPECT_EQ(dataIssuesToJson(issues)[2], json::parse(R"({"level": "error", "page": "atribuicoes",
                            "message": "Falta o professor de Matemática na turma 7.ª A."})"));
  EXPECT_EQ(dataIssuesToJson({}), json::array());
  const json badges = navigationBadgesToJson(navigationBadges(issues));
  EXPECT_EQ(badges.size(), navigationPages().size());
  // Only errors count on a badge: of the two findings for turmas one is a warning. The badge of
  // verificacao adds up the errors of the pages, here 1 + 1 = 2, and a page without errors still
  // gets its 0.
  EXPECT_EQ(badges["turmas"], 1);
  EXPECT_EQ(badges["atribuicoes"], 1);
  EXPECT_EQ(badges["verificacao"], 2);
  EXPECT_EQ(badges["escola"], 0);
}

// Paths are cut to their last part at / or \, and the text after the bullet follows only when
// there are unsaved changes.
TEST(FrameTexts, NameTheSchoolAndItsFileState) {
  const struct {
    std::optional<std::string> path;
    bool dirty;
    std::string text;
  } cases[] = {
      {std::nullopt, true, "Ainda não gravado • alterações por gravar"},
      {"/escolas/Mavalane 2026.horario", false, "Mavalane 2026.horario"},
      {"C:\\Escolas\\Mavalane.horario", true, "Mavalane.horario • alterações por gravar"},
  };
  for (const auto& c : cases) EXPECT_EQ(fileStateText(c.path, c.dirty), c.text);
  SchoolInfo school;
  school.name = "Escola 7/8";
  school.year = 2025;
  EXPECT_EQ(schoolHeading(school), "— Escola 7/8 (2025)");
  EXPECT_EQ(saveSuggestion(school), "Escola 7/8 2025");
}

// openWizardSchool reads the answers, builds the school and opens it in the store as unsaved work.
// Opening is not a step that can be undone, so canUndo is false right after it.
TEST(OpenWizardSchool, OpensTheNewSchoolWithoutPathAndDirty) {
  DocumentStore store;
  SequentialIds ids;
  json answers = answersWith([](json& a) {
    a["name"] = "Escola Primária de Mavalane";
    // The other counts are 0 by default, so the school gets just these two classes.
    a["grades"][0]["counts"][0] = 2;
  });
  ASSERT_TRUE(openWizardSchool(store, answers, ids));
  ASSERT_NE(store.doc(), nullptr);
  EXPECT_EQ(store.doc()->school.name, "Escola Primária de Mavalane");
  EXPECT_EQ(store.doc()->classes.size(), 2u);
  EXPECT_FALSE(store.path().has_value());
  EXPECT_TRUE(store.dirty());
  EXPECT_FALSE(store.canUndo());

  // The new school lacks every teacher: the badges count those errors.
  auto badges = query(store, "navigationBadges", json::object());
  ASSERT_TRUE(badges) << badges.error();
  EXPECT_GT((*badges)["atribuicoes"].get<int>(), 0);
  // The total on verificacao equals the count on atribuicoes, so no other page of the new school
  // has an error.
  EXPECT_EQ((*badges)["atribuicoes"], (*badges)["verificacao"]);

  auto texts = query(store, "frameTexts", json::object());
  ASSERT_TRUE(texts) << texts.error();
  EXPECT_EQ((*texts)["fileState"], "Ainda não gravado • alterações por gravar");
  EXPECT_EQ((*texts)["heading"], "— Escola Primária de Mavalane (2026)");

  // Answers that do not read must fail without touching the store: the unchanged revision shows
  // that the open school was not replaced.
  const auto before = store.revision();
  answers.erase("grades");
  EXPECT_FALSE(openWizardSchool(store, answers, ids));
  EXPECT_EQ(store.revision(), before);
}

// The store stays empty throughout: the wizard queries work from their arguments alone, while
// dataIssues needs an open school and fails.
TEST(WizardQueries, AnswerFromTheirArguments) {
  DocumentStore store;
  const struct {
    const char* name;
    const char* args;
    const char* value;  // JSON, or nullptr when the query fails with `error`
    const char* error;
  } cases[] = {
      {"wizardEntry", R"({"field": "year", "text": "2030", "previous": 2026})", "2030", nullptr},
      {"wizardEntry", R"({"field": "year", "text": "0", "previous": 2026})", "2026", nullptr},
      {"wizardEntry", R"({"field": "year", "text": "dois", "previous": 2026})", "2026", nullptr},
      {"wizardEntry", R"({"field": "periods", "text": "", "previous": 6})", "1", nullptr},
      {"wizardEntry", R"({"field": "periods", "text": "0", "previous": 6})", "1", nullptr},
      {"wizardEntry", R"({"field": "periods", "text": "12", "previous": 6})", "10", nullptr},
      {"wizardEntry", R"({"field": "count", "text": "", "previous": 3})", "0", nullptr},
      {"wizardEntry", R"({"field": "count", "text": "99999999999999", "previous": 3})", "9",
       nullptr},
      {"wizardEntry", R"({"field": "turmas", "text": "1", "previous": 3})", nullptr,
       "Campo do assistente desconhecido: turmas."},
      {"wizardView", R"({"answers": 3})", nullptr, "O argumento \"answers\" deve ser um objecto."},
      {"dataIssues", "{}", nullptr, "Não há nenhuma escola aberta."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + c.args);
    auto value = query(store, c.name, json::parse(c.args));
    // A row with an error text expects a failure, and its null `value` is then not parsed.
    if (c.error) {
      ASSERT_FALSE(value);
      EXPECT_EQ(value.error(), c.error);
    } else {
      ASSERT_TRUE(value) << value.error();
      EXPECT_EQ(*value, json::parse(c.value));
    }
  }
  // The year of the defaults comes from the argument.
  auto defaults = query(store, "wizardDefaults", json::parse(R"({"year": 2027})"));
  ASSERT_TRUE(defaults);
  EXPECT_EQ(*defaults, wizardAnswersToJson(defaultWizardAnswers(2027)));
}

}  // namespace
}  // namespace calvara
