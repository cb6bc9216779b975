#include "core/model/class_groups.h"

#include <gtest/gtest.h>

#include "school_fixture.h"

namespace calvara {
namespace {

using testing::tinySchool;

TEST(ClassNames, FollowGradeLabelAndGender) {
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
  auto pair = makeClasses(doc, 10, "A", "B", "s1", ids);
  ASSERT_EQ(pair.size(), 2u);
  EXPECT_EQ(pair[0].name, "10.ª A — Masculino");
  EXPECT_EQ(pair[1].gender, "F");
  EXPECT_EQ(pair[0].section, "B");
  EXPECT_EQ(pair[0].id, "00000000-0000-4000-8000-000000000001");
  EXPECT_FALSE(pair[0].directorId.has_value());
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
  doc.classes = {
      {"a", "10.ª B", 10, "B", "X", "s", "", std::nullopt},
      {"b", "9.ª B", 9, "", "X", "s", "", std::nullopt},
      {"c", "10.ª A", 10, "A", "M", "s", "", std::nullopt},
      {"d", "9.ª A", 9, "", "X", "s", "", std::nullopt},
  };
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

}  // namespace
}  // namespace calvara
