/*
 * Hands hand-made placements to the result validator and compares the violations it reports with
 * those expected. One school carries all the rules of the first test, and each case breaks a
 * single one; the second test has its own school for the weekly maximum. No solver runs here, so
 * the validator is tested by itself.
 */
#include "engine/validate.h"

#include <gtest/gtest.h>

#include <functional>

#include "tiny_school.h"

namespace calvara {
namespace {

using test::Json;
using test::TinySchool;

// Leaves the room flag unset. The special-room cases still expect violations, so an unset flag
// must count as being in the room.
EnginePlacement at(const char* lesson, int day, int period, int length = 1, bool fixed = false) {
  EnginePlacement p;
  p.lesson = lesson;
  p.day = day;
  p.period = period;
  p.length = length;
  p.fixed = fixed;
  return p;
}

// The final check finds each broken rule at the placement that breaks it, and nothing in a
// result that keeps them all.
TEST(ValidateTest, EachBrokenRuleIsFoundAtItsPlacement) {
  TinySchool s(5, 6, 2);  // 25-minute break after the third period
  s.room("Lab", 1).subject("Mat").subject("EF", true).subject("Bio", false, "Lab");
  s.cls("A").cls("B");
  // T1 is unavailable in the last period of day 0 and has a maximum of 6 periods a week and 3 a
  // day.
  s.teacher("T1", Json::array({{0, "M", 5}}), 6, 3).teacher("T2");
  s.lesson("m", "A", "Mat", "T1", 4).lesson("e", "A", "EF", "T2", 4);
  s.lesson("b", "A", "Bio", "T2", 3, 1).lesson("x", "B", "Bio", "T1", 3);
  // Because of this entry the cases begin with m at day 4, period 0; the last one moves it to day
  // 3 to break the rule.
  s.fixed("m", 4, 0);
  const struct {
    const char* name;
    std::vector<EnginePlacement> placements;
    // The index of the offending placement with its message, or -1 when the fault is something
    // absent and no placement can be blamed. Where a limit is exceeded, the placement that goes
    // over it is named, not the earlier ones.
    std::vector<std::pair<int, const char*>> found;
  } cases[] = {
      {"all kept", {at("m", 4, 0, 1, true), at("e", 0, 0, 2), at("b", 1, 0)}, {}},
      {"unknown lesson", {at("m", 4, 0, 1, true), at("z", 0, 0)}, {{1, "aula desconhecida"}}},
      {"day outside the week",
       {at("m", 4, 0, 1, true), at("e", 5, 0)},
       {{1, "dia fora da semana"}}},
      {"period outside the shift",
       {at("m", 4, 0, 1, true), at("e", 0, 5, 2)},
       {{1, "tempo fora do turno"}}},
      {"double of a single subject",
       {at("m", 4, 0, 1, true), at("m", 0, 0, 2)},
       {{1, "bloco duplo de disciplina simples"}}},
      {"double across the break",
       {at("m", 4, 0, 1, true), at("e", 0, 2, 2)},
       {{1, "tempo duplo atravessa um intervalo"}}},
      {"class twice at once",
       {at("m", 4, 0, 1, true), at("e", 0, 0, 2), at("m", 0, 1)},
       {{2, "turma em dois sítios"}}},
      {"teacher twice at once",
       {at("m", 4, 0, 1, true), at("m", 0, 0), at("x", 0, 0)},
       {{2, "professor em dois sítios"}}},
      {"teacher unavailable",
       {at("m", 4, 0, 1, true), at("m", 0, 5)},
       {{1, "professor indisponível"}}},
      {"special room full",
       {at("m", 4, 0, 1, true), at("b", 0, 0), at("x", 0, 0)},
       {{2, "sala especial cheia"}}},
      {"more in the special room than the lesson needs",
       {at("m", 4, 0, 1, true), at("b", 0, 0), at("b", 1, 0)},
       {{2, "mais tempos na sala especial"}}},
      {"subject's daily maximum",
       {at("m", 4, 0, 1, true), at("m", 0, 0), at("m", 0, 1), at("m", 0, 3)},
       {{3, "máximo diário da disciplina"}}},
      {"teacher's daily maximum",
       {at("m", 4, 0, 1, true), at("m", 0, 0), at("m", 0, 1), at("x", 0, 3), at("x", 0, 4)},
       {{4, "máximo diário do professor"}}},
      {"more periods than the lesson has",
       {at("m", 4, 0, 1, true), at("m", 0, 0), at("m", 1, 0), at("m", 2, 0), at("m", 3, 0)},
       {{4, "mais tempos do que os semanais"}}},
      {"fixed period elsewhere", {at("m", 3, 0)}, {{-1, "tempo fixo não respeitado"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EngineResult r;
    r.placements = c.placements;
    std::vector<std::pair<int, std::string>> found;
    for (const auto& v : engine::validateResult(s.problem(), r))
      found.emplace_back(v.placement, v.message);
    // Converted to std::string so that the texts are compared and not their addresses. Comparing
    // whole lists also makes an extra violation or a different order fail.
    std::vector<std::pair<int, std::string>> expected(c.found.begin(), c.found.end());
    EXPECT_EQ(found, expected);
  }
}

// The teacher's weekly maximum, counted over the whole week.
TEST(ValidateTest, WeeklyMaximumIsCountedOverTheWeek) {
  TinySchool s;
  s.subject("Mat").subject("Port").cls("A").cls("B").teacher("T", Json::array(), 3);
  s.lesson("a", "A", "Mat", "T", 2).lesson("b", "B", "Port", "T", 2);
  EngineResult r;
  // One period a day keeps the daily limits out of play. The two lessons add up to 4 against a
  // maximum of 3, so the fourth placement, index 3, is the one reported.
  r.placements = {at("a", 0, 0), at("b", 1, 0), at("a", 2, 0), at("b", 3, 0)};
  auto v = engine::validateResult(s.problem(), r);
  ASSERT_EQ(v.size(), 1u);
  EXPECT_EQ(v[0].placement, 3);
  EXPECT_EQ(v[0].message, "máximo semanal do professor");
}

}  // namespace
}  // namespace calvara
