/*
 * Checks the comparison of a timetable with its reference, period by period instead of block by
 * block, and the Portuguese sentence that sums it up.
 */
#include "core/timetable/moves.h"

#include <gtest/gtest.h>

namespace calvara {
namespace {

Placement at(const char* lesson, int day, int period, int length = 1) {
  return {lesson, day, period, length, false, std::nullopt};
}

// The double of "a" counts as (0,0) and (0,1), so splitting it loses only (0,1), and the order of
// the list does not matter. The total counts periods lost: one each for "a", "b" and "gone" make
// 3, while "new" has lost none.
TEST(TimetableMoves, CountsThePeriodsEachLessonNoLongerHas) {
  const CowVector<Placement> reference = {at("a", 0, 0, 2), at("a", 2, 3), at("b", 1, 1),
                                          at("gone", 4, 0)};
  // "a" splits its double and keeps (0,0) and (2,3); "b" moves; "new" is new.
  const CowVector<Placement> now = {at("a", 2, 3), at("a", 0, 0), at("a", 3, 5), at("b", 1, 2),
                                    at("new", 0, 4)};
  const std::vector<LessonMoves> moves = timetableMoves(reference.get(), now.get());
  ASSERT_EQ(moves.size(), 4u);
  EXPECT_EQ(moves[0].lessonId, "a");
  EXPECT_EQ(moves[0].from, (std::vector<std::pair<int, int>>{{0, 1}}));
  EXPECT_EQ(moves[0].to, (std::vector<std::pair<int, int>>{{3, 5}}));
  EXPECT_EQ(moves[1].lessonId, "b");
  EXPECT_EQ(moves[2].lessonId, "gone");
  EXPECT_TRUE(moves[2].to.empty());
  EXPECT_EQ(moves[3].lessonId, "new");
  EXPECT_TRUE(moves[3].from.empty());
  EXPECT_EQ(movedPeriods(moves), 3);
  EXPECT_TRUE(timetableMoves(reference.get(), reference.get()).empty());
}

// The verbs and nouns agree with each number separately. A least of 0 drops the second clause, and
// the proof is mentioned only when the count equals the least, as with 9 and 9 but not 10 and 9.
TEST(TimetableMoves, SummaryNamesTheCountAndTheLeast) {
  const struct {
    int moved, least;
    bool proven;
    const char* text;
  } cases[] = {
      {12, 9, false, "12 aulas mudaram de tempo; pelo menos 9 tinham de mudar."},
      {1, 1, false, "1 aula mudou de tempo; pelo menos 1 tinha de mudar."},
      {9, 9, true, "9 aulas mudaram de tempo; pelo menos 9 tinham de mudar (mínimo provado)."},
      // Moved by hand since the proof: it no longer holds.
      {10, 9, true, "10 aulas mudaram de tempo; pelo menos 9 tinham de mudar."},
      {3, 0, false, "3 aulas mudaram de tempo."},
      {0, 0, true, "Nenhuma aula mudou de tempo."},
  };
  for (const auto& c : cases) EXPECT_EQ(movesSummary(c.moved, c.least, c.proven), c.text);
}

}  // namespace
}  // namespace calvara
