// The queries the frame reads: the header texts of the open school as it goes from new to
// saved, and the data check as the navigation and the pages show it.
#include <gtest/gtest.h>

#include "core/api/check_data_json.h"
#include "core/api/queries.h"
#include "core/api/wizard_json.h"
#include "core/model/document_format.h"

namespace calvara {
namespace {

using json = nlohmann::json;

// Follows one store through its states: nothing open, a wizard school opened without a path, then
// saved. The header texts are asked again after each step, since they depend on the open document
// and on whether it has a file. The data check is tested apart, on a hand-made list of issues
// turned into JSON.
TEST(FrameTexts, FollowTheStoreFromNewSchoolToSaved) {
  DocumentStore store;
  EXPECT_EQ(query(store, "frameTexts", json::object()).error(), "Não há nenhuma escola aberta.");

  json answers = wizardAnswersToJson(defaultWizardAnswers(2026));
  answers["name"] = "Escola Primária de Mavalane";
  auto text = query(store, "wizardSchool", {{"answers", answers}});
  ASSERT_TRUE(text) << text.error();
  // No path is given, which is what makes the school count as not yet saved.
  store.open(readDocument(text->get<std::string>()).value(), std::nullopt);
  auto texts = query(store, "frameTexts", json::object());
  ASSERT_TRUE(texts) << texts.error();
  EXPECT_EQ(*texts, json({{"heading", "— Escola Primária de Mavalane (2026)"},
                          {"fileState", "Ainda não gravado • alterações por gravar"},
                          {"saveSuggestion", "Escola Primária de Mavalane 2026"}}));

  store.markSaved("/escolas/Mavalane.horario");
  // Only the file name is shown; the folder is dropped.
  EXPECT_EQ((*query(store, "frameTexts", json::object()))["fileState"], "Mavalane.horario");
}

TEST(DataIssues, EachPageHasItsFindingsErrorsFirst) {
  // The calendario warning is given before its error, so the expected order can only come from
  // sorting.
  const json check = dataIssuesToJson({
      {"warning", "calendario", "Os turnos Manhã e Tarde sobrepõem-se."},
      {"error", "atribuicoes", "Falta o professor de Biologia na turma 7.ª A."},
      {"error", "calendario", "Não há nenhum dia lectivo."},
  });
  EXPECT_EQ(check["findings"],
            json({{"calendario",
                   {{{"level", "error"}, {"message", "Não há nenhum dia lectivo."}},
                    {{"level", "warning"}, {"message", "Os turnos Manhã e Tarde sobrepõem-se."}}}},
                  {"atribuicoes",
                   {{{"level", "error"},
                     {"message", "Falta o professor de Biologia na turma 7.ª A."}}}}}));
  // The page has two findings, one error and one warning, yet its badge stands at 1.
  EXPECT_EQ(check["badges"]["calendario"], 1);
}

}  // namespace
}  // namespace calvara
