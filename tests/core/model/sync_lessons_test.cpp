/*
 * Runs syncLessons on altered copies of the tiny school and compares the returned lesson list with
 * its added and removed counts. The result is a separate list, so the stability test stores it in
 * the document before running a second time. Kept lessons come first in their old order, and new
 * ones follow.
 */
#include "core/model/sync_lessons.h"

#include <gtest/gtest.h>

#include "school_fixture.h"

namespace calvara {
namespace {

using testing::SequentialIds;
using testing::tinySchool;

std::vector<std::string> ids(const std::vector<Lesson>& lessons) {
  std::vector<std::string> out;
  for (const auto& l : lessons) out.push_back(l.id);
  return out;
}

TEST(SyncLessons, KeepsLessonsSomeoneWorkedOnWhenThePlanDropsThem) {
  // An adjustment of 0 counts as work, because what matters is that a value is set, not that it is
  // above zero.
  const struct {
    const char* name;
    std::optional<std::string> teacherId;
    std::optional<int> hoursOverride;
    bool manual;
    bool kept;
  } cases[] = {
      {"untouched", std::nullopt, std::nullopt, false, false},
      {"with a teacher", "t1", std::nullopt, false, true},
      {"with an adjustment", std::nullopt, 0, false, true},
      {"manual", std::nullopt, std::nullopt, true, true},
  };
  for (const auto& c : cases) {
    SchoolDocument doc = tinySchool();
    doc.plan.rows.edit()[1].hours.set("c7", std::nullopt);  // biology leaves the plan
    Lesson& bio = doc.lessons.edit()[1];
    bio.teacherId = c.teacherId;
    bio.hoursOverride = c.hoursOverride;
    bio.manual = c.manual;
    SequentialIds newIds;
    SyncResult r = syncLessons(doc, newIds);
    EXPECT_EQ(ids(r.lessons),
              c.kept ? (std::vector<std::string>{"l1", "l2"}) : (std::vector<std::string>{"l1"}))
        << c.name;
    EXPECT_EQ(r.removed, c.kept ? 0 : 1) << c.name;
    EXPECT_EQ(r.added, 0) << c.name;
  }
}

TEST(SyncLessons, AddsWantedPairsInClassThenRowOrderAndIsStable) {
  SchoolDocument doc = tinySchool();
  SchoolClass second = doc.classes[0];
  second.id = "k2";
  second.name = "7.ª B";
  doc.classes.edit().push_back(second);
  // Grade 8 has no plan column, so this class wants no lessons and must add none.
  SchoolClass orphanGrade = doc.classes[0];
  orphanGrade.id = "k3";
  orphanGrade.grade = 8;
  doc.classes.edit().push_back(orphanGrade);
  Lesson lost{"l9", "gone", "mat", "t1", std::nullopt, true};  // its class no longer exists
  doc.lessons.edit().push_back(lost);

  SequentialIds newIds;
  SyncResult r = syncLessons(doc, newIds);
  // l1 and l2 stay and k2 gains two. l9 goes although it is manual and has a teacher, because its
  // class is gone.
  ASSERT_EQ(r.lessons.size(), 4u);
  EXPECT_EQ(r.added, 2);
  EXPECT_EQ(r.removed, 1);
  EXPECT_EQ(r.lessons[2].classId, "k2");
  EXPECT_EQ(r.lessons[2].subjectId, "mat");
  EXPECT_EQ(r.lessons[3].subjectId, "bio");
  // One id is drawn per added lesson, so bio, the second, gets 2.
  EXPECT_EQ(r.lessons[3].id, "00000000-0000-4000-8000-000000000002");
  EXPECT_FALSE(r.lessons[3].teacherId || r.lessons[3].hoursOverride || r.lessons[3].manual);

  doc.lessons = r.lessons;
  SyncResult again = syncLessons(doc, newIds);
  EXPECT_EQ(again.added, 0);
  EXPECT_EQ(again.removed, 0);
  EXPECT_EQ(again.lessons, r.lessons);
}

// The twin has no teacher and is not manual, so only its wanted class and subject pair keeps it.
TEST(SyncLessons, KeepsBothLessonsOfOnePair) {
  SchoolDocument doc = tinySchool();
  Lesson twin = doc.lessons[0];
  twin.id = "l1b";
  twin.teacherId.reset();
  doc.lessons.edit().push_back(twin);
  SequentialIds newIds;
  SyncResult r = syncLessons(doc, newIds);
  EXPECT_EQ(ids(r.lessons), (std::vector<std::string>{"l1", "l2", "l1b"}));
  EXPECT_EQ(r.added + r.removed, 0);
}

}  // namespace
}  // namespace calvara
