/*
 * Checks the problem sent to the timetable engine: building it from a document, writing it as
 * compact JSON, reading it back and hashing it into a signature. buildProblem numbers the taught
 * days anew and collects the fixed periods, and writeEngineProblem turns the result into text. The
 * signature is computed over that text with the time limit and seed at 0 and without locks, so the
 * exact bytes matter: a change of key order or number format would alter every signature.
 */
#include "core/timetable/problem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "school_fixture.h"

namespace calvara {
namespace {

using Json = nlohmann::ordered_json;

// The fixture's own timetable is kept here, because locks and references are read from it. The
// change works on the JSON before it is parsed.
SchoolDocument school(const std::function<void(Json&)>& change = {}) {
  Json j = testing::tinySchoolJson();
  if (change) change(j);
  return readDocument(testing::fileText(j)).value();
}

// The tiny school with a teacher name that needs escaping and holds a character outside the
// Basic Multilingual Plane, and a locked block.
void escapedNameAndLock(Json& j) {
  j["teachers"][0]["name"] = "Ana \"Macuácua\"\t\x1f\U0001D11E";
  j["timetable"]["placements"][0]["locked"] = true;
}

// Times are minutes from midnight: 07:00 is 420, and a period of 45 minutes ends at 465. The
// locked double becomes two fixed entries of one period each, after the document's own, and a
// lesson without a teacher is sent with an empty text and not null.
TEST(WriteEngineProblem, WritesTheCompactTextInKeyOrder) {
  EXPECT_EQ(
      writeEngineProblem(buildProblem(school(escapedNameAndLock), {.keepLocked = true})),
      R"({"days":["Segunda-feira","Terça-feira","Quarta-feira","Quinta-feira","Sexta-feira"],)"
      R"("shifts":[{"id":"s1","name":"Manhã","periods":[{"start":420,"end":465},{"start":470,)"
      R"("end":515},{"start":520,"end":565},{"start":590,"end":635},{"start":640,"end":685},)"
      R"({"start":690,"end":735}]}],"subjects":[{"id":"mat","name":"Matemática","maxPerDay":null,)"
      R"("double":false,"room":null,"pref":"none"},{"id":"bio","name":"Biologia","maxPerDay":2,)"
      R"("double":true,"room":"r1","pref":"early"}],"rooms":[{"id":"r1","name":"Laboratório",)"
      R"("capacity":1}],"classes":[{"id":"k1","name":"7.ª A","shift":"s1"}],)"
      R"("teachers":[{"id":"t1","name":"Ana \"Macuácua\"\t\u001f𝄞","maxPerWeek":null,)"
      R"("maxPerDay":null,"unavailable":[[0,"s1",0]]}],"lessons":[{"id":"l1","class":"k1",)"
      R"("subject":"mat","teacher":"t1","hours":5,"roomHours":null},{"id":"l2","class":"k1",)"
      R"("subject":"bio","teacher":"","hours":3,"roomHours":1}],"fixed":[{"lesson":"l2","day":0,)"
      R"("period":1},{"lesson":"l1","day":0,"period":0},{"lesson":"l1","day":0,"period":1}],)"
      R"("settings":{"maxPerDayDefault":2,"teacherMaxPerDay":7,"teacherMaxPerWeek":24,)"
      R"("maxGapConsecutive":10,"timeLimit":60,"seed":1}})");
}

// The exact value and a whole number of seconds are both kept. The whole number is rounded up, so
// 0.125 becomes 1 and not 0, and it is capped at 2000000000, which still fits in an int where 1e21
// would not.
TEST(WriteEngineProblem, TimeLimitIsWrittenAsJavaScriptWritesTheNumberAndReadBack) {
  const struct {
    double seconds;
    const char* text;
    int wholeSeconds;
  } cases[] = {{60, "\"timeLimit\":60,", 60},
               {60.5, "\"timeLimit\":60.5,", 61},
               {0.125, "\"timeLimit\":0.125,", 1},
               {1e21, "\"timeLimit\":1e+21,", 2000000000}};
  for (const auto& c : cases) {
    std::string text = writeEngineProblem(
        buildProblem(school([&](Json& j) { j["rules"]["timeLimit"] = c.seconds; })));
    EXPECT_NE(text.find(c.text), std::string::npos) << text.substr(text.find("settings"));
    auto read = readEngineProblem(text);
    ASSERT_TRUE(read.ok()) << read.error();
    EXPECT_EQ(read->settings.timeLimitSeconds, c.seconds);
    EXPECT_EQ(read->settings.timeLimit, c.wholeSeconds);
    // Writing the problem that was read must give the same text, so nothing is lost or reformatted
    // on the way.
    EXPECT_EQ(writeEngineProblem(*read), text);
  }
}

// The hash takes 16-bit units and not bytes: U+1D11E enters as D834 and DD1E. Empty text gives the
// starting value of 32-bit FNV-1a. The lone surrogate is not valid UTF-8 but must still hash as
// one unit.
TEST(FnvUtf16, HashesUtf16CodeUnits) {
  // Expected values from Python: text.encode("utf-16-le", "surrogatepass") hashed unit by unit.
  const struct {
    std::string text;
    const char* hex;
  } cases[] = {
      {"", "811c9dc5"},
      {"a", "e40c292c"},
      {"\U0001D11E", "dae009c7"},  // two surrogate units
      {"Ana \U0001D11E", "6d49aa3d"},
      {"\xED\xA0\x80", "0481d51f"},  // a lone high surrogate kept as WTF-8
  };
  for (const auto& c : cases) {
    // Eight digits and the terminating zero. The padding keeps leading zeros, as in 0481d51f.
    char hex[9];
    std::snprintf(hex, sizeof hex, "%08x", fnv1aUtf16(c.text));
    EXPECT_EQ(std::string(hex), c.hex) << c.text;
  }
}

TEST(ComputeDataSignature, HashesTheProblemWithoutTimeLimitSeedAndLocks) {
  // From Python over the problem text of school(escapedNameAndLock) without the locked block and
  // with "timeLimit":0,"seed":0.
  EXPECT_EQ(computeDataSignature(school(escapedNameAndLock)), "bf36e29d");

  // Each case is compared with the unchanged school. What the engine never receives, such as a
  // colour or a teacher's code, must leave the signature alone; a name is part of the problem
  // text, so it counts.
  const std::string base = computeDataSignature(school());
  const struct {
    const char* name;
    std::function<void(Json&)> change;
    bool changes;
  } cases[] = {
      {"time limit", [](Json& j) { j["rules"]["timeLimit"] = 120.5; }, false},
      {"seed", [](Json& j) { j["rules"]["seed"] = 42; }, false},
      {"a lock", [](Json& j) { j["timetable"]["placements"][0]["locked"] = true; }, false},
      {"a subject colour", [](Json& j) { j["subjects"][0]["color"] = "#000000"; }, false},
      {"a teacher's code", [](Json& j) { j["teachers"][0]["code"] = "XY"; }, false},
      {"a teacher's name", [](Json& j) { j["teachers"][0]["name"] = "Ana M."; }, true},
      {"the gap for doubles", [](Json& j) { j["rules"]["maxGapConsecutive"] = 11; }, true},
      {"a lesson's teacher", [](Json& j) { j["lessons"][1]["teacherId"] = "t1"; }, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(computeDataSignature(school(c.change)) != base, c.changes) << c.name;
  }
}

std::string fixedText(const EngineProblem& p) {
  std::string out;
  for (const auto& f : p.fixed) {
    out += f.lesson + "@" + std::to_string(f.day) + "." + std::to_string(f.period) + " ";
  }
  return out;
}

// With Monday, Wednesday and Friday taught, day 2 of the document is sent as day 1. Entries on
// other days are dropped instead of moved to a neighbour. The document's fixed entries come before
// the locked blocks, and a period present in both is sent once: a fixed l1 at 4.3 and a locked
// double from 4.3 give 4.3 and 4.4.
TEST(BuildProblem, RenumbersActiveDaysAndBuildsTheFixedList) {
  auto mondayWednesdayFriday = [](Json& j) {
    for (int d : {1, 3}) j["days"][d]["active"] = false;
  };
  const struct {
    const char* name;
    std::function<void(Json&)> change;
    bool keepLocked;
    const char* fixed;
  } cases[] = {
      {"the document's fixed entries only", {}, false, "l2@0.1 "},
      {"a locked double gives both periods",
       [](Json& j) { j["timetable"]["placements"][0]["locked"] = true; }, true,
       "l2@0.1 l1@0.0 l1@0.1 "},
      {"locked blocks are left out without keepLocked",
       [](Json& j) { j["timetable"]["placements"][0]["locked"] = true; }, false, "l2@0.1 "},
      {"a locked Wednesday block is sent on the second active day",
       [&](Json& j) {
         mondayWednesdayFriday(j);
         j["timetable"]["placements"][0] = {
             {"lessonId", "l1"}, {"day", 2}, {"period", 0}, {"length", 1}, {"locked", true}};
       },
       true, "l2@0.1 l1@1.0 "},
      {"a fixed entry on an inactive day is dropped",
       [&](Json& j) {
         mondayWednesdayFriday(j);
         j["fixed"][0]["day"] = 1;
       },
       false, ""},
      {"a locked double at period 3 and a fixed entry there are sent once each period",
       [](Json& j) {
         j["fixed"][0] = {{"id", "f1"}, {"lessonId", "l1"}, {"day", 4}, {"period", 3}};
         j["timetable"]["placements"][0] = {
             {"lessonId", "l1"}, {"day", 4}, {"period", 3}, {"length", 2}, {"locked", true}};
       },
       true, "l1@4.3 l1@4.4 "},
      {"no timetable", [](Json& j) { j.erase("timetable"); }, true, "l2@0.1 "},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(fixedText(buildProblem(school(c.change), {.keepLocked = c.keepLocked})), c.fixed)
        << c.name;
  }

  // Of the five entries, Tuesday's is dropped because that day is not taught, and the one starting
  // with x because it is no day number. Those left on days 0, 2 and 4 become days 0, 1 and 2, with
  // their periods unchanged.
  EngineProblem p = buildProblem(school([&](Json& j) {
    mondayWednesdayFriday(j);
    j["teachers"][0]["unavailable"] = {"0|s1|0", "1|s1|2", "2|s1|5", "4|s1|1", "x|s1|1"};
  }));
  EXPECT_EQ(p.days, (std::vector<std::string>{"Segunda-feira", "Quarta-feira", "Sexta-feira"}));
  ASSERT_EQ(p.teachers[0].unavailable.size(), 3u);
  EXPECT_EQ(p.teachers[0].unavailable[1].day, 1);
  EXPECT_EQ(p.teachers[0].unavailable[1].period, 5);
  EXPECT_EQ(p.teachers[0].unavailable[2].day, 2);
}

// Every period of the timetable goes as the reference, after the settings; one on a day no
// longer taught as day -1. Locked blocks are fixed as well, and the key reads back.
TEST(BuildProblem, FewestMovesSendsTheTimetableAsTheReference) {
  // The added block stands on Tuesday, which is no longer taught, so it can only be sent as day
  // -1. Dropping it would hide that this period has to move.
  const SchoolDocument doc = school([](Json& j) {
    j["days"][1]["active"] = false;
    j["timetable"]["placements"][0]["locked"] = true;
    j["timetable"]["placements"].push_back(
        {{"lessonId", "l2"}, {"day", 1}, {"period", 3}, {"length", 1}, {"locked", false}});
  });
  // keepLocked is not set here, yet the locked double still ends up among the fixed entries.
  const std::string text = writeEngineProblem(buildProblem(doc, {.fewestMoves = true}));
  const std::string tail =
      R"("seed":1},"reference":[{"lesson":"l1","day":0,"period":0},)"
      R"({"lesson":"l1","day":0,"period":1},{"lesson":"l2","day":-1,"period":3}]})";
  EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
  const EngineProblem back = readEngineProblem(text).value();
  EXPECT_EQ(fixedText(back), "l2@0.1 l1@0.0 l1@0.1 ");
  ASSERT_TRUE(back.reference);
  EXPECT_EQ(back.reference->size(), 3u);

  // Without the option the key is missing altogether, not empty or null, and reading the text
  // gives no reference.
  EXPECT_EQ(writeEngineProblem(buildProblem(doc)).find("reference"), std::string::npos);
  EXPECT_FALSE(readEngineProblem(writeEngineProblem(buildProblem(doc))).value().reference);
}

// A lesson left with no weekly periods is not sent, whether through an override of 0 or because
// the plan has nothing for the class's grade. Room hours mean something only with a room, so they
// become null when the subject has none; null beside a room stands for every period.
TEST(BuildProblem, SendsLessonsWithWeeklyPeriodsAndTheirRoomHours) {
  const struct {
    const char* name;
    std::function<void(Json&)> change;
    const char* lessons;  // id:hours:roomHours
  } cases[] = {
      {"as planned", {}, "l1:5:null l2:3:1 "},
      {"override 0", [](Json& j) { j["lessons"][0]["hoursOverride"] = 0; }, "l2:3:1 "},
      {"no plan column for the class", [](Json& j) { j["classes"][0]["grade"] = 8; }, ""},
      {"a subject without a room keeps no room hours",
       [](Json& j) {
         j["subjects"][1]["roomId"] = nullptr;
         j["subjects"][1]["roomHours"] = 2;
       },
       "l1:5:null l2:3:null "},
      {"a room for every period", [](Json& j) { j["subjects"][1]["roomHours"] = nullptr; },
       "l1:5:null l2:3:null "},
  };
  for (const auto& c : cases) {
    std::string got;
    // The loop refers to a member of a temporary problem, which keeps that whole problem alive
    // until the loop ends.
    for (const auto& l : buildProblem(school(c.change)).lessons) {
      got += l.id + ":" + std::to_string(l.hours) + ":" +
             (l.roomHours ? std::to_string(*l.roomHours) : "null") + " ";
    }
    EXPECT_EQ(got, c.lessons) << c.name;
  }
  EngineProblem p = buildProblem(school());
  EXPECT_EQ(p.lessons[1].teacherId, "");
}

// The starts fail in different ways: a wrong format, no text, and an hour past the end of the day.
// The shift itself stays in the list, so classes that refer to it still find it.
TEST(BuildProblem, AShiftWithAnInvalidStartHasNoPeriods) {
  for (const char* start : {"7h00", "", "24:00"}) {
    EngineProblem p = buildProblem(school([&](Json& j) { j["shifts"][0]["start"] = start; }));
    EXPECT_TRUE(p.shifts[0].periods.empty()) << start;
  }
  EXPECT_EQ(buildProblem(school()).shifts[0].periods.size(), 6u);
}

// Binary mode keeps line endings as they are, since the texts are compared byte for byte. A file
// that cannot be opened reads as empty text.
std::string readText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(BuildProblem, BenchSchoolsGiveTheirProblemTextsAndSignatures) {
  std::filesystem::path dir = CALVARA_BENCH_DIR;
  // One school stands for the whole set: without it the test is skipped, but once it is there, any
  // other missing file is a failure.
  if (!std::filesystem::exists(dir / "mz-small.horario")) GTEST_SKIP() << "no " << dir;
  // Signatures from Python over each problem file with "timeLimit":0,"seed":0.
  const struct {
    const char* name;
    const char* signature;
  } cases[] = {
      {"fet-argentina-isj", "39927676"},
      {"fet-brazil-1", "d3a5651b"},
      {"fet-brazil-achiles-manha", "5ef941cf"},
      {"fet-greece-pireus-8th-hs", "f13107ca"},
      {"fet-india-st-joseph", "73aa9f7f"},
      {"fet-italy-ancona-hs", "bb678b08"},
      {"fet-namibia-rehoboth-hs", "7c355084"},
      {"fet-spain-primaria", "74b18d95"},
      {"mz-large", "2d184d0d"},
      {"mz-medium", "d8b0b54a"},
      {"mz-small", "5513213f"},
  };
  for (const auto& c : cases) {
    auto doc = readDocument(readText(dir / (std::string(c.name) + ".horario")));
    ASSERT_TRUE(doc.ok()) << c.name;
    // The text is compared with the stored problem first, which helps to tell a difference in the
    // problem from one in the hashing when a signature is wrong.
    EXPECT_EQ(writeEngineProblem(buildProblem(*doc)),
              readText(dir / (std::string(c.name) + ".problem.json")))
        << c.name;
    EXPECT_EQ(computeDataSignature(*doc), c.signature) << c.name;
  }
}

}  // namespace
}  // namespace calvara
