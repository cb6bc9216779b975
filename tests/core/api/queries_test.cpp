#include "core/api/queries.h"

#include <gtest/gtest.h>

#include <set>

namespace calvara {
namespace {

using json = nlohmann::json;

// The domains' lists are joined: a name listed twice would leave one of its entries unreachable.
TEST(Queries, EveryNameIsListedOnceAcrossTheDomains) {
  std::vector<std::string> names;
  for (const CallInfo& q : queryCatalogue()) names.emplace_back(q.name);
  EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
  for (const char* name : {"fileName", "wizardView", "planTable", "leaveNumberCell", "targetMap"}) {
    EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
  }
}

TEST(Queries, RefuseUnknownNamesAndArgumentsThatAreNotAnObject) {
  DocumentStore store;
  EXPECT_EQ(query(store, "apagarTudo", json::object()).error(),
            "Consulta desconhecida: apagarTudo.");
  EXPECT_EQ(queryText(store, "gradeChoices", json::array()).error(),
            "A consulta gradeChoices tem argumentos inválidos (esperava-se um objecto).");
  EXPECT_EQ(query(store, "planTable", json::object()).error(), "Não há nenhuma escola aberta.");
  // A query that needs no document answers without one, as value and as text alike.
  EXPECT_EQ(query(store, "gradeChoices", json::object())->size(), 12u);
  EXPECT_EQ(json::parse(*queryText(store, "gradeChoices", json::object())),
            *query(store, "gradeChoices", json::object()));
}

}  // namespace
}  // namespace calvara
