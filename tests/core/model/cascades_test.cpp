/*
 * Exercises the deletion of records of a school: what goes with the deleted record, what stays
 * with its reference cleared, and what is refused. The functions change the document in place and
 * return a Status. In the refusals compared here the document stays equal to what it was, and
 * lists that a deletion does not change stay shared between copies. The table cases work on their
 * own small school or copy, so they do not affect each other.
 */
#include "core/model/cascades.h"

#include <gtest/gtest.h>

#include <functional>

#include "core/model/document_format.h"
#include "school_fixture.h"

namespace calvara {
namespace {

using testing::SequentialIds;
using testing::tinySchool;

template <class T>
std::vector<std::string> idsOf(const CowVector<T>& list) {
  std::vector<std::string> out;
  for (const auto& item : list) out.push_back(item.id);
  return out;
}

using Strings = std::vector<std::string>;

TEST(Cascades, RemoveWhatDependsOnTheDeletedRecord) {
  // Declared before the table because the plan cases capture it by reference and use it when they
  // run.
  SequentialIds newIds;
  const struct {
    const char* name;
    std::function<Status(SchoolDocument&)> run;
    std::function<void(const SchoolDocument&)> check;
  } cases[] = {
      {"subject", [](SchoolDocument& d) { return deleteSubject(d, "bio"); },
       [](const SchoolDocument& d) {
         EXPECT_EQ(idsOf(d.subjects), Strings{"mat"});
         ASSERT_EQ(d.plan.rows.size(), 1u);
         EXPECT_EQ(idsOf(d.lessons), Strings{"l1"});
         EXPECT_TRUE(d.fixed.empty());
         EXPECT_EQ(d.timetable->unplaced.size(), 1u);  // the timetable is left as it was
       }},
      {"room", [](SchoolDocument& d) { return deleteRoom(d, "r1"); },
       [](const SchoolDocument& d) {
         EXPECT_TRUE(d.rooms.empty());
         // The subject outlives its room: only the reference is cleared, and roomHours keeps its
         // value.
         EXPECT_FALSE(d.subjects[1].roomId.has_value());
         EXPECT_EQ(d.subjects[1].roomHours, 1);
       }},
      {"class", [](SchoolDocument& d) { return deleteClass(d, "k1"); },
       [](const SchoolDocument& d) {
         EXPECT_TRUE(d.classes.empty());
         EXPECT_TRUE(d.lessons.empty());
         EXPECT_TRUE(d.fixed.empty());
       }},
      {"teacher", [](SchoolDocument& d) { return deleteTeacher(d, "t1"); },
       [](const SchoolDocument& d) {
         EXPECT_TRUE(d.teachers.empty());
         // Both lessons stay, in their order; the lesson and the class only lose their reference
         // to the teacher.
         EXPECT_EQ(idsOf(d.lessons), (Strings{"l1", "l2"}));
         EXPECT_FALSE(d.lessons[0].teacherId.has_value());
         EXPECT_FALSE(d.classes[0].directorId.has_value());
       }},
      {"lesson", [](SchoolDocument& d) { return deleteLesson(d, "l2"); },
       [](const SchoolDocument& d) {
         EXPECT_EQ(idsOf(d.lessons), Strings{"l1"});
         EXPECT_TRUE(d.fixed.empty());
       }},
      {"plan column", [&](SchoolDocument& d) { return deletePlanColumn(d, "c7", newIds); },
       [](const SchoolDocument& d) {
         EXPECT_TRUE(d.plan.columns.empty());
         // A row holds its hours per column, so they go with the deleted column while the row
         // itself stays.
         EXPECT_EQ(d.plan.rows[0].hours.size(), 0u);
         EXPECT_EQ(idsOf(d.lessons), Strings{"l1"});  // l1 has a teacher, l2 had nothing
         EXPECT_TRUE(d.fixed.empty());                // f1 belonged to l2
       }},
      {"plan row", [&](SchoolDocument& d) { return deletePlanRow(d, "bio", newIds); },
       [](const SchoolDocument& d) {
         ASSERT_EQ(d.plan.rows.size(), 1u);
         EXPECT_EQ(d.plan.rows[0].subjectId, "mat");
         EXPECT_EQ(idsOf(d.lessons), Strings{"l1"});
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SchoolDocument doc = tinySchool();
    ASSERT_TRUE(c.run(doc).ok());
    c.check(doc);
  }
}

TEST(Cascades, RefuseMissingRecordsAndShiftsInUseOrLast) {
  SequentialIds newIds;
  SchoolDocument doc = tinySchool();
  // With a second shift present, the refusal for s1 can come only from the class that uses it; the
  // rule on the only shift gets its own check at the end.
  Shift spare = doc.shifts[0];
  spare.id = "s2";
  doc.shifts.edit().push_back(spare);
  const struct {
    const char* name;
    std::function<Status(SchoolDocument&)> run;
    const char* message;
  } cases[] = {
      {"shift in use", [](SchoolDocument& d) { return deleteShift(d, "s1"); },
       "Não é possível apagar o turno: há turmas neste turno."},
      {"missing teacher", [](SchoolDocument& d) { return deleteTeacher(d, "nobody"); },
       "Professor não encontrado."},
      {"missing row", [&](SchoolDocument& d) { return deletePlanRow(d, "nothing", newIds); },
       "Linha do plano de estudos não encontrada."},
  };
  for (const auto& c : cases) {
    SchoolDocument copy = doc;
    Status s = c.run(copy);
    ASSERT_FALSE(s.ok()) << c.name;
    EXPECT_EQ(s.error(), c.message);
    EXPECT_EQ(copy, doc) << c.name;
  }
  ASSERT_TRUE(deleteShift(doc, "s2").ok());
  EXPECT_EQ(idsOf(doc.shifts), Strings{"s1"});
  // With no class left in s1, being the only shift is the one reason left to refuse.
  doc.classes.edit().clear();
  Status last = deleteShift(doc, "s1");
  ASSERT_FALSE(last.ok());
  EXPECT_EQ(last.error(), "Não é possível apagar o único turno.");
}

TEST(Cascades, LeaveUntouchedListsSharedWithThePreviousVersion) {
  SchoolDocument before = tinySchool();
  // The copy shares its lists with `before`, and a deletion must split off just those it changes.
  // Clearing teacherId in l1 splits the lessons, the subjects and placements remain common
  // storage, and `before` keeps its teacher.
  SchoolDocument after = before;
  ASSERT_TRUE(deleteTeacher(after, "t1").ok());
  EXPECT_TRUE(after.subjects.sharesWith(before.subjects));
  EXPECT_TRUE(after.timetable->placements.sharesWith(before.timetable->placements));
  EXPECT_FALSE(after.lessons.sharesWith(before.lessons));
  EXPECT_EQ(before.teachers.size(), 1u);
}

}  // namespace
}  // namespace calvara
