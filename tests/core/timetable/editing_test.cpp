/*
 * Checks the hand edits of a timetable: moving, adding and removing a block, toggling its lock,
 * and the verdict for each cell a dragged block could land on. A small two-class school is built
 * as JSON and parsed through readDocument, so a table row can alter the raw data before it is
 * read. Blocks are named by a key of lesson, day and period, such as l1|1|0, with days and periods
 * counted from 0. A refused move, placement or removal must give a Portuguese reason and hand back
 * the list as it was.
 */
#include "core/timetable/editing.h"

#include <gtest/gtest.h>

#include <functional>

#include "school_fixture.h"

namespace calvara {
namespace {

using Json = nlohmann::ordered_json;

// Monday to Friday, "Manhã" with 6 periods. 7.ª A: l1 Matemática (5, Ana Macuácua), l2 Biologia
// (3, Bento Cossa, special room for 1). 7.ª B: l3 Matemática (5, Ana Macuácua).
SchoolDocument school(const std::function<void(Json&)>& change = {}) {
  Json j = testing::tinySchoolJson();
  j["teachers"].push_back({{"id", "t2"},
                           {"code", "BC"},
                           {"name", "Bento Cossa"},
                           {"gender", "M"},
                           {"phone", ""},
                           {"subjects", ""},
                           {"maxPerWeek", nullptr},
                           {"maxPerDay", nullptr},
                           {"unavailable", Json::array()}});
  // With l2 given to Bento Cossa, l1 and l3 are the two lessons that share Ana Macuácua, so a
  // teacher clash needs both of them.
  j["lessons"][1]["teacherId"] = "t2";
  j["classes"].push_back({{"id", "k2"},
                          {"name", "7.ª B"},
                          {"grade", 7},
                          {"section", ""},
                          {"gender", "X"},
                          {"shiftId", "s1"},
                          {"room", ""},
                          {"directorId", nullptr}});
  // Same teacher as l1 but another class: l1 and l3 can meet on one period without their classes
  // clashing, which isolates the teacher rule.
  j["lessons"].push_back({{"id", "l3"},
                          {"classId", "k2"},
                          {"subjectId", "mat"},
                          {"teacherId", "t1"},
                          {"hoursOverride", nullptr},
                          {"manual", false}});
  // The tests pass placements as a separate list, so the fixture's own timetable is dropped.
  j.erase("timetable");
  // Runs last so that a case can override what was added above. An empty function, written {} in
  // the tables, is skipped, because calling it would throw.
  if (change) change(j);
  return readDocument(testing::fileText(j)).value();
}

// The last field, inRoom, is left unset, which is not the same as false: it is undecided whether
// the block uses the special room.
Placement at(const char* lesson, int day, int period, int length = 1, bool locked = false) {
  return {lesson, day, period, length, locked, std::nullopt};
}

// Some rows break two rules to pin which reason wins: a locked block of a vanished lesson reports
// the missing lesson, not the lock. Bounds count the whole block: a double at period 5 would need
// periods 5 and 6, but the last is 5. In a swap both entries keep their position in the list and
// only exchange times. The last two rows show that a clash is judged by its content: one left
// where it was is tolerated, one that reappears on Wednesday is new although the number of clashes
// stays at one.
TEST(MovePlacement, AppliesTheRulesInOrder) {
  const struct {
    const char* name;
    std::vector<Placement> placements;
    const char* key;
    int day, period;
    // The messages count periods from 1, so period 2 on day 1 reads as Terça-feira, 3.º tempo.
    const char* reason;               // nullptr: accepted
    std::vector<Placement> expected;  // when accepted
  } cases[] = {
      {"equal singles swap",
       {at("l1", 1, 0), at("l2", 1, 1)},
       "l1|1|0",
       1,
       1,
       nullptr,
       {at("l1", 1, 1), at("l2", 1, 0)}},
      {"a move to a free period",
       {at("l1", 1, 0, 2), at("l2", 1, 3)},
       "l1|1|0",
       2,
       4,
       nullptr,
       {at("l1", 2, 4, 2), at("l2", 1, 3)}},
      {"its own place leaves the list as it is",
       {at("l1", 1, 0)},
       "l1|1|0",
       1,
       0,
       nullptr,
       {at("l1", 1, 0)}},
      {"a double onto a single",
       {at("l1", 1, 0, 2), at("l2", 2, 0)},
       "l1|1|0",
       2,
       0,
       "O destino já está ocupado por outra aula desta turma."},
      {"a single onto the second period of a double",
       {at("l1", 1, 0, 2), at("l2", 2, 0)},
       "l2|2|0",
       1,
       1,
       "O destino já está ocupado por outra aula desta turma."},
      {"a locked target",
       {at("l1", 1, 0), at("l2", 1, 1, 1, true)},
       "l1|1|0",
       1,
       1,
       "O destino tem uma aula trancada."},
      {"a locked block",
       {at("l1", 1, 0, 1, true)},
       "l1|1|0",
       2,
       0,
       "A aula está trancada. Destranque-a primeiro."},
      {"no such block", {at("l1", 1, 0)}, "l1|1|1", 2, 0, "Aula não encontrada."},
      {"a block of a lesson no longer in the data, locked too",
       {at("gone", 1, 0, 1, true)},
       "gone|1|0",
       2,
       0,
       "Esta aula já não existe."},
      {"a double past the last period",
       {at("l1", 1, 0, 2)},
       "l1|1|0",
       1,
       5,
       "O bloco não cabe nesse tempo."},
      {"a negative period", {at("l1", 1, 0)}, "l1|1|0", 1, -1, "O bloco não cabe nesse tempo."},
      {"Saturday", {at("l1", 1, 0)}, "l1|1|0", 5, 0, "Esse dia não é lectivo."},
      {"onto a period where the teacher is busy",
       {at("l1", 1, 0), at("l3", 1, 2)},
       "l1|1|0",
       1,
       2,
       "Ana Macuácua está em duas turmas ao mesmo tempo (Terça-feira, Manhã, 3.º tempo)."},
      {"an existing clash left in place does not block an unrelated move",
       {at("l1", 1, 2), at("l3", 1, 2), at("l2", 2, 0)},
       "l2|2|0",
       3,
       0,
       nullptr,
       {at("l1", 1, 2), at("l3", 1, 2), at("l2", 3, 0)}},
      {"a clash that moves elsewhere is new",
       {at("l1", 1, 2), at("l3", 1, 2), at("l1", 2, 4)},
       "l3|1|2",
       2,
       4,
       "Ana Macuácua está em duas turmas ao mesmo tempo (Quarta-feira, Manhã, 5.º tempo)."},
  };
  SchoolDocument doc = school();
  for (const auto& c : cases) {
    EditResult r = movePlacement(doc, c.placements, c.key, c.day, c.period);
    EXPECT_EQ(r.ok, c.reason == nullptr) << c.name;
    EXPECT_EQ(r.reason, c.reason ? c.reason : "") << c.name;
    // A refusal must leave the list untouched, in content and in order.
    EXPECT_EQ(r.placements, c.reason ? c.placements : c.expected) << c.name;
  }
}

// The length is weighed against the periods still missing, not just against zero: with 3 weekly
// periods and a double placed, one is missing, so another double is refused. A lesson without a
// teacher gets the same answer as one fully placed. In the last row l1 would land on l2 of the
// same class, and the reason is the wording of the class clash.
TEST(PlaceBlock, AddsOnlyMissingBlocksThatFitAndAddNoProblem) {
  const struct {
    const char* name;
    std::function<void(Json&)> change;
    std::vector<Placement> placements;
    const char* lesson;
    int length, day, period;
    const char* reason;  // nullptr: accepted
  } cases[] = {
      {"a missing single", {}, {}, "l1", 1, 1, 0, nullptr},
      {"the fifth period of a four-period lesson",
       [](Json& j) { j["lessons"][0]["hoursOverride"] = 4; },
       {at("l1", 1, 0, 2), at("l1", 2, 0, 2)},
       "l1",
       1,
       3,
       0,
       "Esta aula já está toda no horário."},
      {"a double when one period is missing",
       [](Json& j) { j["lessons"][0]["hoursOverride"] = 3; },
       {at("l1", 1, 0, 2)},
       "l1",
       2,
       3,
       0,
       "Esta aula já está toda no horário."},
      {"a lesson without a teacher is never offered",
       [](Json& j) { j["lessons"][1]["teacherId"] = nullptr; },
       {},
       "l2",
       1,
       1,
       0,
       "Esta aula já está toda no horário."},
      {"a lesson no longer in the data", {}, {}, "gone", 1, 1, 0, "Esta aula já não existe."},
      {"a double at the last period", {}, {}, "l1", 2, 1, 5, "O bloco não cabe nesse tempo."},
      {"Saturday", {}, {}, "l1", 1, 5, 0, "Esse dia não é lectivo."},
      {"over another lesson of the class",
       {},
       {at("l2", 1, 0)},
       "l1",
       1,
       1,
       0,
       "A turma 7.ª A tem duas aulas no mesmo tempo (Terça-feira, 1.º tempo)."},
  };
  for (const auto& c : cases) {
    // Each case needs its own document, since the change alters the lessons themselves.
    SchoolDocument doc = school(c.change);
    EditResult r = placeBlock(doc, c.placements, c.lesson, c.length, c.day, c.period);
    EXPECT_EQ(r.ok, c.reason == nullptr) << c.name;
    EXPECT_EQ(r.reason, c.reason ? c.reason : "") << c.name;
    std::vector<Placement> expected = c.placements;
    // The new block goes to the end of the list, unlocked, with inRoom decided as false instead of
    // left unset; the accepted row places l1, a Matemática lesson.
    if (!c.reason) expected.push_back({c.lesson, c.day, c.period, c.length, false, false});
    EXPECT_EQ(r.placements, expected) << c.name;
  }
}

// An undecided block counts towards the room periods here. With 2 needed, one undecided block
// leaves one to go, so the new block is in the room; an undecided block beside one marked false
// still leaves one; beside one marked true it makes two, and the new block stays out.
TEST(PlaceBlock, NewBlockIsInTheSpecialRoomWhileItStillNeedsPeriodsThere) {
  const struct {
    std::vector<Placement> placements;
    bool inRoom;
  } cases[] = {
      {{}, true},
      {{at("l2", 1, 0)}, true},
      {{at("l2", 1, 0), {"l2", 2, 0, 1, false, false}}, true},
      {{at("l2", 1, 0), {"l2", 2, 0, 1, false, true}}, false},
  };
  // Biologia: 3 periods, 2 of them in the laboratory.
  SchoolDocument doc = school([](Json& j) { j["subjects"][1]["roomHours"] = 2; });
  for (const auto& c : cases) {
    EditResult r = placeBlock(doc, c.placements, "l2", 1, 3, 0);
    // Stops before back() is read: a refusal returns the list it was given, which is empty in the
    // first case.
    ASSERT_TRUE(r.ok) << r.reason;
    EXPECT_EQ(r.placements.back().inRoom, c.inRoom) << c.placements.size();
  }
}

// Needs no document: the key and the lock in the list decide the outcome. The third key names a
// lesson that is not in the list.
TEST(RemovePlacement, RemovesUnlockedBlocksOnly) {
  std::vector<Placement> list = {at("l1", 1, 0), at("l2", 1, 1, 1, true)};
  const struct {
    const char* key;
    const char* reason;
  } cases[] = {{"l1|1|0", nullptr},
               {"l2|1|1", "A aula está trancada. Destranque-a primeiro."},
               {"l9|1|0", "Aula não encontrada."}};
  for (const auto& c : cases) {
    EditResult r = removePlacement(list, c.key);
    EXPECT_EQ(r.ok, c.reason == nullptr) << c.key;
    EXPECT_EQ(r.reason, c.reason ? c.reason : "") << c.key;
    EXPECT_EQ(r.placements.size(), c.reason ? 2u : 1u) << c.key;
  }
}

TEST(ToggleLock, InvertsOnlyTheNamedBlock) {
  std::vector<Placement> list = {at("l1", 1, 0), at("l2", 1, 1, 1, true)};
  auto once = toggleLock(list, "l1|1|0");
  EXPECT_EQ(once, (std::vector<Placement>{at("l1", 1, 0, 1, true), at("l2", 1, 1, 1, true)}));
  // A second toggle restores the list exactly, so nothing but the flag was altered.
  EXPECT_EQ(toggleLock(once, "l1|1|0"), list);
  EXPECT_EQ(toggleLock(list, "l2|1|1")[1].locked, false);
  // A key that matches no block gives the list back unchanged, with no error to report.
  EXPECT_EQ(toggleLock(list, "nada"), list);
}

// The count comes from the configuration and not from computed times, so a start that cannot be
// parsed still gives 6. A missing lesson, or a class pointing at a shift that does not exist,
// gives no value instead of 0.
TEST(ShiftPeriodCount, IsTheShiftsConfiguredPeriods) {
  SchoolDocument doc = school([](Json& j) { j["shifts"][0]["start"] = "7h00"; });
  EXPECT_EQ(shiftPeriodCount(doc, "l1"), 6);  // even when its times are invalid
  EXPECT_EQ(shiftPeriodCount(doc, "gone"), std::nullopt);
  doc.classes.edit()[0].shiftId = "s9";
  EXPECT_EQ(shiftPeriodCount(doc, "l1"), std::nullopt);
}

// Findings are compared as a multiset: each current one cancels a single equal candidate. Two of
// the three A entries are cancelled and the third is new. Code and message must both match, so day
// B is new although teacher B exists, and the results keep the candidate's order.
TEST(NewFindings, EachCurrentFindingMatchesOneCandidate) {
  auto f = [](const char* code, const char* message) {
    return TimetableFinding{code, message, {}};
  };
  std::vector<TimetableFinding> current = {f("class", "A"), f("class", "A"), f("teacher", "B")};
  std::vector<TimetableFinding> candidate = {f("class", "A"), f("teacher", "B"), f("class", "A"),
                                             f("class", "A"), f("teacher", "C"), f("day", "B")};
  EXPECT_EQ(newFindings(current, candidate),
            (std::vector<TimetableFinding>{f("class", "A"), f("teacher", "C"), f("day", "B")}));
}

// Uses the edit functions themselves as the reference, so the map shown while dragging cannot
// disagree with what the drop then does.
TEST(TargetMap, GivesTheVerdictOfTheEditAtEveryCell) {
  SchoolDocument doc = school();
  std::vector<Placement> list = {at("l1", 1, 0, 2), at("l2", 1, 3), at("l3", 2, 1),
                                 at("l1", 3, 2, 1, true), at("l2", 2, 1)};
  // Day 5, Saturday, is not taught but is asked for as well: 6 days by 6 periods make the 36
  // cells.
  std::vector<int> days = {0, 1, 2, 3, 4, 5};
  // A key means a block already in the timetable; without one, the lesson and length describe a
  // block still to be placed.
  const DragItem items[] = {{"l1|1|0", "", 0},
                            {"l2|1|3", "", 0},
                            {std::nullopt, "l1", 1},
                            {std::nullopt, "l2", 1},
                            {std::nullopt, "l3", 2}};
  for (const auto& item : items) {
    auto map = targetMap(doc, list, item, days, 6);
    ASSERT_EQ(map.size(), 36u);
    int refused = 0;
    for (const auto& v : map) {
      // A cell is written as day|period, so the text is split at its only bar.
      int day = std::stoi(v.cell.substr(0, v.cell.find('|')));
      int period = std::stoi(v.cell.substr(v.cell.find('|') + 1));
      EditResult r = item.placementKey
                         ? movePlacement(doc, list, *item.placementKey, day, period)
                         : placeBlock(doc, list, item.lessonId, item.length, day, period);
      EXPECT_EQ(v.ok, r.ok) << v.cell;
      EXPECT_EQ(v.reason, r.reason) << v.cell;
      refused += !v.ok;
    }
    // Saturday alone gives 6 refusals, so more than 6 shows that a taught day has some too, and
    // the next check that some cell is accepted.
    EXPECT_GT(refused, 6);  // Saturday at least
    EXPECT_LT(refused, 36);
  }
  // Cells run day by day: index 7 is day 1, period 1, from 1 * 6 + 1.
  EXPECT_EQ(targetMap(doc, list, items[0], days, 6)[7].cell, "1|1");
}

}  // namespace
}  // namespace calvara
