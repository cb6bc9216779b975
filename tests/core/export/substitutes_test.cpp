// Substitute candidates for an absent teacher, and the periods the sheet lists.
#include "core/export/substitutes.h"

#include <gtest/gtest.h>

#include "export_fixture.h"

namespace calvara {
namespace {

struct Expected {
  std::string name;
  int lessonsToday;
  int rank;
};

std::vector<Expected> ranked(const std::vector<SubstituteCandidate>& candidates) {
  std::vector<Expected> out;
  for (const auto& c : candidates) out.push_back({c.teacher->name, c.lessonsToday, c.rank});
  return out;
}

bool operator==(const Expected& a, const Expected& b) {
  return a.name == b.name && a.lessonsToday == b.lessonsToday && a.rank == b.rank;
}

void PrintTo(const Expected& e, std::ostream* os) {
  *os << e.name << " " << e.lessonsToday << " t, rank " << e.rank;
}

TEST(SubstituteCandidatesTest, RankedByPresenceThenLoadWithTheDailyLimitLast) {
  // Absent: Ana (t1), teaching m1 on Monday at 07:00. Bento (t2) teaches the next period of the
  // morning; Dinis (t4) teaches in the afternoon only; Carla (t3) teaches twice in the morning,
  // which is her own daily maximum, and is unavailable at period 1.
  const SchoolDocument doc = testing::exportSchool(
      {"m1 0 0 1", "b1 0 1 1", "e1 0 3 1", "m3 0 0 1", "p1 0 2 1", "m3 0 1 1", "b4 1 0 1"});
  const TimetableIndex index(doc, doc.timetable->placements.get());

  // Period 0 of the morning: Bento adjacent (period 1), Dinis present (period 3), Carla at her
  // limit of 2 although she teaches in the morning.
  EXPECT_EQ(ranked(substituteCandidates(index, "t1", 0, 0, 0)),
            (std::vector<Expected>{
                {"Bento Cossa", 1, 0}, {"Dinis Elias", 1, 1}, {"Carla Dimande", 3, 3}}));
  // Period 1: Bento is busy, Carla unavailable; Dinis is 2 periods away.
  EXPECT_EQ(ranked(substituteCandidates(index, "t1", 0, 0, 1)),
            (std::vector<Expected>{{"Dinis Elias", 1, 1}}));
  // Period 2 of the afternoon: Carla is next to it but at her limit, her morning lesson counted.
  EXPECT_EQ(ranked(substituteCandidates(index, "t1", 0, 1, 2)),
            (std::vector<Expected>{
                {"Bento Cossa", 1, 2}, {"Dinis Elias", 1, 2}, {"Carla Dimande", 3, 3}}));
  // Tuesday: nobody teaches but Dinis, who is then the one at school.
  EXPECT_EQ(ranked(substituteCandidates(index, "t2", 1, 0, 1)),
            (std::vector<Expected>{
                {"Dinis Elias", 1, 0}, {"Ana Macuácua", 0, 2}, {"Carla Dimande", 0, 2}}));
}

TEST(SubstituteCandidatesTest, TheSchoolDailyLimitAppliesWithoutTheTeachersOwn) {
  // Bento teaches three periods on Monday morning: the school's maximum of 3.
  const SchoolDocument doc = testing::exportSchool({"b1 0 0 2", "b2 0 2 1"});
  const TimetableIndex index(doc, doc.timetable->placements.get());
  const auto candidates = substituteCandidates(index, "t1", 0, 0, 3);
  ASSERT_EQ(candidates.size(), 3u);
  EXPECT_EQ(candidates.back().teacher->name, "Bento Cossa");
  EXPECT_TRUE(candidates.back().atDailyLimit);
  EXPECT_TRUE(candidates.back().adjacent);
}

TEST(SubstitutionItemsTest, OnePerCoveredPeriodByShiftThenPeriod) {
  // Bento: an afternoon lesson listed before, in placement order, a morning double.
  const SchoolDocument doc = testing::exportSchool({"b3 3 1 1", "b1 3 2 2", "b2 0 0 1"});
  const TimetableIndex index(doc, doc.timetable->placements.get());
  std::vector<std::pair<int, int>> slots;
  for (const SubstitutionItem& item : substitutionItems(index, "t2", 3)) {
    slots.emplace_back(item.shift, item.period);
  }
  EXPECT_EQ(slots, (std::vector<std::pair<int, int>>{{0, 2}, {0, 3}, {1, 1}}));
  EXPECT_TRUE(substitutionItems(index, "t2", 1).empty());
}

}  // namespace
}  // namespace calvara
