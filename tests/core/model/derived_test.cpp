#include "core/model/derived.h"

#include <gtest/gtest.h>

#include "school_fixture.h"

namespace calvara {
namespace {

using testing::tinySchool;

SchoolClass classOf(int grade, std::string section) {
  SchoolClass c;
  c.id = "x";
  c.grade = grade;
  c.section = std::move(section);
  return c;
}

TEST(PlanColumnFor, MatchesGradeAndSectionFromGradeTen) {
  SchoolDocument doc;
  doc.plan.columns = {
      {"g11", 11, "", ""}, {"g11b", 11, "B", ""}, {"g7", 7, "", ""}, {"g8a", 8, "A", ""}};
  const struct {
    int grade;
    const char* section;
    const char* column;  // nullptr: none
  } cases[] = {
      {11, "B", "g11b"}, {11, "", "g11"},   {11, "C", nullptr}, {7, "", "g7"},
      {8, "", nullptr},  {8, "A", nullptr}, {12, "", nullptr},
  };
  for (const auto& c : cases) {
    const PlanColumn* column = planColumnFor(doc, classOf(c.grade, c.section));
    EXPECT_EQ(column ? column->id : "none", c.column ? c.column : "none") << c.grade << c.section;
  }
}

TEST(LessonHours, OverrideWinsAndMissingPlanGivesZero) {
  SchoolDocument doc = tinySchool();
  const struct {
    const char* name;
    std::string classId;
    std::string subjectId;
    std::optional<int> override;
    int hours;
  } cases[] = {
      {"from the plan", "k1", "mat", std::nullopt, 5},
      {"override 0 beats the plan", "k1", "mat", 0, 0},
      {"override without plan", "k1", "nothing", 2, 2},
      {"class gone", "gone", "mat", std::nullopt, 0},
  };
  for (const auto& c : cases) {
    Lesson l{"l", c.classId, c.subjectId, std::nullopt, c.override, false};
    EXPECT_EQ(lessonHours(doc, l), c.hours) << c.name;
  }
  // A class whose grade has no plan column.
  doc.classes.edit()[0].grade = 8;
  EXPECT_EQ(lessonHours(doc, doc.lessons[0]), 0);
}

TEST(RoomPeriods, ClampRoomHoursToTheLessonsPeriods) {
  const struct {
    const char* name;
    std::optional<std::string> roomId;
    std::optional<int> roomHours;
    int periods;
  } cases[] = {
      {"room hours 1 of 3", "r1", 1, 1},          {"room hours 5 of 3", "r1", 5, 3},
      {"all in the room", "r1", std::nullopt, 3}, {"room cleared", std::nullopt, 2, 0},
      {"negative room hours", "r1", -1, 0},
  };
  for (const auto& c : cases) {
    SchoolDocument doc = tinySchool();
    Subject& bio = doc.subjects.edit()[1];
    bio.roomId = c.roomId;
    bio.roomHours = c.roomHours;
    EXPECT_EQ(roomPeriods(doc, doc.lessons[1]), c.periods) << c.name;
  }
}

TEST(Loads, SumLessonPeriodsAndCapacityMultipliesDaysByPeriods) {
  SchoolDocument doc = tinySchool();
  EXPECT_EQ(classLoad(doc, "k1"), 8);
  EXPECT_EQ(teacherLoad(doc, "t1"), 5);
  EXPECT_EQ(teacherLoad(doc, "nobody"), 0);
  EXPECT_EQ(activeDays(doc), (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_EQ(classCapacity(doc, doc.classes[0]), 30);
  doc.classes.edit()[0].shiftId = "gone";
  EXPECT_EQ(classCapacity(doc, doc.classes[0]), 0);
}

TEST(Loads, AllAtOnceAgreeWithOneAtATime) {
  SchoolDocument doc = tinySchool();
  auto& lessons = doc.lessons.edit();
  lessons.push_back({"l3", "k1", "mat", "t1", 0, false});               // override 0
  lessons.push_back({"l4", "gone", "mat", "t1", std::nullopt, false});  // class gone
  lessons.push_back({"l5", "gone", "mat", "t2", 4, true});              // override, class gone
  lessons.push_back({"l6", "k1", "nothing", "t2", std::nullopt, false});
  for (int grade : {7, 8}) {  // with and without a plan column
    doc.classes.edit()[0].grade = grade;
    const Loads loads = allLoads(doc);
    ASSERT_EQ(loads.lessonHours.size(), doc.lessons.size());
    for (size_t i = 0; i < doc.lessons.size(); ++i) {
      EXPECT_EQ(loads.lessonHours[i], lessonHours(doc, doc.lessons[i])) << grade << " lesson " << i;
    }
    for (const char* id : {"k1", "gone", "none"})
      EXPECT_EQ(loads.ofClass(id), classLoad(doc, id)) << id;
    for (const char* id : {"t1", "t2", "none"}) {
      EXPECT_EQ(loads.ofTeacher(id), teacherLoad(doc, id)) << id;
    }
  }
}

TEST(CurricularAreas, AreDistinctTrimmedAndSorted) {
  SchoolDocument doc = tinySchool();
  Subject extra = doc.subjects[0];
  extra.id = "his";
  extra.area = "Ciências Sociais";
  Subject empty = doc.subjects[0];
  empty.id = "ef";
  empty.area = "  ";
  doc.subjects.edit().push_back(extra);
  doc.subjects.edit().push_back(empty);
  EXPECT_EQ(curricularAreas(doc), (std::vector<std::string>{"Ciências", "Ciências Sociais"}));
  EXPECT_EQ(areaSubjects(doc, "Ciências"), (std::vector<Id>{"mat", "bio"}));
}

}  // namespace
}  // namespace calvara
