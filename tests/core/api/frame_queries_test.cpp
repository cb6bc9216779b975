// The queries the frame reads: the header texts of the open school as it goes from new to
// saved.
#include <gtest/gtest.h>

#include "core/api/queries.h"
#include "core/api/wizard_json.h"
#include "core/model/document_format.h"

namespace calvara {
namespace {

using json = nlohmann::json;

TEST(FrameTexts, FollowTheStoreFromNewSchoolToSaved) {
  DocumentStore store;
  EXPECT_EQ(query(store, "frameTexts", json::object()).error(), "Não há nenhuma escola aberta.");

  json answers = wizardAnswersToJson(defaultWizardAnswers(2026));
  answers["name"] = "Escola Primária de Mavalane";
  auto text = query(store, "wizardSchool", {{"answers", answers}});
  ASSERT_TRUE(text) << text.error();
  store.open(readDocument(text->get<std::string>()).value(), std::nullopt);
  auto texts = query(store, "frameTexts", json::object());
  ASSERT_TRUE(texts) << texts.error();
  EXPECT_EQ(*texts, json({{"heading", "— Escola Primária de Mavalane (2026)"},
                          {"fileState", "Ainda não gravado • alterações por gravar"},
                          {"saveSuggestion", "Escola Primária de Mavalane 2026"}}));

  store.markSaved("/escolas/Mavalane.horario");
  EXPECT_EQ((*query(store, "frameTexts", json::object()))["fileState"], "Mavalane.horario");
}

}  // namespace
}  // namespace calvara
