/*
 * Solves tiny schools whose outcome is known beforehand and compares status, unplaced periods,
 * messages and issues with it. A school goes from the TinySchool builder through solveQuick to the
 * engine, and table-driven tests loop over named cases whose name SCOPED_TRACE adds to a failure.
 * Two tests go further: they apply the change a message advises and solve again to see that it
 * works. Messages are matched in Portuguese, so rewording one in the engine breaks the cases that
 * quote it. The remaining tests cover inconsistent problems and repeatability under one seed.
 */
#include "engine/solver.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <tuple>

#include "engine/validate.h"
#include "tiny_school.h"

namespace calvara {
namespace {

using test::Json;
using test::TinySchool;

// The problem is read afresh from the school's JSON at each call, so a school changed between two
// calls is solved as changed. No secondsOverride is given here; the limit stated in the school is
// its own timeLimit setting, 2 unless a test changes it.
EngineResult solveQuick(const TinySchool& school) {
  engine::SolveOptions options;
  options.workers = 2;
  return engine::solve(school.problem(), options);
}

// Sums lengths instead of counting entries: one unplaced double block adds 2, which keeps the
// figure comparable with weekly hours.
int unplacedPeriods(const EngineResult& r) {
  int n = 0;
  for (const auto& u : r.unplaced) n += u.length;
  return n;
}

// All periods of one teacher unavailable on the given days.
Json unavailableOn(std::initializer_list<int> days, int periods = 6) {
  // Entries have the form [day, shift, period] with shift M fixed. The periods argument must cover
  // the whole shift: with the default 6, a longer shift would leave its later periods free.
  Json out = Json::array();
  for (int d : days)
    for (int p = 0; p < periods; ++p) out.push_back({d, "M", p});
  return out;
}

// Filled by position, so the order of the fields matters to each entry of cases(). The const char*
// members keep no copy of their text and need string literals or other storage that outlives the
// case.
struct Case {
  const char* name;
  TinySchool school;
  const char* status;
  int unplaced;
  bool proven;
  const char* messagePart;  // expected in every unplaced message ("" = none expected)
  // Further checks on the result; null where the common ones suffice.
  std::function<void(const EngineResult&)> extra;
};

std::vector<Case> cases() {
  std::vector<Case> out;
  {
    // Class A needs 10 + 10 + 6 = 26 of its 30 periods, and so does B. With at most 2 periods a
    // day of a subject, Mat and Port need exactly 2 on each of the 5 days. The 4 free periods of a
    // class must then lie where they open no gap.
    TinySchool s;
    s.subject("Mat").subject("Port").subject("EF", true).cls("A").cls("B");
    s.teacher("T1").teacher("T2").teacher("T3");
    s.lesson("a1", "A", "Mat", "T1", 10)
        .lesson("a2", "A", "Port", "T2", 10)
        .lesson("a3", "A", "EF", "T3", 6);
    s.lesson("b1", "B", "Mat", "T2", 10)
        .lesson("b2", "B", "Port", "T1", 10)
        .lesson("b3", "B", "EF", "T3", 6);
    out.push_back({"FeasibleSchoolIsCompleteWithoutClassGaps", s, "complete", 0, true, "",
                   [](const EngineResult& r) { EXPECT_EQ(r.stats->classGaps, 0); }});
  }
  {
    // Free on days 0 and 1 with 2 periods of Mat a day, Jacinta can give 4 of the 6 periods, so 2
    // stay out.
    TinySchool s;
    s.subject("Mat").cls("A").teacher("Jacinta", unavailableOn({2, 3, 4}));
    s.lesson("a1", "A", "Mat", "Jacinta", 6);
    out.push_back({"LessonBeyondItsTeachersDaysLeavesProvenMinimum", s, "partial", 2, true,
                   "Jacinta disponível só em 2 dias", nullptr});
  }
  {
    // The break comes after period 2, so periods 3 and 4 are neighbours that a double block may
    // join.
    TinySchool s(5, 6, 2);
    s.subject("Mat", true).subject("Port").cls("A").teacher("T1").teacher("T2");
    s.lesson("a1", "A", "Mat", "T1", 5).lesson("a2", "A", "Port", "T2", 3);
    // The two entries of a1 must come back as one fixed block of length 2. The last entry names a
    // lesson that does not exist and must yield an issue without stopping the solve.
    s.fixed("a1", 1, 3).fixed("a1", 1, 4).fixed("a2", 4, 5).fixed("nada", 0, 0);
    out.push_back(
        {"FixedEntriesStayWherePinned", s, "complete", 0, true, "", [](const EngineResult& r) {
           bool dbl = false, single = false;
           for (const auto& p : r.placements) {
             // The flag takes the value of p.fixed, so the block must both lie at the pinned place
             // and be marked as fixed.
             if (p.lesson == "a1" && p.day == 1 && p.period == 3 && p.length == 2) dbl = p.fixed;
             if (p.lesson == "a2" && p.day == 4 && p.period == 5 && p.length == 1) single = p.fixed;
           }
           EXPECT_TRUE(dbl);
           EXPECT_TRUE(single);
           ASSERT_FALSE(r.issues.empty());  // the entry of an unknown lesson
         }});
  }
  {
    TinySchool s(5, 4, 1);  // break between periods 1 and 2
    // At most 2 periods a day over 5 days makes room for exactly the 10 needed, so every day
    // carries 2.
    s.subject("Mat", true, nullptr, 2).cls("A").teacher("T1").lesson("a1", "A", "Mat", "T1", 10);
    out.push_back(
        {"DoubleNeverCrossesTheBigBreak", s, "complete", 0, true, "", [](const EngineResult& r) {
           int doubles = 0;
           for (const auto& p : r.placements) {
             if (p.length == 2) {
               ++doubles;
               // Blocks may cover periods 0 and 1 or periods 2 and 3; a start at 1 would span the
               // 25-minute break, above the maxGapConsecutive of 10.
               EXPECT_TRUE(p.period == 0 || p.period == 2) << p.period;
             }
           }
           EXPECT_EQ(doubles, 5);
         }});
  }
  {
    // One day of 2 periods and a room for one class give 2 places for 3 lessons. The third lesson
    // is still placed, outside the room, so the status stays complete.
    TinySchool s(1, 2, -1);
    s.room("Campo", 1).subject("EF", false, "Campo").cls("A").cls("B").cls("C");
    s.teacher("T1").teacher("T2").teacher("T3");
    s.lesson("a", "A", "EF", "T1", 1)
        .lesson("b", "B", "EF", "T2", 1)
        .lesson("c", "C", "EF", "T3", 1);
    out.push_back(
        {"RoomCapacityIsCountedInClasses", s, "complete", 0, true, "", [](const EngineResult& r) {
           int inRoom = 0;
           // The room flag is optional and an unset one counts as 0. This adds up blocks, which
           // equals periods here because the lessons have one hour each.
           for (const auto& p : r.placements) inRoom += p.room.value_or(false);
           EXPECT_EQ(inRoom, 2);
           // The room's shortfall, proven by counting, then the lesson held elsewhere.
           ASSERT_EQ(r.issues.size(), 2u);
           EXPECT_EQ(r.issues[0].level, "warning");
           EXPECT_EQ(r.issues[0].message,
                     "A sala Campo tem 3 tempos por semana das turmas do turno Manhã, mas com a "
                     "lotação de 1 turma só cabem lá 2: 1 tempo fica fora da sala. Aumente a "
                     "lotação da sala ou reduza os tempos na sala das disciplinas que a usam "
                     "(Disciplinas).");
           // The three classes are alike, so the test does not fix which one is held elsewhere and
           // looks just for the room.
           EXPECT_NE(r.issues[1].message.find("sala Campo"), std::string::npos);
         }});
  }
  {
    TinySchool s;
    s.room("Lab", 1).subject("Ciências", false, "Lab").cls("A").teacher("T1");
    // The last argument sets roomHours to 1: of the 3 weekly periods one belongs in the Lab, and
    // the other two outside it must raise no warning.
    s.lesson("a", "A", "Ciências", "T1", 3, 1);
    out.push_back({"RoomHoursLimitThePeriodsInTheRoom", s, "complete", 0, true, "",
                   [](const EngineResult& r) {
                     int inRoom = 0;
                     for (const auto& p : r.placements) inRoom += p.room.value_or(false);
                     EXPECT_EQ(inRoom, 1);
                     EXPECT_TRUE(r.issues.empty());
                   }});
  }
  {
    TinySchool s;
    // The limit of 8 a week is what binds: 5 + 5 = 10 periods are assigned, so 2 stay out, while 5
    // days of 2 periods per subject would have held them.
    s.subject("Mat").subject("Port").cls("A").cls("B").teacher("Rui", Json::array(), 8);
    s.lesson("a", "A", "Mat", "Rui", 5).lesson("b", "B", "Port", "Rui", 5);
    out.push_back({"WeeklyMaximumLeavesTheRestUnplaced", s, "partial", 2, true,
                   "Rui já tem o máximo de 8 tempos por semana", nullptr});
  }
  {
    // The shift has 5 x 3 = 15 periods for the class's 10 + 6 = 16, so one is left over even
    // though each lesson fits by itself.
    TinySchool s(5, 3, -1);
    s.subject("Mat").subject("Port").cls("A").teacher("T1").teacher("T2");
    s.lesson("a", "A", "Mat", "T1", 10).lesson("b", "A", "Port", "T2", 6);
    out.push_back({"ClassWithMorePeriodsThanItsShiftIsProven", s, "partial", 1, true,
                   "a turma A tem 16 tempos semanais e o turno Manhã só oferece 15", nullptr});
  }
  // Lessons of one class whose teachers are all free only in the first periods of each day:
  // each lesson fits alone and no day is too full, but together they need more periods than
  // there are where the class and their teachers are free.
  for (auto [lessons, free, where] :
       {std::tuple{11, 2, "em 10 tempos (1.º e 2.º tempos de cada dia)"},
        std::tuple{16, 3, "em 15 tempos (1.º, 2.º e 3.º tempos de cada dia)"}}) {
    TinySchool s;
    s.cls("A");
    Json busy = Json::array();
    // Blocks the periods from free to 5 on each day, leaving 2 x 5 = 10 or 3 x 5 = 15 usable ones,
    // one fewer than the lessons.
    for (int d = 0; d < 5; ++d)
      for (int p = free; p < 6; ++p) busy.push_back({d, "M", p});
    for (int i = 0; i < lessons; ++i) {
      const std::string k = std::to_string(i);
      // Every lesson gets a subject and a teacher of its own, so no daily or weekly maximum can be
      // the reason; the shortage shows only when the lessons are counted together.
      s.subject("S" + k).teacher("T" + k, busy).lesson("L" + k, "A", "S" + k, "T" + k, 1);
    }
    // Case keeps the name as a pointer, hence the choice between two literals: a name put together
    // in a local string would be gone when the test reads it.
    out.push_back({lessons == 11 ? "HallShortageOf11In10IsProven" : "HallShortageOf16In15IsProven",
                   s, "partial", 1, true, where, nullptr});
  }
  {
    // One period a day in each shift: the teacher must teach both classes at period 0.
    TinySchool s(2, 1, -1);
    // Times are minutes after midnight: this period runs from 13:20 to 14:05, while period 0 of
    // the morning runs from 7:00 to 7:45.
    s.json()["shifts"].push_back({{"id", "T"},
                                  {"name", "Tarde"},
                                  {"periods", Json::array({{{"start", 800}, {"end", 845}}})}});
    s.subject("Mat").cls("A", "M").cls("B", "T").teacher("T1");
    // Both lessons need both days, so T1 teaches at period 0 twice a day. A clash test on day and
    // period number without the shift would leave 2 of the 4 periods out.
    s.lesson("a", "A", "Mat", "T1", 2).lesson("b", "B", "Mat", "T1", 2);
    out.push_back({"SamePeriodOfTwoShiftsIsNoTeacherClash", s, "complete", 0, true, "", nullptr});
  }
  return out;
}

TEST(SolverTest, SmallSchoolsGiveTheirKnownAnswers) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.name);
    EngineResult r = solveQuick(c.school);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(unplacedPeriods(r), c.unplaced);
    // An ASSERT because the next line and some extra checks read through stats; a failure here
    // ends the test, and the later cases do not run.
    ASSERT_TRUE(r.stats.has_value());
    EXPECT_EQ(r.stats->minimumUnplacedProven, c.proven);
    // The validator judges the placements separately, so a result with the right counts but a
    // broken rule still fails.
    EXPECT_TRUE(engine::validateResult(c.school.problem(), r).empty());
    // Runs zero times when everything is placed. An empty messagePart is found in any text, so it
    // restricts nothing.
    for (const auto& u : r.unplaced)
      EXPECT_NE(u.message.find(c.messagePart), std::string::npos) << u.message;
    // Calling an empty std::function would throw, hence the test first.
    if (c.extra) c.extra(r);
  }
}

// Each reason names the rule that binds with its numbers and offers a change; made to the data,
// that change lets the blocks in.
TEST(SolverTest, EachAdviceLetsTheBlocksIn) {
  using Fix = std::function<void(TinySchool&)>;
  // The helpers return closures that run after the helper has ended, so key and value are captured
  // by copy.
  auto setting = [](const char* key, int v) -> Fix {
    return [=](TinySchool& s) { s.setting(key, v); };
  };
  // Changes the subject at index 0, so the one the advice is about must be the first added to its
  // school.
  auto subjectField = [](const char* key, Json v) -> Fix {
    return [=](TinySchool& s) { s.json()["subjects"][0][key] = v; };
  };
  // Likewise reaches the first teacher added.
  auto teacherField = [](const char* key, Json v) -> Fix {
    return [=](TinySchool& s) { s.json()["teachers"][0][key] = v; };
  };
  // Every pause 5 minutes, and double blocks allowed only across pauses of 0.
  TinySchool pauses(5, 6, -1);
  pauses.setting("maxGapConsecutive", 0).subject("EF", true).cls("A").teacher("T");
  // Four periods make two double blocks, and neither can be placed while the 5-minute pauses
  // exceed the permitted 0. Without doubles the same 4 periods go in as singles, 2 a day.
  pauses.lesson("a", "A", "EF", "T", 4);
  // Double blocks under a daily maximum of 3: one double and one single a day.
  TinySchool oddMaximum;
  oddMaximum.subject("EF", true, nullptr, 3).cls("A").teacher("T").lesson("a", "A", "EF", "T", 15);
  // A teacher who may teach 2 periods a day, a lesson that needs 3 a day.
  TinySchool ownDaily;
  // At 2 periods a day the teacher gives 10 of the 15; a maximum of 3 gives 3 x 5 = 15, which the
  // subject's own limit of 3 also permits.
  ownDaily.subject("Mat", false, nullptr, 3).cls("A").teacher("T", Json::array(), nullptr, 2);
  ownDaily.lesson("a", "A", "Mat", "T", 15);
  // The same shortage with the limit moved from the teacher to the general settings. The advice
  // still sets the teacher's own maximum, which must therefore take precedence over the general 2.
  TinySchool rulesDaily = ownDaily;
  rulesDaily.json()["teachers"][0]["maxPerDay"] = nullptr;
  rulesDaily.setting("teacherMaxPerDay", 2);
  // A teacher free on three days, a subject of 2 a day: 6 of 8 periods fit.
  TinySchool threeDays;
  // Two different changes cure this one: 3 periods a day on 3 days hold 9, and 2 a day on all 5
  // days hold 10, both enough for 8.
  threeDays.subject("Mat", false, nullptr, 2).cls("A").teacher("T", unavailableOn({3, 4}));
  threeDays.lesson("a", "A", "Mat", "T", 8);
  // One teacher free in the first two periods of each day, with 11 lessons in one class.
  TinySchool hall;
  hall.cls("A");
  {
    Json busy = Json::array();
    for (int d = 0; d < 5; ++d)
      for (int p = 2; p < 6; ++p) busy.push_back({d, "M", p});
    hall.teacher("T", busy);
    for (int i = 0; i < 11; ++i)
      hall.subject("S" + std::to_string(i))
          .lesson("L" + std::to_string(i), "A", "S" + std::to_string(i), "T", 1);
  }
  // A teacher free in two periods a day and allowed two a day, with 12 periods to teach: neither
  // change alone is enough.
  TinySchool both;
  {
    Json busy = Json::array();
    for (int d = 0; d < 5; ++d)
      for (int p = 2; p < 6; ++p) busy.push_back({d, "M", p});
    both.subject("Mat").cls("A").cls("B").teacher("T", busy, nullptr, 2);
    both.lesson("a", "A", "Mat", "T", 6).lesson("b", "B", "Mat", "T", 6);
  }
  TinySchool weekly;
  weekly.subject("Mat").subject("Port").cls("A").cls("B").teacher("Rui", Json::array(), 8);
  weekly.lesson("a", "A", "Mat", "Rui", 5).lesson("b", "B", "Port", "Rui", 5);
  TinySchool shift(5, 3, -1);
  shift.subject("Mat").subject("Port").cls("A").teacher("T1").teacher("T2");
  shift.lesson("a", "A", "Mat", "T1", 10).lesson("b", "A", "Port", "T2", 6);
  // Of A's two periods, one is held by A's fixed lesson y and the other by a fixed lesson of x's
  // teacher in class B.
  TinySchool pinned(1, 2, -1);
  pinned.subject("Mat").subject("Port").cls("A").cls("B").teacher("T1").teacher("T2");
  pinned.lesson("x", "A", "Mat", "T1", 1).lesson("y", "A", "Port", "T2", 1);
  // Once the fixed entries are gone there is a solution: x at period 0, then y and z together at
  // period 1, in different classes and with different teachers.
  pinned.lesson("z", "B", "Mat", "T1", 1).fixed("y", 0, 0).fixed("z", 0, 1);

  // A school may appear in several entries, one for each change its message offers, so that every
  // alternative is tried on its own.
  const struct {
    const char* name;
    TinySchool school;
    std::vector<const char*> says;  // the rule with its numbers, and the advice
    Fix advice;
  } cases[] = {
      {"pause rule, raised",
       pauses,
       {"2 blocos de 2 tempos de A / EF não cabem: no turno Manhã as pausas entre tempos são de 5 "
        "min ou mais e a «Folga máxima para tempos seguidos» é de 0 min",
        "Aumente a «Folga máxima para tempos seguidos» para 5 min"},
       setting("maxGapConsecutive", 5)},
      {"pause rule, doubles off",
       pauses,
       {"ou desligue «Tempos duplos» da disciplina EF"},
       subjectField("double", false)},
      {"teacher's own daily maximum",
       ownDaily,
       {"T dá no máximo 2 tempos por dia (o seu máximo)", "dos 15 tempos semanais só cabem 10",
        "Aumente o máximo por dia de T para 3"},
       teacherField("maxPerDay", 3)},
      {"general rules' teacher daily maximum",
       rulesDaily,
       {"T dá no máximo 2 tempos por dia (máximo das Regras gerais)",
        "Aumente o máximo por dia de T para 3"},
       teacherField("maxPerDay", 3)},
      {"subject's daily maximum",
       threeDays,
       {"com o máximo de 2 tempos por dia da disciplina e T disponível só em 3 dias, dos 8 tempos "
        "semanais só cabem 6",
        "Aumente o máximo por dia da disciplina Mat para 3"},
       subjectField("maxPerDay", 3)},
      {"teacher's availability",
       threeDays,
       {"ou torne T disponível em mais tempos"},
       teacherField("unavailable", Json::array())},
      {"periods where the class and its teacher are free",
       hall,
       {"somam 11 tempos, mas a turma e os seus professores só estão livres ao mesmo tempo em 10 "
        "tempos (1.º e 2.º tempos de cada dia)",
        "Torne T disponível em mais tempos"},
       teacherField("unavailable", Json::array())},
      {"teacher's weekly maximum",
       weekly,
       {"Rui já tem o máximo de 8 tempos por semana e tem 10 atribuídos",
        "Aumente o máximo por semana de Rui para 10"},
       teacherField("maxPerWeek", 10)},
      {"periods of the shift",
       shift,
       {"a turma A tem 16 tempos semanais e o turno Manhã só oferece 15",
        "Dê 4 tempos ao turno Manhã"},
       [](TinySchool& s) {
         // The fourth period starts 35 minutes after the third ends. That is too long for a double
         // block, but both subjects are single; the shift then offers 20 periods for 16.
         s.json()["shifts"][0]["periods"].push_back({{"start", 600}, {"end", 645}});
       }},
      {"fixed periods",
       pinned,
       {"Retire ou mude os tempos fixos"},
       [](TinySchool& s) { s.json()["fixed"] = Json::array(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EngineResult r = solveQuick(c.school);
    ASSERT_FALSE(r.unplaced.empty());
    // An unset proof counts as no proof. The reason given is only as good as the claim that no
    // better timetable exists.
    EXPECT_TRUE(r.stats->minimumUnplacedProven.value_or(false));
    for (const auto& u : r.unplaced) {
      EXPECT_EQ(u.message, r.unplaced.front().message) << "one lesson, one reason, one text";
      for (const char* part : c.says)
        EXPECT_NE(u.message.find(part), std::string::npos) << u.message;
    }
    // The table is const and its schools are shared by value, so the change goes into a copy.
    TinySchool changed = c.school;
    c.advice(changed);
    EngineResult again = solveQuick(changed);
    EXPECT_EQ(again.status, "complete")
        << (again.unplaced.empty() ? "" : again.unplaced[0].message);
  }
}

// A special room too small for its classes: the blocks are held elsewhere, the warning says so
// and what to change, and the change brings them into the room.
TEST(SolverTest, RoomWarningAdviceBringsTheBlocksIntoTheRoom) {
  TinySchool s(1, 2, -1);
  s.room("Campo", 1).subject("EF", false, "Campo").cls("A").cls("B").cls("C");
  s.teacher("T1").teacher("T2").teacher("T3");
  s.lesson("a", "A", "EF", "T1", 1).lesson("b", "B", "EF", "T2", 1).lesson("c", "C", "EF", "T3", 1);
  EngineResult r = solveQuick(s);
  ASSERT_EQ(r.issues.size(), 2u);
  // Just the end of the text is compared, since the class at its start depends on which block the
  // solver leaves outside.
  EXPECT_TRUE(r.issues[1].message.ends_with(
      " / EF: o tempo na sala Campo ficou fora dela, que está cheia a essa hora. Aumente a "
      "lotação da sala ou reduza os tempos na sala das disciplinas que a usam."))
      << r.issues[1].message;
  // Two classes at a time over 2 periods give 4 places, enough for the 3 lessons.
  s.json()["rooms"][0]["capacity"] = 2;
  EngineResult again = solveQuick(s);
  EXPECT_TRUE(again.issues.empty());
  int inRoom = 0;
  for (const auto& p : again.placements) inRoom += p.room.value_or(false);
  EXPECT_EQ(inRoom, 3);
}

// Starts from a small valid school and lets each case add one inconsistency, so the single
// expected issue can be traced to it.
TEST(SolverTest, InconsistentProblemGivesErrorInPortuguese) {
  const struct {
    const char* name;
    std::function<void(TinySchool&)> spoil;
    const char* message;
  } cases[] = {
      {"unknown class", [](TinySchool& s) { s.lesson("x", "Z", "Mat", "T1", 2); },
       "Há uma aula de uma turma que não existe no problema."},
      {"shift without periods",
       [](TinySchool& s) {
         s.json()["shifts"].push_back({{"id", "T"}, {"name", "Tarde"}, {"periods", Json::array()}});
         s.cls("B", "T").lesson("x", "B", "Mat", "T1", 2);
       },
       "O turno Tarde da turma B não tem tempos: verifique a hora de início e a duração."},
      {"unknown teacher", [](TinySchool& s) { s.lesson("x", "A", "Mat", "Ninguém", 2); },
       "O professor de Mat na turma A não existe."},
      {"fixed entries that clash",
       [](TinySchool& s) {
         // Both lessons belong to class A and T1 and are pinned to the same period. The message
         // names Port, whose entry is added second.
         s.subject("Port").lesson("y", "A", "Port", "T1", 2).fixed("a", 0, 0).fixed("y", 0, 0);
       },
       "A / Port: o tempo fixo (Dia 1, 1.º tempo) choca com outro tempo fixo da turma ou do "
       "professor, ou ultrapassa um máximo diário."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TinySchool s;
    s.subject("Mat").cls("A").teacher("T1").lesson("a", "A", "Mat", "T1", 3);
    c.spoil(s);
    EngineResult r = solveQuick(s);
    EXPECT_EQ(r.status, "error");
    // Exactly one issue is expected: an inconsistent problem must not bring further messages in
    // its wake. The size is asserted before the element is read.
    ASSERT_EQ(r.issues.size(), 1u);
    EXPECT_EQ(r.issues[0].level, "error");
    EXPECT_EQ(r.issues[0].message, c.message);
    EXPECT_TRUE(r.placements.empty());
  }
}

TEST(SolverTest, SameSeedGivesSameTimetable) {
  TinySchool s;
  s.subject("Mat").subject("Port").subject("Ing").cls("A").cls("B").teacher("T1").teacher("T2");
  s.lesson("a1", "A", "Mat", "T1", 8)
      .lesson("a2", "A", "Port", "T2", 8)
      .lesson("a3", "A", "Ing", "T1", 4);
  s.lesson("b1", "B", "Mat", "T2", 8)
      .lesson("b2", "B", "Port", "T1", 8)
      .lesson("b3", "B", "Ing", "T2", 4);
  // Replaces the default of 2 seconds: a search cut off by the clock may stop at a different point
  // in each run, and the comparison would then prove nothing about the seed.
  s.setting("timeLimit", 30);
  // The map sorts the blocks by lesson, day and period, so two results that list the same
  // timetable in a different order compare equal. Rooms and the fixed flag are left out.
  auto key = [](const EngineResult& r) {
    std::map<std::tuple<std::string, int, int>, int> m;
    for (const auto& p : r.placements) m[{p.lesson, p.day, p.period}] = p.length;
    return m;
  };
  EngineResult first = solveQuick(s), second = solveQuick(s);
  ASSERT_LT(*first.stats->seconds, 25.0);  // ended by itself, not by the time limit
  EXPECT_EQ(key(first), key(second));
}

}  // namespace
}  // namespace calvara
