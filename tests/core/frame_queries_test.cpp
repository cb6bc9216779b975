// The queries the frame reads: the header texts of the open school, the wizard's number entries
// and the texts of its view.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/api/queries.h"
#include "core/api/wizard_json.h"
#include "core/model/document_format.h"
#include "core/model/frame_texts.h"

namespace calvara {
namespace {

using json = nlohmann::json;

// The file state shows just the last part of the path, split at / as well as at \. Unsaved changes
// add the text after the bullet, and a school without a path says so in place of a file name.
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

// Takes one store through its states: nothing open, a new school without a path, then saved. The
// wizardSchool query only returns the document as text; the test itself reads that text and opens
// it in the store.
TEST(FrameTexts, FollowTheStoreFromNewSchoolToSaved) {
  DocumentStore store;
  EXPECT_EQ(query(store, "frameTexts", json::object()).error(), "Não há nenhuma escola aberta.");

  json answers = wizardAnswersToJson(defaultWizardAnswers(2026));
  answers["name"] = "Escola Primária de Mavalane";
  auto text = query(store, "wizardSchool", {{"answers", answers}});
  ASSERT_TRUE(text) << text.error();
  // Opening with no path leaves the school dirty, which is why both parts of the file state show
  // below.
  store.open(readDocument(text->get<std::string>()).value(), std::nullopt);
  auto texts = query(store, "frameTexts", json::object());
  ASSERT_TRUE(texts) << texts.error();
  EXPECT_EQ(*texts, json({{"heading", "— Escola Primária de Mavalane (2026)"},
                          {"fileState", "Ainda não gravado • alterações por gravar"},
                          {"saveSuggestion", "Escola Primária de Mavalane 2026"}}));

  // Gives the store its path and clears the unsaved state in one step, so the text after the
  // bullet goes as well.
  store.markSaved("/escolas/Mavalane.horario");
  EXPECT_EQ((*query(store, "frameTexts", json::object()))["fileState"], "Mavalane.horario");
}

// The three fields treat bad text differently. A year that is empty, 0 or no number keeps the
// previous value. Periods stay within 1 to 10, so 12 gives 10 and empty text gives 1. A count
// stays within 0 to 9, and 99999999999999 gives 9 although it does not fit in 32 bits.
TEST(WizardEntry, EachFieldHasItsRuleForEmptyAndOutOfRangeText) {
  DocumentStore store;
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
      {R"({"field": "periods", "text": "12", "previous": 6})", "10", nullptr},
      {R"({"field": "periods", "text": " 7 ", "previous": 6})", "7", nullptr},
      {R"({"field": "count", "text": "", "previous": 3})", "0", nullptr},
      {R"({"field": "count", "text": "99999999999999", "previous": 3})", "9", nullptr},
      {R"({"field": "turmas", "text": "1", "previous": 3})", nullptr,
       "Campo do assistente desconhecido: turmas."},
      {R"({"field": "year", "text": "2030"})", nullptr,
       "Falta o argumento «previous» da consulta wizardEntry."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    auto value = query(store, "wizardEntry", json::parse(c.args));
    // `error` decides the branch, so a failing row can leave `value` null: it is not parsed there.
    if (c.error) {
      ASSERT_FALSE(value);
      EXPECT_EQ(value.error(), c.error);
    } else {
      ASSERT_TRUE(value) << value.error();
      EXPECT_EQ(*value, json::parse(c.value));
    }
  }
}

TEST(WizardViewJson, CarriesTheDayNamesGradeLabelsAndClassesNote) {
  WizardAnswers a = defaultWizardAnswers(2026);
  json view = wizardViewToJson(wizardView(a));
  EXPECT_EQ(view["dayNames"][5], "Sábado");
  EXPECT_EQ(view["gradeLabels"][0], "1.ª classe");
  EXPECT_EQ(view["gradeLabels"][11], "12.ª classe");
  // Index 8 is the 9.ª classe, which has one count with an empty label; index 9 is the 10.ª, whose
  // three counts are labelled A, B and C.
  EXPECT_EQ(view["countLabels"][8], json::parse(R"([""])"));
  EXPECT_EQ(view["countLabels"][9], json::parse(R"(["A", "B", "C"])"));
  EXPECT_EQ(view["classesNote"],
            "Indique quantas turmas tem cada classe (pode acrescentar ou alterar depois).");

  // The second sentence of the note appears only with the separation on, and takes its grade from
  // the answers.
  a.genderSeparation = true;
  a.genderSeparationFromGrade = 8;
  EXPECT_EQ(wizardViewToJson(wizardView(a))["classesNote"],
            "Indique quantas turmas tem cada classe (pode acrescentar ou alterar depois). A partir "
            "da 8.ª classe, cada turma é criada em par: Masculino e Feminino.");
}

}  // namespace
}  // namespace calvara
