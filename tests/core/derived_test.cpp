/*
 * Checks what is computed from a SchoolDocument: periods and loads, curricular areas, class names,
 * new classes, class groups and text order. The tests start from tinySchool or a small handmade
 * document, change it through edit() where needed, and compare results with fixed values. The
 * figures build on one another: the plan gives a lesson's periods unless the lesson overrides
 * them, and those periods then limit the room periods and add up to the loads.
 */
#include "core/model/derived.h"

#include <gtest/gtest.h>

#include "core/model/class_groups.h"
#include "core/model/collation.h"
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
  // An 11.ª C finds nothing, since there is no fallback to the column without a section. Below
  // grade 10 the class's section is ignored and a column with a section does not match, so an 8.ª
  // A misses g8a.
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
  // An override of 0 counts as set and beats the plan's 5 periods. A class that does not exist
  // gives 0, not an error.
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
  // The biology lesson has 3 periods, and room hours are held between 0 and that number: 5 gives 3
  // and -1 gives 0. With no room hours set, the 3 periods count in full; with no room, the result
  // is 0 whatever the hours say.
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
  // Five active days times 6 periods in the shift. Once the shift id matches nothing, the capacity
  // is 0.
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
    // Entry i of lessonHours belongs to lesson i of the document, so the two lists must stay
    // parallel. Ids without lessons, such as none, must also agree with the single-id functions.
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
  // Two copies of the first subject, one with a new area and one with a blank area. The blank one
  // trims to nothing and is dropped, and mat and bio share an area, so four subjects leave two
  // names.
  Subject extra = doc.subjects[0];
  extra.id = "his";
  extra.area = "Ciências Sociais";
  Subject empty = doc.subjects[0];
  empty.id = "ef";
  empty.area = "  ";
  doc.subjects.edit().push_back(extra);
  doc.subjects.edit().push_back(empty);
  EXPECT_EQ(curricularAreas(doc), (std::vector<std::string>{"Ciências", "Ciências Sociais"}));
  // The area is matched whole: his, under Ciências Sociais, is not picked up by Ciências.
  EXPECT_EQ(areaSubjects(doc, "Ciências"), (std::vector<Id>{"mat", "bio"}));
}

TEST(ClassNames, FollowGradeLabelAndGender) {
  // X adds no suffix, and an empty label leaves no trailing space. In the last row the label's
  // leading blank survives, hence the double space, while its trailing blank is gone.
  const struct {
    int grade;
    const char* label;
    const char* gender;
    const char* name;
  } cases[] = {
      {7, "A", "X", "7.ª A"}, {8, "A", "M", "8.ª A — Masculino"}, {8, "B", "F", "8.ª B — Feminino"},
      {10, "", "X", "10.ª"},  {10, " B1 ", "X", "10.ª  B1"},
  };
  for (const auto& c : cases) EXPECT_EQ(className(c.grade, c.label, c.gender), c.name);
}

TEST(MakeClasses, MakesPairsWhereGenderSeparationApplies) {
  SchoolDocument doc = tinySchool();
  doc.school.genderSeparation = true;
  doc.school.genderSeparationFromGrade = 7;
  testing::SequentialIds ids;
  // Grade 10 is past the separation grade of 7, so one call returns two classes, the male one
  // first with the generator's first id.
  auto pair = makeClasses(doc, 10, "A", "B", "s1", ids);
  ASSERT_EQ(pair.size(), 2u);
  EXPECT_EQ(pair[0].name, "10.ª A — Masculino");
  EXPECT_EQ(pair[1].gender, "F");
  EXPECT_EQ(pair[0].section, "B");
  EXPECT_EQ(pair[0].id, "00000000-0000-4000-8000-000000000001");
  EXPECT_FALSE(pair[0].directorId.has_value());
  // Grade 6 lies below the separation grade, giving one mixed class, and the section passed in is
  // dropped because the grade is below 10.
  auto single = makeClasses(doc, 6, "A", "B", "s1", ids);
  ASSERT_EQ(single.size(), 1u);
  EXPECT_EQ(single[0].gender, "X");
  EXPECT_EQ(single[0].section, "");
}

TEST(SchoolLevel, SplitsGradesIntoFourCycles) {
  const struct {
    int grade;
    const char* level;
  } cases[] = {{1, "P1"}, {3, "P1"}, {4, "P2"},  {6, "P2"},
               {7, "S1"}, {9, "S1"}, {10, "S2"}, {12, "S2"}};
  for (const auto& c : cases) EXPECT_EQ(schoolLevel(c.grade), c.level) << c.grade;
  EXPECT_EQ(schoolLevelLabel("S2"), "Ensino Secundário — 2.º ciclo (10.ª–12.ª)");
}

TEST(ClassGroups, FilterSortsByGradeThenNameAndLabelsTheGroup) {
  SchoolDocument doc;
  // As plain text the 10.ª names would come before the 9.ª ones, so the expected order d, b, c, a
  // shows that the grade is compared first.
  doc.classes = {
      {"a", "10.ª B", 10, "B", "X", "s", "", std::nullopt},
      {"b", "9.ª B", 9, "", "X", "s", "", std::nullopt},
      {"c", "10.ª A", 10, "A", "M", "s", "", std::nullopt},
      {"d", "9.ª A", 9, "", "X", "s", "", std::nullopt},
  };
  // Unset and empty filter fields neither restrict the classes nor add to the label. The last
  // filter matches no class and still gets its label, which depends on the filter alone.
  const struct {
    ClassGroupFilter filter;
    std::vector<std::string> ids;
    const char* label;
  } cases[] = {
      {{}, {"d", "b", "c", "a"}, "Todas as turmas"},
      {{"S2", std::nullopt, "", ""}, {"c", "a"}, "Ensino Secundário — 2.º ciclo (10.ª–12.ª)"},
      {{std::nullopt, 10, "B", "X"}, {"a"}, "10.ª classe · Secção B · Turmas mistas"},
      {{"S1", 9, std::nullopt, "M"},
       {},
       "Ensino Secundário — 1.º ciclo (7.ª–9.ª) · 9.ª classe · Turmas masculinas"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> ids;
    for (const auto* cls : filterClasses(doc, c.filter)) ids.push_back(cls->id);
    EXPECT_EQ(ids, c.ids) << c.label;
    EXPECT_EQ(groupLabel(c.filter), c.label);
  }
}

TEST(Collation, SortsInPortugueseOrder) {
  std::vector<std::string> names{"Zé", "ábaco", "Águeda", "ana", "Abel", "Ana"};
  std::stable_sort(names.begin(), names.end(), TextLess{});
  // Accents do not move a letter from its place in the alphabet; compared by bytes, ábaco and
  // Águeda would land after Zé.
  EXPECT_EQ(names, (std::vector<std::string>{"ábaco", "Abel", "Águeda", "ana", "Ana", "Zé"}));

  std::vector<std::string> classes{"10.ª A", "9.ª A"};
  // With true, digits compare as numbers and 9 precedes 10; with false they compare as characters
  // and 1 precedes 9. The second sort starts from the first one's result, so it must swap the
  // pair.
  std::stable_sort(classes.begin(), classes.end(), TextLess{true});
  EXPECT_EQ(classes, (std::vector<std::string>{"9.ª A", "10.ª A"}));
  std::stable_sort(classes.begin(), classes.end(), TextLess{false});
  EXPECT_EQ(classes, (std::vector<std::string>{"10.ª A", "9.ª A"}));
  EXPECT_EQ(compareText("Ana", "Ana"), 0);
}

}  // namespace
}  // namespace calvara
