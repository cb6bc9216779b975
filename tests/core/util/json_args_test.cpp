/*
 * Checks JsonArgs from both sides: first the refusal texts, then the reads that follow. A JsonArgs
 * is built from the call's arguments, its kind and name, and the declared specs, after which ok()
 * tells whether they match. The first test walks a table of single calls; the second reads from
 * one accepted and one refused set of arguments. The kind picks the opening of the message (acção,
 * consulta or comando), and a bad list element is named by its index, as in days.1.
 */
#include "core/util/json_args.h"

#include <gtest/gtest.h>

#include <vector>

namespace calvara {
namespace {

using json = nlohmann::json;
using T = ArgType;

// Each case checks the arguments a call gets against what it declares; `error` empty means they
// pass.
TEST(JsonArgs, CheckWhatTheCallDeclaresInTheWordingOfEveryReader) {
  const struct {
    CallKind kind;
    const char* call;
    // Presence decides about null and absence: a kNullable argument accepts null, yet leaving it
    // out is refused as a missing field.
    std::vector<ArgSpec> declared;
    // Need not be an object: the read_image row passes an array, which is refused as a whole, with
    // no field named.
    json args;
    std::string error;
  } cases[] = {
      {CallKind::kAction,
       "deleteClass",
       {{"id", T::kString}},
       json::object(),
       "A acção deleteClass tem argumentos inválidos (id: campo obrigatório em falta)."},
      {CallKind::kQuery,
       "fileName",
       {{"path", T::kString}},
       {{"path", 7}},
       "A consulta fileName tem argumentos inválidos (path: esperava-se um texto)."},
      {CallKind::kCommand,
       "read_image",
       {{"path", T::kString}},
       json::array(),
       "O comando read_image tem argumentos inválidos (esperava-se um objecto)."},
      {CallKind::kAction,
       "movePlacement",
       {{"day", T::kInteger}},
       {{"day", 1.5}},
       "A acção movePlacement tem argumentos inválidos (day: esperava-se um número inteiro)."},
      // Beyond int is not a whole number the core can hold.
      {CallKind::kAction,
       "movePlacement",
       {{"day", T::kInteger}},
       {{"day", 3000000000LL}},
       "A acção movePlacement tem argumentos inválidos (day: número inteiro fora do intervalo "
       "admitido)."},
      {CallKind::kAction, "movePlacement", {{"day", T::kInteger}}, {{"day", -2}}, ""},
      {CallKind::kQuery,
       "targetMap",
       {{"days", T::kIntegers}},
       {{"days", {0, "1"}}},
       "A consulta targetMap tem argumentos inválidos (days.1: esperava-se um número inteiro)."},
      {CallKind::kAction,
       "toggleUnavailable",
       {{"marks", T::kStrings}},
       {{"marks", {"0|m|1", 2}}},
       "A acção toggleUnavailable tem argumentos inválidos (marks.1: esperava-se um texto)."},
      {CallKind::kQuery,
       "leaveNumberCell",
       {{"stored", T::kNumber, Presence::kNullable}},
       {{"stored", nullptr}},
       ""},
      {CallKind::kQuery,
       "leaveNumberCell",
       {{"stored", T::kNumber, Presence::kNullable}},
       {{"stored", "6"}},
       "A consulta leaveNumberCell tem argumentos inválidos (stored: esperava-se um número ou "
       "null)."},
      {CallKind::kQuery,
       "leaveNumberCell",
       {{"stored", T::kNumber, Presence::kNullable}},
       json::object(),
       "A consulta leaveNumberCell tem argumentos inválidos (stored: campo obrigatório em falta)."},
      // Optional arguments may be absent or null; present, they must have their type.
      {CallKind::kQuery,
       "assignments",
       {{"classId", T::kString, Presence::kOptional}, {"clamp", T::kBoolean, Presence::kOptional}},
       {{"classId", nullptr}},
       ""},
      {CallKind::kQuery,
       "assignments",
       {{"classId", T::kString, Presence::kOptional}},
       {{"classId", 3}},
       "A consulta assignments tem argumentos inválidos (classId: esperava-se um texto ou null)."},
      {CallKind::kCommand,
       "save_document",
       {{"path", T::kString}, {"content", T::kString}},
       {{"path", "/a"}},
       "O comando save_document tem argumentos inválidos (content: campo obrigatório em falta)."},
      // Arguments no one declared are left alone.
      {CallKind::kQuery, "frameTexts", {}, {{"extra", 1}}, ""},
  };
  for (const auto& c : cases) {
    // Names the failing row by its arguments, since several rows share a call name.
    SCOPED_TRACE(c.args.dump());
    const JsonArgs args(c.args, c.kind, c.call, c.declared);
    EXPECT_EQ(args.ok(), c.error.empty());
    // The message is compared just for refused rows; an accepted row has no error to read.
    if (!args.ok()) {
      EXPECT_EQ(args.error().message, c.error);
    }
  }
}

TEST(JsonArgs, ReadWhatWasDeclaredWithFallbacksAndKeepTheFirstProblem) {
  const std::vector<ArgSpec> declared = {{"key", T::kString},
                                         {"day", T::kInteger},
                                         {"progress", T::kObject},
                                         {"days", T::kIntegers},
                                         {"min", T::kNumber, Presence::kOptional},
                                         {"clamp", T::kBoolean, Presence::kOptional},
                                         {"teacherId", T::kString, Presence::kOptional}};
  // day is a double with a whole value, which passes as an integer, whereas 1.5 is refused in the
  // table above. The three optional arguments are left out.
  const json good = {{"key", "k"}, {"day", 2.0}, {"progress", {{"phase", "x"}}}, {"days", {0, 4}}};
  JsonArgs read(good, CallKind::kQuery, "q", declared);
  EXPECT_EQ(read.text("key"), "k");
  EXPECT_EQ(read.integer("day"), 2);
  EXPECT_EQ(read.object("progress"), json({{"phase", "x"}}));
  EXPECT_EQ(read.integers("days"), (std::vector<int>{0, 4}));
  // min was not given, so the fallback 4 comes back.
  EXPECT_EQ(read.number("min", 4), 4);
  EXPECT_TRUE(read.boolean("clamp", true));
  // With no fallback to give, an absent text comes back as nullopt, which keeps it apart from an
  // empty one.
  EXPECT_EQ(read.optionalText("teacherId"), std::nullopt);
  EXPECT_TRUE(read.ok());
  // fail() lets the caller add a problem of its own after the checks have passed. Its text is used
  // as it stands, without the prefix naming the call, and a second problem does not replace the
  // first.
  read.fail("Sala não encontrada.");
  read.fail("Outro problema.");
  EXPECT_EQ(read.error().message, "Sala não encontrada.");

  // After a problem every read is empty.
  const json bad = {{"key", 5}, {"day", 2}, {"progress", json::object()}, {"days", json::array()}};
  JsonArgs refused(bad, CallKind::kAction, "movePlacement", declared);
  EXPECT_EQ(refused.text("key"), "");
  // day holds a valid 2, yet reads as 0: the bad key empties the other reads too.
  EXPECT_EQ(refused.integer("day"), 0);
  EXPECT_EQ(refused.error().message,
            "A acção movePlacement tem argumentos inválidos (key: esperava-se um texto).");
}

}  // namespace
}  // namespace calvara
