/*
 * Checks how an engine's JSON answer becomes a timetable of the document. The text goes through
 * readEngineResult and then timetableFromResult, which needs the document to turn the engine's
 * positions among the taught days back into day indexes and to record its signature. The current
 * time is passed in, so the timestamps can be compared exactly.
 */
#include "core/timetable/intake.h"

#include <gtest/gtest.h>

#include "core/timetable/problem.h"
#include "school_fixture.h"

namespace calvara {
namespace {

using Json = nlohmann::ordered_json;

// Monday, Wednesday and Friday taught.
SchoolDocument mondayWednesdayFriday() {
  // Positions 0, 1 and 2 of the engine now stand for days 0, 2 and 4, so a position copied without
  // translation shows up as a wrong day.
  Json j = testing::tinySchoolJson();
  for (int d : {1, 3}) j["days"][d]["active"] = false;
  return readDocument(testing::fileText(j)).value();
}

std::chrono::system_clock::time_point at(int64_t millisSinceEpoch) {
  return std::chrono::system_clock::time_point(std::chrono::milliseconds(millisSinceEpoch));
}

// The room flag follows JavaScript's idea of truth: true, 1, a non-empty text, and even an empty
// object or array count as yes; 0, an empty text, null and a missing flag count as no. Position 3
// has no taught day behind it and becomes day -1, so the block is kept instead of lost.
TEST(TimetableFromResult, TurnsPositionsIntoDocumentDaysAndFlagsIntoLocksAndRooms) {
  SchoolDocument doc = mondayWednesdayFriday();
  auto result = readEngineResult(R"({"status":"partial","placements":[
    {"lesson":"l1","day":0,"period":0,"length":2,"fixed":true,"room":true},
    {"lesson":"l2","day":1,"period":3,"length":1,"room":1},
    {"lesson":"l2","day":2,"period":4,"length":1,"room":0},
    {"lesson":"l2","day":3,"period":1,"length":1,"room":""},
    {"lesson":"l2","day":0,"period":5,"length":1,"room":"sim"},
    {"lesson":"l2","day":1,"period":5,"length":1,"room":{}},
    {"lesson":"l2","day":2,"period":5,"length":1,"room":[]},
    {"lesson":"l2","day":0,"period":2,"length":1,"room":null},
    {"lesson":"l2","day":1,"period":2,"length":1}],
    "unplaced":[{"lesson":"l1","length":2,"message":"Sem tempo livre"}]})");
  // Stops here on a parse error, as the result is dereferenced next.
  ASSERT_TRUE(result.ok()) << result.error();
  Timetable t = timetableFromResult(doc, *result, at(1740816309042));

  const std::vector<Placement> expected = {
      {"l1", 0, 0, 2, true, true},    {"l2", 2, 3, 1, false, true},  {"l2", 4, 4, 1, false, false},
      {"l2", -1, 1, 1, false, false}, {"l2", 0, 5, 1, false, true},  {"l2", 2, 5, 1, false, true},
      {"l2", 4, 5, 1, false, true},   {"l2", 0, 2, 1, false, false}, {"l2", 2, 2, 1, false, false},
  };
  EXPECT_EQ(t.placements.get(), expected);
  EXPECT_EQ(t.unplaced.get(), (std::vector<UnplacedLesson>{{"l1", 2, "Sem tempo livre"}}));
  EXPECT_EQ(t.generatedAt, "2025-03-01T08:05:09.042Z");
  // Ties the timetable to the data as they are now; a later change to data the signature covers
  // makes the two differ.
  EXPECT_EQ(t.dataSignature, computeDataSignature(doc));
  EXPECT_FALSE(t.edited.has_value());
  // Without statistics every value takes its default.
  EXPECT_EQ(t.engine, "");
  EXPECT_EQ(t.seconds, 0);
  EXPECT_FALSE(t.provenMinimum);
  EXPECT_FALSE(t.stoppedByUser);
  EXPECT_EQ(t.classGaps, 0);
}

// Missing gap counts are not treated alike: class gaps fall back to 0, while teacher gaps and
// their lower bound stay unset, so unknown can be told from none.
TEST(TimetableFromResult, CopiesTheStatistics) {
  const struct {
    const char* stats;
    const char* engine;
    double seconds;
    bool proven, stopped;
    int gaps;
    std::optional<int> teacherGaps, teacherGapsLowerBound;
  } cases[] = {
      {R"({"engine":"cpsat","seconds":12.5,"minimum_unplaced_proven":true,
           "stopped_by_user":true,"class_gaps":3,"teacher_gaps":5,
           "teacher_gaps_lower_bound":4})",
       "cpsat", 12.5, true, true, 3, 5, 4},
      {R"({"engine":"heuristic","minimum_unplaced_proven":false})", "heuristic", 0, false, false, 0,
       std::nullopt, std::nullopt},
      {"{}", "", 0, false, false, 0, std::nullopt, std::nullopt},
  };
  SchoolDocument doc = testing::tinySchool();
  for (const auto& c : cases) {
    // No placements key is given, which must read as an empty list and not as an error.
    auto result = readEngineResult(std::string(R"({"status":"complete","stats":)") + c.stats + "}");
    ASSERT_TRUE(result.ok()) << result.error();
    Timetable t = timetableFromResult(doc, *result, at(0));
    EXPECT_EQ(t.engine, c.engine) << c.stats;
    EXPECT_EQ(t.seconds, c.seconds) << c.stats;
    EXPECT_EQ(t.provenMinimum, c.proven) << c.stats;
    EXPECT_EQ(t.stoppedByUser, c.stopped) << c.stats;
    EXPECT_EQ(t.classGaps, c.gaps) << c.stats;
    EXPECT_EQ(t.teacherGaps, c.teacherGaps) << c.stats;
    EXPECT_EQ(t.teacherGapsLowerBound, c.teacherGapsLowerBound) << c.stats;
    EXPECT_TRUE(t.placements.empty());
    // Milliseconds are written even when they are zero.
    EXPECT_EQ(t.generatedAt, "1970-01-01T00:00:00.000Z");
  }
}

// A result that counts moves answered a problem with a reference: the timetable it was built
// from is kept with the least; a run without one keeps none, whatever the school had.
TEST(TimetableFromResult, KeepsTheTimetableItWasAdjustedFromWhenTheResultCountsMoves) {
  SchoolDocument doc = mondayWednesdayFriday();
  doc.timetable->generatedAt = "2026-09-01T08:00:00.000Z";
  // The current timetable has a reference of its own. The new one must point at the current
  // timetable and not reach back to the older one.
  doc.timetable->reference = TimetableReference{.generatedAt = "older"};
  const auto adjusted = readEngineResult(
      R"({"status":"complete","stats":{"moved":3,"moves_lower_bound":2,"moves_proven":false}})");
  ASSERT_TRUE(adjusted.ok()) << adjusted.error();
  const Timetable t = timetableFromResult(doc, *adjusted, at(0));
  ASSERT_TRUE(t.reference);
  EXPECT_EQ(t.reference->generatedAt, "2026-09-01T08:00:00.000Z");
  EXPECT_EQ(t.reference->leastMoves, 2);
  EXPECT_FALSE(t.reference->movesProven);
  // The placements are shared with the old timetable and not copied, so keeping a reference costs
  // no second list.
  EXPECT_TRUE(t.reference->placements.sharesWith(doc.timetable->placements));

  const auto fresh = readEngineResult(R"({"status":"complete","stats":{"seconds":1}})");
  // The count of moves in the statistics decides: without it there is no reference, although the
  // document still holds a timetable.
  EXPECT_FALSE(timetableFromResult(doc, *fresh, at(0)).reference);
}

}  // namespace
}  // namespace calvara
