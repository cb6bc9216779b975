// The wizard's and the verification's entries of the query table, with their JSON forms.
#include <gtest/gtest.h>

#include "core/api/queries.h"
#include "core/api/wizard_json.h"
#include "core/model/document_format.h"
#include "school_fixture.h"

namespace calvara {
namespace {

using json = nlohmann::json;

TEST(WizardQueries, DefaultsRoundTripThroughJson) {
  DocumentStore store;
  // The store holds no school here, so the defaults depend on the year argument and not on an open
  // document.
  auto defaults = query(store, "wizardDefaults", {{"year", 2026}});
  ASSERT_TRUE(defaults.ok()) << defaults.error();
  EXPECT_EQ((*defaults)["shifts"][1],
            json({{"name", "Tarde"}, {"start", "13:00"}, {"periods", 6}}));
  auto back = wizardAnswersFromJson(*defaults);
  ASSERT_TRUE(back.ok()) << back.error();
  EXPECT_EQ(*back, defaultWizardAnswers(2026));
}

TEST(WizardQueries, ViewShowsPreviewsLoadsAndTheButton) {
  DocumentStore store;
  json answers = {{"name", "Escola"},
                  {"shifts",
                   {{{"name", "Manhã"}, {"start", "07:00"}, {"periods", 3}},
                    {{"name", "Tarde"}, {"start", "13h"}, {"periods", 6}}}}};
  // Twelve rows, one for each grade, point at the first shift with 0 classes. Row 9, the 10.ª
  // classe, then gets 2, 0 and 1, which add up to the 3 in createLabel.
  answers["grades"] = json::array();
  for (int g = 1; g <= 12; ++g) answers["grades"].push_back({{"shiftRow", 0}, {"counts", {0}}});
  answers["grades"][9]["counts"] = {2, 0, 1};
  auto view = query(store, "wizardView", {{"answers", answers}});
  ASSERT_TRUE(view.ok()) << view.error();
  EXPECT_EQ((*view)["nameError"], nullptr);
  // The text 13h lacks the hour:minute form of 07:00, so the second preview reports it,
  // startInvalid marks the same position and daysAndShiftsReady turns false.
  EXPECT_EQ((*view)["shiftPreviews"], json({"07:00 – 09:45", "hora inválida"}));
  EXPECT_EQ((*view)["startInvalid"], json({false, true}));
  EXPECT_EQ((*view)["daysAndShiftsReady"], false);
  // The capacity of 15 is the first shift's 3 periods over 5 days, although the answers name no
  // days. The need of 28 exceeds it, and the load is reported even for a grade with 0 classes.
  EXPECT_EQ((*view)["gradeLoads"][0],
            json({{"grade", 1},
                  {"need", 28},
                  {"capacity", 15},
                  {"over", true},
                  {"text", "28 > 15 — escolha um turno com mais tempos ou ajuste depois"}}));
  EXPECT_EQ((*view)["createLabel"], "Criar escola (3 turmas)");
}

TEST(WizardQueries, RefusesMistypedAnswers) {
  // A row mistypes one field and leaves out the rest, so the message must name that field. Nested
  // fields are named by a path with zero-based indexes: shifts.1.periods belongs to the second
  // shift.
  const struct {
    json answers;
    std::string message;
  } cases[] = {
      {{{"year", "2026"}},
       "As respostas do assistente têm dados inválidos (year: esperava-se um número inteiro)."},
      {{{"template", "PT"}},
       "As respostas do assistente têm dados inválidos (template: esperava-se \"MZ\" ou "
       "\"blank\")."},
      {{{"days", {true, true}}},
       "As respostas do assistente têm dados inválidos (days: esperava-se uma lista de 6)."},
      {{{"shifts", {{{"name", "A"}}, {{"periods", "6"}}}}},
       "As respostas do assistente têm dados inválidos (shifts.1.periods: esperava-se um número "
       "inteiro)."},
  };
  DocumentStore store;
  for (const auto& c : cases) {
    auto view = query(store, "wizardView", {{"answers", c.answers}});
    ASSERT_FALSE(view.ok()) << c.message;
    EXPECT_EQ(view.error(), c.message);
  }
  // With no answers at all, the query's own argument check replies, so the message names the query
  // and not the wizard's answers.
  auto missing = query(store, "wizardView", json::object());
  ASSERT_FALSE(missing.ok());
  EXPECT_EQ(
      missing.error(),
      "A consulta wizardView tem argumentos inválidos (answers: campo obrigatório em falta).");
}

TEST(WizardQueries, SchoolIsAFileTextToOpen) {
  DocumentStore store;
  json answers = {{"name", "Escola"}, {"template", "blank"}, {"year", 2027}};
  auto text = query(store, "wizardSchool", {{"answers", answers}});
  ASSERT_TRUE(text.ok()) << text.error();
  // The result is a JSON string holding a whole school file. Reading it with readDocument shows
  // that it opens, with the template stored as the school's country.
  auto doc = readDocument(text->get<std::string>());
  ASSERT_TRUE(doc.ok()) << doc.error();
  EXPECT_EQ(doc->school.year, 2027);
  EXPECT_EQ(doc->school.country, "blank");
  EXPECT_EQ(query(store, "sectionName", {{"section", "C"}}).value(), "Artes Visuais e Cénicas");
}

TEST(WizardQueries, DataIssuesNeedAnOpenSchool) {
  DocumentStore store;
  auto none = query(store, "dataIssues", json::object());
  ASSERT_FALSE(none.ok());
  EXPECT_EQ(none.error(), "Não há nenhuma escola aberta.");

  store.open(testing::tinySchool(), std::nullopt);
  auto issues = query(store, "dataIssues", json::object());
  ASSERT_TRUE(issues.ok()) << issues.error();
  EXPECT_EQ((*issues)["issues"],
            json::array({{{"level", "error"},
                          {"page", "atribuicoes"},
                          {"message", "Falta o professor de Biologia na turma 7.ª A."}}}));
  // The one error counts on its own page and again on verificacao. A page without issues still
  // carries a 0; a missing key would read as null, which does not equal 0.
  EXPECT_EQ((*issues)["badges"]["atribuicoes"], 1);
  EXPECT_EQ((*issues)["badges"]["verificacao"], 1);
  EXPECT_EQ((*issues)["badges"]["horario"], 0);
  EXPECT_EQ((*issues)["badges"].size(), 10u);
}
TEST(WizardEntry, EachFieldHasItsRuleForEmptyAndOutOfRangeText) {
  DocumentStore store;
  // Year text that is empty, not a number or 0 keeps the previous year, while 1999 is raised to
  // 2000. Periods stay within 1 to 12, so 13 gives 12 and empty text gives 1. A count stays within
  // 0 to 9, and unreadable text such as 4- gives 0 instead of the previous 3.
  const struct {
    const char* args;
    const char* value;  // JSON, or nullptr when the query fails with `error`
    const char* error;
  } cases[] = {
      {R"({"field": "year", "text": "2030", "previous": 2026})", "2030", nullptr},
      {R"({"field": "year", "text": "0", "previous": 2026})", "2026", nullptr},
      {R"({"field": "year", "text": "dois", "previous": 2026})", "2026", nullptr},
      {R"({"field": "year", "text": "", "previous": 2026})", "2026", nullptr},
      {R"({"field": "periods", "text": "", "previous": 6})", "1", nullptr},
      {R"({"field": "periods", "text": "0", "previous": 6})", "1", nullptr},
      {R"({"field": "periods", "text": "13", "previous": 6})", "12", nullptr},
      {R"({"field": "periods", "text": " 7 ", "previous": 6})", "7", nullptr},
      {R"({"field": "year", "text": "1999", "previous": 2026})", "2000", nullptr},
      {R"({"field": "periods", "text": "-3", "previous": 6})", "1", nullptr},
      {R"({"field": "count", "text": "", "previous": 3})", "0", nullptr},
      {R"({"field": "count", "text": "-3", "previous": 3})", "0", nullptr},
      {R"({"field": "count", "text": "4-", "previous": 3})", "0", nullptr},
      {R"({"field": "count", "text": "99999999999999", "previous": 3})", "9", nullptr},
      {R"({"field": "turmas", "text": "1", "previous": 3})", nullptr,
       "Campo do assistente desconhecido: turmas."},
      {R"({"field": "year", "text": "2030"})", nullptr,
       "A consulta wizardEntry tem argumentos inválidos (previous: campo obrigatório em falta)."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    auto value = query(store, "wizardEntry", json::parse(c.args));
    // A non-null error selects the failure branch, so a row sets either value or error and leaves
    // the other null.
    if (c.error) {
      ASSERT_FALSE(value);
      EXPECT_EQ(value.error(), c.error);
    } else {
      ASSERT_TRUE(value) << value.error();
      // Both sides are JSON values, so 2030 in a row means the number; a string with the same
      // digits would not match.
      EXPECT_EQ(*value, json::parse(c.value));
    }
  }
}

}  // namespace
}  // namespace calvara
