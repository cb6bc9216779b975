// The data pages' queries as the user interface calls them: JSON arguments in, JSON out.
#include <gtest/gtest.h>

#include "core/api/queries.h"
#include "school_fixture.h"

namespace calvara {
namespace {

using json = nlohmann::json;

// All rows share one store, so a query that changed the document would disturb the rows after it.
TEST(PageQueries, AnswerWithTheJsonThePagesRead) {
  DocumentStore store;
  store.open(testing::tinySchool(), "/a.horario");
  // In the number cells, 2.6 rounds to 3 and lies within 1 to 10, so it is committed. Empty text
  // commits null when allowEmpty is set. With clamp off, 1999 is below 2000, so the cell shows the
  // stored 2025 again and commits nothing. The two areas of the fixture differ only in outer
  // spaces and come back as one.
  const struct {
    const char* name;
    json args;
    json expected;
  } cases[] = {
      {"leaveNumberCell",
       {{"typed", "2.6"}, {"stored", 6}, {"min", 1}, {"max", 10}},
       {{"shown", "3"}, {"commit", true}, {"value", 3.0}}},
      {"leaveNumberCell",
       {{"typed", ""}, {"stored", 4}, {"min", 1}, {"max", 10}, {"allowEmpty", true}},
       {{"shown", ""}, {"commit", true}, {"value", nullptr}}},
      {"leaveNumberCell",
       {{"typed", "1999"}, {"stored", 2025}, {"min", 2000}, {"max", 2100}, {"clamp", false}},
       {{"shown", "2025"}, {"commit", false}, {"value", 2025.0}}},
      {"textCellMessage", {{"rule", "required"}, {"text", " "}}, "Obrigatório"},
      {"textCellMessage", {{"rule", "time"}, {"text", "8:00"}}, nullptr},
      {"curricularAreas", json::object(), {"Ciências"}},
      {"roomUsage", json::object(), {{"r1", "BIO"}}},
      {"subjectDeleteQuestion",
       {{"id", "mat"}},
       "Apagar a disciplina \"Matemática\"?\nSerão também apagadas 1 atribuição(ões) desta "
       "disciplina."},
  };
  for (const auto& c : cases) {
    auto answer = query(store, c.name, c.args);
    // Must come before the dereference below, which needs a successful answer.
    ASSERT_TRUE(answer.ok()) << c.name << ": " << answer.error();
    EXPECT_EQ(*answer, c.expected) << c.name << " " << c.args.dump();
  }
}

// The first query runs before open on purpose, to get the error for a store without a document.
// The later ones need the school: a number sent as text and a flag sent as 1 are refused rather
// than converted, and each message names the argument and the query.
TEST(PageQueries, RefuseMistypedArgumentsAndAMissingDocument) {
  DocumentStore store;
  EXPECT_EQ(query(store, "shiftRows", json::object()).error(), "Não há nenhuma escola aberta.");
  store.open(testing::tinySchool(), "/a.horario");
  EXPECT_EQ(query(store, "leaveNumberCell", {{"typed", "3"}, {"stored", "6"}}).error(),
            "O argumento «stored» da consulta leaveNumberCell deve ser um número ou null.");
  EXPECT_EQ(query(store, "leaveNumberCell", {{"typed", "3"}, {"stored", 6}, {"clamp", 1}}).error(),
            "O argumento «clamp» da consulta leaveNumberCell deve ser verdadeiro ou falso.");
  EXPECT_EQ(query(store, "roomDeleteQuestion", {{"id", "r9"}}).error(), "Sala não encontrada.");
}

// The fixture's biology lesson has no teacher, which is the single error expected; giving it one
// would empty this list.
TEST(PageQueries, VerificationIssuesComeByLevelWithTheirButtons) {
  DocumentStore store;
  store.open(testing::tinySchool(), "/a.horario");
  const json answer = *query(store, "verificationIssues", json::object());
  EXPECT_EQ(answer["errors"],
            json::array({{{"page", "atribuicoes"},
                          {"pageLabel", "Atribuições"},
                          {"message", "Falta o professor de Biologia na turma 7.ª A."}}}));
  EXPECT_EQ(answer["warnings"], json::array());
}

}  // namespace
}  // namespace calvara
