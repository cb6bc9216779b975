// The data pages' queries as the user interface calls them: JSON arguments in, JSON out.
#include <gtest/gtest.h>

#include "core/api/queries.h"
#include "school_fixture.h"

namespace calvara {
namespace {

using json = nlohmann::json;

TEST(PageQueries, AnswerWithTheJsonThePagesRead) {
  DocumentStore store;
  store.open(testing::tinySchool(), "/a.horario");
  const struct {
    const char* name;
    json args;
    json expected;
  } cases[] = {
      // The cells name their field; its range is the core's.
      {"leaveNumberCell",
       {{"typed", "12.6"}, {"stored", 6}, {"field", "shift.periods"}},
       {{"shown", "10"}, {"commit", true}, {"value", 10.0}}},
      {"leaveNumberCell",
       {{"typed", ""}, {"stored", 4}, {"field", "subject.maxPerDay"}},
       {{"shown", ""}, {"commit", true}, {"value", nullptr}}},
      {"leaveNumberCell",
       {{"typed", ""}, {"stored", 4}, {"field", "room.capacity"}},
       {{"shown", "4"}, {"commit", false}, {"value", 4.0}}},
      {"leaveNumberCell",
       {{"typed", "1999"}, {"stored", 2025}, {"field", "school.year"}},
       {{"shown", "2025"}, {"commit", false}, {"value", 2025.0}}},
      {"textCellMessage", {{"field", "shift.name"}, {"text", " "}}, "Obrigatório"},
      {"textCellMessage", {{"field", "teacher.code"}, {"text", ""}}, "Obrigatório"},
      {"textCellMessage", {{"field", "teacher.name"}, {"text", ""}}, nullptr},
      {"textCellMessage", {{"field", "shift.start"}, {"text", "8h"}}, "hh:mm"},
      {"textCellMessage", {{"field", "shift.start"}, {"text", "8:00"}}, nullptr},
      {"planColumnDialog",
       {{"grade", 9.6}, {"section", "a"}},
       {{"grade", 10}, {"sectionEnabled", true}, {"exists", false}}},
      {"planColumnDialog",
       {{"grade", ""}, {"section", "A"}},
       {{"grade", 1}, {"sectionEnabled", false}, {"exists", false}}},
      {"planColumnDialog",
       {{"grade", 7}, {"section", "A"}},
       {{"grade", 7}, {"sectionEnabled", false}, {"exists", true}}},
      {"curricularAreas", json::object(), {"Ciências"}},
      {"roomUsage", json::object(), {{"r1", "BIO"}}},
      {"subjectDeleteQuestion",
       {{"id", "mat"}},
       "Apagar a disciplina \"Matemática\"?\nSerão também apagadas 1 atribuição(ões) desta "
       "disciplina."},
  };
  for (const auto& c : cases) {
    auto answer = query(store, c.name, c.args);
    ASSERT_TRUE(answer.ok()) << c.name << ": " << answer.error();
    EXPECT_EQ(*answer, c.expected) << c.name << " " << c.args.dump();
  }
}

TEST(PageQueries, RefuseMistypedArgumentsAndAMissingDocument) {
  DocumentStore store;
  EXPECT_EQ(query(store, "shiftRows", json::object()).error(), "Não há nenhuma escola aberta.");
  store.open(testing::tinySchool(), "/a.horario");
  EXPECT_EQ(query(store, "leaveNumberCell", {{"typed", "3"}, {"stored", "6"}}).error(),
            "O argumento «stored» da consulta leaveNumberCell deve ser um número ou null.");
  EXPECT_EQ(query(store, "leaveNumberCell", {{"typed", "3"}, {"stored", 6}, {"field", "shift.x"}})
                .error(),
            "Campo desconhecido: shift.x.");
  EXPECT_EQ(
      query(store, "leaveNumberCell", {{"typed", "3"}, {"stored", 6}, {"field", "shift.name"}})
          .error(),
      "O campo «Turno» não é um número.");
  EXPECT_EQ(query(store, "fieldRules", {{"form", "escola"}}).error(),
            "Formulário desconhecido: escola.");
  EXPECT_EQ(query(store, "roomDeleteQuestion", {{"id", "r9"}}).error(), "Sala não encontrada.");
}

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
