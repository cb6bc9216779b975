/*
 * Checks how the engine's problem text is read into a typed structure. One complete problem is
 * read and its fields are compared, above all that a null stays distinct from a value. Broken
 * texts then show the order of the checks, from JSON syntax to the top-level object to the fields,
 * and that the error says where the bad field is.
 */
#include "core/engine_contract/engine_problem.h"

#include <gtest/gtest.h>

namespace calvara {
namespace {

// maxPerDay, room and roomHours occur both as null and with a value, so one reading covers both
// outcomes.
const char* kProblem = R"({"days":["Segunda-feira","Terça-feira"],
 "shifts":[{"id":"M","name":"Manhã","periods":[{"start":420,"end":465},{"start":470,"end":515}]}],
 "subjects":[{"id":"s1","name":"Matemática","maxPerDay":null,"double":true,"room":null,"pref":"early"},
             {"id":"s2","name":"Educação Física","maxPerDay":3,"double":false,"room":"r1","pref":"none"}],
 "rooms":[{"id":"r1","name":"Campo","capacity":2}],
 "classes":[{"id":"c1","name":"1.ª A","shift":"M"}],
 "teachers":[{"id":"t1","name":"Ana","maxPerWeek":null,"maxPerDay":4,"unavailable":[[1,"M",0]]}],
 "lessons":[{"id":"l1","class":"c1","subject":"s1","teacher":"t1","hours":3,"roomHours":null},
            {"id":"l2","class":"c1","subject":"s2","teacher":"","hours":2,"roomHours":1}],
 "fixed":[{"lesson":"l1","day":0,"period":1}],
 "settings":{"maxPerDayDefault":2,"teacherMaxPerDay":6,"teacherMaxPerWeek":24,
             "maxGapConsecutive":10,"timeLimit":60,"seed":7}})";

TEST(EngineProblemTest, ReadsEveryFieldAndKeepsNullsApart) {
  auto p = readEngineProblem(kProblem);
  ASSERT_TRUE(p.ok()) << p.error();
  EXPECT_EQ(p->days.size(), 2u);
  EXPECT_EQ(p->shifts[0].periods[1].start, 470);
  EXPECT_FALSE(p->subjects[0].maxPerDay.has_value());
  EXPECT_EQ(p->subjects[1].maxPerDay, 3);
  EXPECT_TRUE(p->subjects[0].isDouble);
  EXPECT_FALSE(p->subjects[0].room.has_value());
  EXPECT_EQ(p->subjects[1].room, "r1");
  EXPECT_EQ(p->subjects[0].pref, "early");
  EXPECT_FALSE(p->teachers[0].maxPerWeek.has_value());
  EXPECT_EQ(p->teachers[0].maxPerDay, 4);
  ASSERT_EQ(p->teachers[0].unavailable.size(), 1u);
  // An unavailable slot arrives as a bare array, so its position decides the meaning: day, shift
  // id, period.
  EXPECT_EQ(p->teachers[0].unavailable[0].day, 1);
  EXPECT_EQ(p->teachers[0].unavailable[0].shift, "M");
  // A lesson without a teacher has an empty string here, unlike the optional fields, which are
  // absent when null.
  EXPECT_EQ(p->lessons[1].teacherId, "");
  EXPECT_FALSE(p->lessons[0].roomHours.has_value());
  EXPECT_EQ(p->lessons[1].roomHours, 1);
  EXPECT_EQ(p->fixed[0].period, 1);
  EXPECT_EQ(p->settings.seed, 7);
}

TEST(EngineProblemTest, UnreadableTextGivesPortugueseMessage) {
  // An empty days list is accepted, so the third text fails on shifts, the next field it lacks. In
  // the fourth, days has the wrong type and is reported before the missing fields.
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {"{not json", "O ficheiro do problema não é JSON válido."},
      {"[1,2]", "O ficheiro do problema não contém um objecto JSON."},
      {R"({"days":[]})", "O problema tem dados inválidos (shifts: campo obrigatório em falta)."},
      {R"({"days":"x"})", "O problema tem dados inválidos (days: esperava-se uma lista)."},
  };
  for (const auto& c : cases) {
    auto p = readEngineProblem(c.text);
    ASSERT_FALSE(p.ok()) << c.text;
    EXPECT_EQ(p.error(), c.message) << c.text;
  }
  std::string wrongHours = kProblem;
  // The 9 is the length of the text being replaced. find stops at the first match, which lies in
  // the first lesson, hence lessons.0 in the message.
  wrongHours.replace(wrongHours.find("\"hours\":3"), 9, "\"hours\":\"3\"");
  auto p = readEngineProblem(wrongHours);
  ASSERT_FALSE(p.ok());
  EXPECT_EQ(p.error(),
            "O problema tem dados inválidos (lessons.0.hours: esperava-se um número inteiro).");
}

}  // namespace
}  // namespace calvara
