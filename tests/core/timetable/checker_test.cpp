/*
 * Tests checkTimetable, which compares a list of placements with a school document and returns
 * findings, together with the helpers that tell whether a block is in the special room, how much
 * is placed and which blocks are missing. The school comes from the tiny school's JSON, altered by
 * a callback before it is read, so a case changes only what it needs. Days, and periods within a
 * shift, count from 0, while messages count periods from 1. One table compares codes and messages
 * in order, a separate test compares cells, and the last one feeds random lists.
 */
#include "core/timetable/checker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <set>

#include "school_fixture.h"

namespace calvara {
namespace {

using Json = nlohmann::ordered_json;
using testing::fileText;
using testing::tinySchoolJson;

// Tiny school: Monday to Friday, shift "Manhã" 07:00 with the big break (25 min) after period 3;
// class 7.ª A; l1 Matemática (5 periods, Ana Macuácua, unavailable Monday period 1), l2 Biologia
// (3 periods, no teacher, room Laboratório for 1 of them).
SchoolDocument school(const std::function<void(Json&)>& change = {}) {
  // Changes are made in the JSON and not in the document, so they go through readDocument as a
  // file's content would. An empty function is allowed and leaves the fixture as it is.
  Json j = tinySchoolJson();
  if (change) change(j);
  return readDocument(fileText(j)).value();
}

// Leaving inRoom out is not the same as false: with no value the block counts as in the special
// room if the subject has one, which the room cases rely on.
Placement at(const char* lesson, int day, int period, int length = 1,
             std::optional<bool> inRoom = std::nullopt) {
  return {lesson, day, period, length, false, inRoom};
}

void addClass(Json& j, const char* id, const char* name, const char* shift = "s1") {
  j["classes"].push_back({{"id", id},
                          {"name", name},
                          {"grade", 7},
                          {"section", ""},
                          {"gender", "X"},
                          {"shiftId", shift},
                          {"room", ""},
                          {"directorId", nullptr}});
}

// With std::nullopt the teacher is written as JSON null. hoursOverride stays null too, so a case
// that needs another number of periods sets it itself.
void addLesson(Json& j, const char* id, const char* cls, const char* subject,
               std::optional<const char*> teacher) {
  j["lessons"].push_back({{"id", id},
                          {"classId", cls},
                          {"subjectId", subject},
                          {"teacherId", teacher ? Json(*teacher) : Json(nullptr)},
                          {"hoursOverride", nullptr},
                          {"manual", false}});
}

// l2, l2b and l2c share the Laboratório, so with a capacity of 2 the third class in one period is
// too many.
void threeClassesInTheLab(Json& j) {
  addClass(j, "k2", "7.ª B");
  addClass(j, "k3", "7.ª C");
  addLesson(j, "l2b", "k2", "bio", std::nullopt);
  addLesson(j, "l2c", "k3", "bio", std::nullopt);
  j["rooms"][0]["capacity"] = 2;
}

// Gives Ana a second class in an afternoon shift. With her maximum at 1, one period in each shift
// on the same day is already over it, although the two do not clash.
void afternoonClassOfAna(Json& j) {
  j["shifts"].push_back({{"id", "s2"},
                         {"name", "Tarde"},
                         {"start", "13:00"},
                         {"duration", 45},
                         {"gap", 5},
                         {"periods", 6},
                         {"bigBreakAfter", 3},
                         {"bigBreakDuration", 25}});
  addClass(j, "k2", "7.ª B", "s2");
  addLesson(j, "l3", "k2", "mat", "t1");
  j["teachers"][0]["maxPerDay"] = 1;
}

// The part of a finding the table compares. Cells are left out and have their own test below.
struct Expected {
  std::string code;
  std::string message;
  bool operator==(const Expected&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Expected& e) {
  return os << e.code << ": " << e.message;
}

// A case lists all its findings in order, so it also shows what must not appear. The double at
// Monday's last period, for example, gives no room_flag finding although it is marked for a room
// its subject lacks, because it is already outside the shift.
TEST(CheckTimetable, FindsEachBreachWithItsMessageInOrder) {
  const struct {
    const char* name;
    std::function<void(Json&)> change;
    std::vector<Placement> placements;
    std::vector<Expected> findings;
  } cases[] = {
      {"a sound timetable", {}, {at("l1", 1, 0, 2), at("l2", 2, 4)}, {}},
      {"a deleted lesson gives one unknown and nothing else",
       {},
       {at("gone", 9, -3, 2)},
       {{"unknown", "Aula de uma atribuição que já não existe."}}},
      {"a lesson whose class is gone",
       [](Json& j) { j["lessons"][0]["classId"] = "nada"; },
       {at("l1", 1, 0)},
       {{"unknown", "? / Matemática: turma ou turno inexistente."}}},
      {"a double across the big break at a 10-minute gap",
       {},
       {at("l1", 1, 2, 2)},
       {{"double",
         "7.ª A / Matemática: tempo duplo atravessa um intervalo (Terça-feira, Manhã, 3.º "
         "tempo)."}}},
      {"the same double at a 30-minute gap",
       [](Json& j) { j["rules"]["maxGapConsecutive"] = 30; },
       {at("l1", 1, 2, 2)},
       {}},
      {"a double at the last period is outside the shift and nothing else",
       {},
       {at("l1", 0, 5, 2, true), at("l1", 1, 0)},
       {{"period", "7.ª A / Matemática: tempo fora do turno (Segunda-feira, Manhã, 6.º tempo)."}}},
      {"a negative period",
       {},
       {at("l1", 1, -1)},
       {{"period", "7.ª A / Matemática: tempo fora do turno (Terça-feira, Manhã)."}}},
      {"a block of three periods cannot be stored, so it is outside the shift",
       {},
       {at("l1", 1, 0, 3)},
       {{"period", "7.ª A / Matemática: tempo fora do turno (Terça-feira, Manhã, 1.º tempo)."}}},
      {"two classes in a room for two",
       threeClassesInTheLab,
       {at("l2", 1, 1), at("l2b", 1, 1)},
       {}},
      {"three classes in a room for two",
       threeClassesInTheLab,
       {at("l2", 1, 1), at("l2b", 1, 1), at("l2c", 1, 1)},
       {{"room",
         "A sala Laboratório tem 3 turmas ao mesmo tempo (Terça-feira, Manhã, 2.º tempo; lotação "
         "2)."}}},
      {"12 periods over 5 days allow 3 a day above a subject maximum of 2",
       [](Json& j) {
         j["subjects"][0]["maxPerDay"] = 2;
         // 12 periods over 5 days is 2.4 a day, rounded up to 3. That is above the subject's 2, so
         // the limit becomes 3 and the three periods on Tuesday pass.
         j["lessons"][0]["hoursOverride"] = 12;
       },
       {at("l1", 1, 0), at("l1", 1, 2), at("l1", 1, 4)},
       {}},
      {"a fourth period that day is too many",
       [](Json& j) {
         j["subjects"][0]["maxPerDay"] = 2;
         j["lessons"][0]["hoursOverride"] = 12;
       },
       {at("l1", 1, 0), at("l1", 1, 2), at("l1", 1, 4), at("l1", 1, 5)},
       {{"daymax", "7.ª A / Matemática: 4 tempos no mesmo dia (Terça-feira, máximo 3)."}}},
      {"the same period of two shifts is no clash but counts for the teacher's day",
       afternoonClassOfAna,
       {at("l1", 1, 0), at("l3", 1, 0)},
       {{"teacherday", "Ana Macuácua: 2 tempos em Terça-feira (máximo 1)."}}},
      {"a teacher in two classes at once",
       [](Json& j) {
         addClass(j, "k2", "7.ª B");
         // Class k2 is in the same shift here, so period 3 is the same time for both classes,
         // unlike in the afternoon case.
         addLesson(j, "l3", "k2", "mat", "t1");
       },
       {at("l1", 1, 3), at("l3", 1, 3)},
       {{"teacher",
         "Ana Macuácua está em duas turmas ao mesmo tempo (Terça-feira, Manhã, 4.º "
         "tempo)."}}},
      {"a class with two lessons at once",
       {},
       {at("l1", 2, 0, 2), at("l2", 2, 1)},
       {{"class", "A turma 7.ª A tem duas aulas no mesmo tempo (Quarta-feira, 2.º tempo)."}}},
      {"Saturday is not taught and a day beyond the six has no name",
       {},
       {at("l1", 5, 0), at("l2", 7, 1), at("l1", 7, 1)},
       {{"day", "7.ª A / Matemática: aula num dia não lectivo (Sábado, Manhã, 1.º tempo)."},
        {"day", "7.ª A / Biologia: aula num dia não lectivo (dia inexistente, Manhã, 2.º tempo)."},
        {"day",
         "7.ª A / Matemática: aula num dia não lectivo (dia inexistente, Manhã, 2.º tempo)."},
        {"class", "A turma 7.ª A tem duas aulas no mesmo tempo (dia inexistente, 2.º tempo)."}}},
      {"a period the teacher cannot teach",
       {},
       {at("l1", 0, 0)},
       {{"unavailable",
         "Ana Macuácua tem aula num tempo em que está indisponível (Segunda-feira, Manhã, 1.º "
         "tempo)."}}},
      {"an unavailable entry on another shift does not apply",
       [](Json& j) {
         // Entries read day|shift|period. The first names another shift, and the second writes the
         // day as 00, which does not match day 0. The list also replaces the fixture's own entry,
         // which would otherwise apply to this placement.
         j["teachers"][0]["unavailable"] = {"0|s2|0", "00|s1|0"};
       },
       {at("l1", 0, 0)},
       {}},
      {"a special room the subject does not have",
       {},
       {at("l1", 1, 0, 1, true)},
       {{"room_flag",
         "7.ª A / Matemática: marcada numa sala especial que a disciplina não tem (Terça-feira, "
         "Manhã, 1.º tempo)."}}},
      {"more periods than the lesson has",
       {},
       {at("l1", 1, 0, 2), at("l1", 2, 0, 2), at("l1", 3, 0), at("l1", 4, 0)},
       {{"excess", "7.ª A / Matemática: 6 tempos no horário, mas só tem 5."}}},
      {"more special-room periods than the subject needs; a block out of the room does not count",
       {},
       {at("l2", 1, 0), at("l2", 2, 0, 1, true), at("l2", 3, 0, 1, false)},
       {{"room_excess",
         "7.ª A / Biologia: 2 tempos na sala especial, mas a disciplina só precisa de 1."}}},
      {"findings come per placement first, then rooms, day maxima, teacher days, excess",
       [](Json& j) { j["teachers"][0]["maxPerDay"] = 2; },
       {at("l1", 1, 0), at("l1", 1, 1), at("l1", 1, 3), at("l2", 1, 3), at("l1", 2, 1),
        at("l1", 3, 1), at("l1", 4, 1)},
       {{"class", "A turma 7.ª A tem duas aulas no mesmo tempo (Terça-feira, 4.º tempo)."},
        {"daymax", "7.ª A / Matemática: 3 tempos no mesmo dia (Terça-feira, máximo 2)."},
        {"teacherday", "Ana Macuácua: 3 tempos em Terça-feira (máximo 2)."},
        {"excess", "7.ª A / Matemática: 6 tempos no horário, mas só tem 5."}}},
  };
  for (const auto& c : cases) {
    SchoolDocument doc = school(c.change);
    std::vector<Expected> got;
    for (const auto& f : checkTimetable(doc, c.placements)) got.push_back({f.code, f.message});
    EXPECT_EQ(got, c.findings) << c.name;
  }
}

TEST(CheckTimetable, CellsNameClassTeacherDayAndPeriod) {
  SchoolDocument doc = school();
  // The three periods on Saturday give three day findings in list order, the Monday one hits Ana's
  // unavailable period, and Saturday as a whole breaks the day maximum: 3 + 1 + 1 = 5.
  auto findings = checkTimetable(
      doc, std::vector<Placement>{at("l1", 5, 1), at("l1", 5, 0), at("l1", 5, 2), at("l1", 0, 0)});
  ASSERT_EQ(findings.size(), 5u);
  EXPECT_EQ(findings[0].code, "day");
  EXPECT_EQ(findings[0].cells, (std::vector<FindingCell>{{"k1", "t1", 5, 1}}));
  EXPECT_EQ(findings[3].code, "unavailable");
  EXPECT_EQ(findings[3].cells, (std::vector<FindingCell>{{"k1", "t1", 0, 0}}));
  EXPECT_EQ(findings[4].code, "daymax");
  // A day maximum concerns the class and the whole day, so the cell has no teacher and its period
  // is -1.
  EXPECT_EQ(findings[4].cells, (std::vector<FindingCell>{{"k1", std::nullopt, 5, -1}}));

  doc = school(threeClassesInTheLab);
  // The double at period 4 also covers 5, so only there do three classes meet. It also puts l2 in
  // the room for 2 periods when Biologia needs 1, which gives room_excess.
  findings = checkTimetable(
      doc, std::vector<Placement>{at("l2", 1, 4, 2), at("l2b", 1, 5), at("l2c", 1, 5)});
  ASSERT_EQ(findings.size(), 2u);
  EXPECT_EQ(findings[0].cells, (std::vector<FindingCell>{{std::nullopt, std::nullopt, 1, 5}}));
  EXPECT_EQ(findings[1].code, "room_excess");
  EXPECT_TRUE(findings[1].cells.empty());
}

// A mark of true is not enough: l1's subject has no special room and the lesson "gone" does not
// exist, so both give false.
TEST(InSpecialRoom, AbsentCountsAsTrueOnlyForSubjectsWithARoom) {
  SchoolDocument doc = school();
  const struct {
    Placement placement;
    bool expected;
  } cases[] = {
      {at("l2", 0, 0), true},
      {at("l2", 0, 0, 1, true), true},
      {at("l2", 0, 0, 1, false), false},
      {at("l1", 0, 0, 1, true), false},
      {at("gone", 0, 0, 1, true), false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(inSpecialRoom(doc, c.placement), c.expected) << c.placement.lessonId;
  }
  // Once Biologia has no room, even a block marked true is not in one.
  doc.subjects.edit()[1].roomId.reset();
  EXPECT_FALSE(inSpecialRoom(doc, at("l2", 0, 0, 1, true)));
}

TEST(PlacedCount, CountsPlacementsOfExistingLessonsAndHoursOfTaughtLessons) {
  // The double of l1 counts 2 and l2 counts 1, which makes 3 placed; the deleted lesson adds
  // nothing. The total of 5 comes from l1 alone.
  SchoolDocument doc = school();
  // l2 has no teacher: its block counts as placed, its 3 periods not in the total.
  EXPECT_EQ(
      placedCount(doc, std::vector<Placement>{at("l1", 0, 0, 2), at("l2", 1, 0), at("gone", 1, 1)}),
      (PlacedCount{3, 5}));
}

TEST(MissingBlocks, OffersDoublesWhileTwoOrMoreAreMissing) {
  const struct {
    const char* name;
    bool isDouble;
    std::vector<Placement> placements;
    // Lesson, missing periods and length to offer. l1 has 5 periods: with 2 placed, 3 are missing
    // and a double subject offers length 2; with 4 placed, 1 is missing and only a single fits.
    std::vector<MissingBlock> expected;
  } cases[] = {
      {"singles", false, {at("l1", 0, 0, 2)}, {{"l1", 3, 1}}},
      {"a double subject", true, {at("l1", 0, 0, 2)}, {{"l1", 3, 2}}},
      {"one left of a double subject",
       true,
       {at("l1", 0, 0, 2), at("l1", 1, 0, 2)},
       {{"l1", 1, 1}}},
      {"all placed", false, {at("l1", 0, 0, 2), at("l1", 1, 0, 2), at("l1", 2, 0)}, {}},
  };
  for (const auto& c : cases) {
    SchoolDocument doc = school([&](Json& j) { j["subjects"][0]["double"] = c.isDouble; });
    // l2 has no teacher and never appears.
    EXPECT_EQ(missingBlocks(doc, c.placements), c.expected) << c.name;
  }
}

// Placements of any shape (days and periods far outside, lengths 0 to 3, lessons gone) are
// checked without fault: every placement of a missing lesson gives one `unknown`, and a shuffled
// copy of a list gives the same findings as a multiset.
TEST(CheckTimetable, AnyPlacementsAreCheckedWithoutFault) {
  SchoolDocument doc = school([](Json& j) {
    afternoonClassOfAna(j);
    addLesson(j, "orphan", "nada", "mat", "t1");
    j["teachers"][0]["unavailable"] = {"1|s1|2", "-1|s2|0", "1|s9|1"};
  });
  const char* lessons[] = {"l1", "l2", "l3", "orphan", "gone"};
  // The fixed seed gives the same lists on each run with the same standard library, so a failing
  // round can be repeated.
  std::mt19937 random(7);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
  for (int round = 0; round < 300; ++round) {
    std::vector<Placement> list;
    int gone = 0;
    for (int n = pick(0, 30); n > 0; --n) {
      int which = pick(0, 4);
      gone += which == 4;
      std::optional<bool> inRoom;
      // Draws false, true or no value, the three states a block's room mark can have.
      if (int r = pick(0, 2); r < 2) inRoom = r == 1;
      list.push_back({lessons[which], pick(-2, 8), pick(-2, 7), pick(0, 3), false, inRoom});
    }
    auto findings = checkTimetable(doc, list);
    // Matched by message and not by code, because the orphan lesson, whose class is missing, also
    // gives unknown but with another text.
    EXPECT_EQ(std::count_if(findings.begin(), findings.end(),
                            [](const TimetableFinding& f) {
                              return f.message == "Aula de uma atribuição que já não existe.";
                            }),
              gone);
    std::vector<Placement> shuffled = list;
    std::shuffle(shuffled.begin(), shuffled.end(), random);
    auto again = checkTimetable(doc, shuffled);
    auto key = [](const TimetableFinding& f) { return f.code + "|" + f.message; };
    // Multisets keep repeats, so a finding that comes twice for one order and once for the other
    // is still noticed.
    std::multiset<std::string> a, b;
    for (const auto& f : findings) a.insert(key(f));
    for (const auto& f : again) b.insert(key(f));
    EXPECT_EQ(a, b) << round;
  }
}

}  // namespace
}  // namespace calvara
