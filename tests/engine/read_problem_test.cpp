/*
 * Checks the range limits on an engine problem one value at a time. Each case starts from the same
 * tiny valid school, changes its JSON, turns it into a problem and compares the text from
 * checkProblemRanges with the expected one. The solver is not run, so a failure here points at the
 * limits or their wording.
 */
#include "engine/read_problem.h"

#include <gtest/gtest.h>

#include <functional>

#include "tiny_school.h"

namespace calvara {
namespace {

using test::Json;
using test::TinySchool;

// What no page of the program lets a school enter is refused before it reaches the model.
TEST(ReadProblemTest, ValuesBeyondTheDocumentsRangesAreRefused) {
  // Several values sit one step past their limit (41 of 40, 13 of 12, 61 of 60), so a bound moved
  // by one would fail. Negative lesson hours are the exception: -3 must be accepted, though the
  // message for too many gives 1 as the lowest.
  const struct {
    const char* name;
    std::function<void(Json&)> spoil;
    const char* message;  // "" = accepted
  } cases[] = {
      {"as the pages allow", [](Json&) {}, ""},
      {"a lesson without periods, left out", [](Json& j) { j["lessons"][0]["hours"] = -3; }, ""},
      {"lesson of a hundred million periods",
       [](Json& j) { j["lessons"][0]["hours"] = 100'000'000; },
       "Valor fora dos limites do programa — tempos semanais de A / Mat: 100000000 (aceita-se de "
       "1 a 40)."},
      {"periods in the special room", [](Json& j) { j["lessons"][0]["roomHours"] = 41; },
       "Valor fora dos limites do programa — tempos na sala especial de A / Mat: 41 (aceita-se de "
       "0 a 40)."},
      {"thirteen periods in a shift",
       [](Json& j) {
         // The tiny school's shift already has six periods, so seven more make 13. The added ones
         // end by minute 925, which leaves the count as the only value out of range.
         for (int p = 6; p < 13; ++p)
           j["shifts"][0]["periods"].push_back({{"start", 800 + 10 * p}, {"end", 805 + 10 * p}});
       },
       "Valor fora dos limites do programa — tempos do turno Manhã: 13 (aceita-se de 1 a 12)."},
      {"a period past midnight", [](Json& j) { j["shifts"][0]["periods"][5]["end"] = 1500; },
       "Valor fora dos limites do programa — minutos de um tempo do turno Manhã: 1500 (aceita-se "
       "de 0 a 1440)."},
      {"seven days",
       [](Json& j) {
         j["days"] = Json::array({"1", "2", "3", "4", "5", "6", "7"});
       },
       "Valor fora dos limites do programa — dias lectivos: 7 (aceita-se de 0 a 6)."},
      {"room for 60 classes, as the file allows",
       [](Json& j) {
         // Json::array makes the outer braces a list of one room; the inner pairs become its
         // object. Capacity has a lower limit of 1, and 60 must pass.
         j["rooms"] = Json::array({{{"id", "R"}, {"name", "Campo"}, {"capacity", 60}}});
       },
       ""},
      {"room for no class",
       [](Json& j) {
         j["rooms"] = Json::array({{{"id", "R"}, {"name", "Campo"}, {"capacity", 0}}});
       },
       "Valor fora dos limites do programa — lotação da sala Campo: 0 (aceita-se 1 ou mais)."},
      {"subject's daily maximum", [](Json& j) { j["subjects"][0]["maxPerDay"] = 11; },
       "Valor fora dos limites do programa — máximo por dia da disciplina Mat: 11 (aceita-se de 1 "
       "a 10)."},
      {"teacher's daily maximum", [](Json& j) { j["teachers"][0]["maxPerDay"] = 0; },
       "Valor fora dos limites do programa — máximo por dia de T: 0 (aceita-se de 1 a 20)."},
      {"teacher's weekly maximum", [](Json& j) { j["teachers"][0]["maxPerWeek"] = 61; },
       "Valor fora dos limites do programa — máximo por semana de T: 61 (aceita-se de 1 a 60)."},
      {"pause rule", [](Json& j) { j["settings"]["maxGapConsecutive"] = -1; },
       "Valor fora dos limites do programa — Folga máxima para tempos seguidos (min) (Regras "
       "gerais): -1 (aceita-se de 0 a 60)."},
      {"time limit", [](Json& j) { j["settings"]["timeLimit"] = 1e9; },
       "Valor fora dos limites do programa — Tempo máximo de cálculo (segundos) (Regras gerais): "
       "1000000000 (aceita-se de 10 a 3600)."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TinySchool s;
    s.subject("Mat").cls("A").teacher("T").lesson("a", "A", "Mat", "T", 3);
    // The change has to come before problem(), which builds from the JSON; the school is new for
    // each case, so no change reaches the next.
    c.spoil(s.json());
    Status status = engine::checkProblemRanges(s.problem());
    // A Status is true on success, and error() is read only on failure. Comparing the full text
    // also checks the name, the number and the limits shown to the user.
    EXPECT_EQ(status ? "" : status.error(), c.message);
  }
}

}  // namespace
}  // namespace calvara
