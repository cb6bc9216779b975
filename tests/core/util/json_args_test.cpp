#include "core/util/json_args.h"

#include <gtest/gtest.h>

#include <functional>

namespace calvara {
namespace {

using json = nlohmann::json;

// Each case reads the arguments with one getter; `error` empty means the read succeeds.
TEST(JsonArgs, NameTheArgumentAndTheCallInOneWording) {
  const struct {
    CallKind kind;
    const char* call;
    json args;
    std::function<void(JsonArgs&)> read;
    std::string error;
  } cases[] = {
      {CallKind::kAction, "deleteClass", json::object(), [](JsonArgs& a) { a.text("id"); },
       "Falta o argumento «id» da acção deleteClass."},
      {CallKind::kQuery,
       "fileName",
       {{"path", 7}},
       [](JsonArgs& a) { a.text("path"); },
       "O argumento «path» da consulta fileName deve ser texto."},
      {CallKind::kCommand, "read_image", json::array(), [](JsonArgs& a) { a.text("path"); },
       "Os argumentos do comando read_image devem ser um objecto JSON."},
      {CallKind::kAction,
       "movePlacement",
       {{"day", 1.5}},
       [](JsonArgs& a) { a.integer("day"); },
       "O argumento «day» da acção movePlacement deve ser um número inteiro."},
      // Beyond int is not a whole number the core can hold.
      {CallKind::kAction,
       "movePlacement",
       {{"day", 3000000000LL}},
       [](JsonArgs& a) { a.integer("day"); },
       "O argumento «day» da acção movePlacement deve ser um número inteiro."},
      {CallKind::kAction,
       "movePlacement",
       {{"day", -2}},
       [](JsonArgs& a) { a.integer("day"); },
       ""},
      {CallKind::kQuery,
       "targetMap",
       {{"days", {0, "1"}}},
       [](JsonArgs& a) { a.integers("days"); },
       "O argumento «days» da consulta targetMap deve ser uma lista de números inteiros."},
      {CallKind::kAction,
       "toggleUnavailable",
       {{"marks", {"0|m|1", 2}}},
       [](JsonArgs& a) { a.texts("marks"); },
       "O argumento «marks» da acção toggleUnavailable deve ser uma lista de textos."},
      {CallKind::kQuery,
       "leaveNumberCell",
       {{"stored", nullptr}},
       [](JsonArgs& a) { EXPECT_EQ(a.numberOrNull("stored"), std::nullopt); },
       ""},
      {CallKind::kQuery,
       "leaveNumberCell",
       {{"stored", "6"}},
       [](JsonArgs& a) { a.numberOrNull("stored"); },
       "O argumento «stored» da consulta leaveNumberCell deve ser um número ou null."},
      // Optional arguments: absent takes the fallback, present must have the type.
      {CallKind::kQuery, "leaveNumberCell", json::object(),
       [](JsonArgs& a) {
         EXPECT_EQ(a.number("min", 4), 4);
         EXPECT_TRUE(a.boolean("clamp", true));
       },
       ""},
      {CallKind::kQuery,
       "leaveNumberCell",
       {{"clamp", 1}},
       [](JsonArgs& a) { a.boolean("clamp", true); },
       "O argumento «clamp» da consulta leaveNumberCell deve ser verdadeiro ou falso."},
      {CallKind::kQuery,
       "assignments",
       {{"classId", nullptr}},
       [](JsonArgs& a) { EXPECT_EQ(a.optionalText("classId"), std::nullopt); },
       ""},
      {CallKind::kQuery,
       "assignments",
       {{"classId", 3}},
       [](JsonArgs& a) { a.optionalText("classId"); },
       "O argumento «classId» da consulta assignments deve ser texto."},
      {CallKind::kCommand,
       "save_document",
       {{"path", "/a"}},
       [](JsonArgs& a) { a.check("content", ArgType::kString); },
       "Falta o argumento «content» do comando save_document."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.dump());
    JsonArgs args(c.args, c.kind, c.call);
    c.read(args);
    EXPECT_EQ(args.ok(), c.error.empty());
    if (!args.ok()) {
      EXPECT_EQ(args.error().message, c.error);
    }
  }
}

TEST(JsonArgs, KeepTheFirstProblemAndReadEmptyValuesAfterIt) {
  const json given = {{"key", 5}, {"day", 2}, {"marks", {"a"}}};
  JsonArgs args(given, CallKind::kAction, "movePlacement");
  EXPECT_EQ(args.text("key"), "");
  EXPECT_EQ(args.integer("day"), 0);
  EXPECT_TRUE(args.texts("marks").empty());
  args.fail("Outro problema.");
  EXPECT_EQ(args.error().message, "O argumento «key» da acção movePlacement deve ser texto.");

  const json good = {{"key", "k"}, {"day", 2}, {"progress", {{"phase", "x"}}}};
  JsonArgs read(good, CallKind::kQuery, "q");
  EXPECT_EQ(read.text("key"), "k");
  EXPECT_EQ(read.integer("day"), 2);
  EXPECT_EQ(read.object("progress"), json({{"phase", "x"}}));
  EXPECT_TRUE(read.ok());
  read.fail("Sala não encontrada.");
  EXPECT_EQ(read.error().message, "Sala não encontrada.");
}

}  // namespace
}  // namespace calvara
