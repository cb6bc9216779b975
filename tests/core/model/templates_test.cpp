/*
 * Builds a whole school from the Mozambique template and compares its plan, subjects and rooms
 * with fixed expectations. Lists are flattened into strings of codes, so one comparison covers
 * both content and order. The remaining tests call the template's lookups directly: weekly need
 * per grade, section names and the text keys of the templates.
 */
#include "core/model/templates.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/model/new_school.h"
#include "school_fixture.h"

namespace calvara {
namespace {

using testing::SequentialIds;

// The generator lives only for this call, so each school built here starts again from the same
// first id.
SchoolDocument mozambique() {
  SequentialIds ids;
  return newSchool(" Escola Secundária da Matola ", " Matola ", 2026, SchoolTemplate::kMozambique,
                   false, 7, ids);
}

// Returns a reference into doc, so doc must outlive it. An unknown code records a failure and
// falls back to the first subject, which lets the caller carry on but needs a list that is not
// empty.
const Subject& subjectByCode(const SchoolDocument& doc, std::string_view code) {
  for (const auto& s : doc.subjects) {
    if (s.code == code) return s;
  }
  ADD_FAILURE() << "no subject " << code;
  return doc.subjects[0];
}

TEST(MozambiqueTemplate, PlanColumnsAddUpToTheNationalTotals) {
  SchoolDocument doc = mozambique();
  ASSERT_EQ(doc.plan.columns.size(), 18u);
  ASSERT_EQ(doc.plan.rows.size(), 21u);
  std::vector<int> totals;
  std::string columns;
  for (const auto& column : doc.plan.columns) {
    int sum = 0;
    for (const auto& row : doc.plan.rows) {
      // There are two levels of absence here: a null pointer means the row lacks the column's key,
      // while an empty optional means the cell is blank. A blank must not be stored as 0.
      const std::optional<int>* h = row.hours.find(column.id);
      ASSERT_NE(h, nullptr) << "every column is a key of every row";
      EXPECT_NE(*h, std::optional<int>(0)) << "empty cells are null";
      sum += h->value_or(0);
    }
    totals.push_back(sum);
    // Grades up to 9 have an empty section, so they print as "9 ", while grade 10 prints as "10A
    // ".
    columns += std::to_string(column.grade) + column.section + " ";
  }
  EXPECT_EQ(totals, (std::vector<int>{28, 28, 28, 30, 30, 30, 32, 32, 33, 33, 32, 31, 33, 32, 31,
                                      33, 32, 29}));
  EXPECT_EQ(columns, "1 2 3 4 5 6 7 8 9 10A 10B 10C 11A 11B 11C 12A 12B 12C ");
  EXPECT_EQ(doc.plan.columns[0].source, "PCEP 2020 (INDE/MINEDH), monolingue, 2 turnos");
  EXPECT_EQ(doc.plan.columns[8].source,
            "Provisório: PCESG (1.º ciclo) — confirmar com o plano em vigor");
  EXPECT_EQ(doc.plan.columns[17].source,
            "PCESG, 2.º ciclo (secções A, B, C) — confirmar com o plano em vigor");
}
TEST(MozambiqueTemplate, SubjectsRoomsAndRowsInTheirOrder) {
  SchoolDocument doc = mozambique();
  std::string codes;
  for (const auto& s : doc.subjects) codes += s.code + " ";
  EXPECT_EQ(codes,
            "PORT MAT CS CN EVO EF ING INF EMR LM HIST GEO BIO QUI FIS EV FIL FRA AC DGD EMP AGRO "
            "PSP RT ");
  // Of the 24 subjects, 21 have a plan row. EMR, LM and PSP exist without one, so the row list is
  // shorter than the subject list.
  std::string rowCodes;
  for (const auto& row : doc.plan.rows) {
    for (const auto& s : doc.subjects) {
      if (s.id == row.subjectId) rowCodes += s.code + " ";
    }
  }
  EXPECT_EQ(rowCodes,
            "PORT MAT CS CN EVO EF ING INF HIST GEO BIO QUI FIS EV FIL FRA AC DGD EMP AGRO RT ");

  ASSERT_EQ(doc.rooms.size(), 3u);
  EXPECT_EQ(doc.rooms[0].name, "Campo desportivo");
  EXPECT_EQ(doc.rooms[0].capacity, 2);
  EXPECT_EQ(doc.rooms[2].name, "Laboratório de Ciências");
  std::string inRooms;
  std::string doubles;
  for (const auto& s : doc.subjects) {
    // Rooms are matched by id because subjects store the room's id, not its name.
    if (s.roomId) inRooms += s.code + (*s.roomId == doc.rooms[0].id ? "@campo " : "@inf ");
    if (s.doublePeriods) doubles += s.code + " ";
    EXPECT_FALSE(s.maxPerDay || s.roomHours || s.sameGenderTeacher) << s.code;
  }
  EXPECT_EQ(inRooms, "EF@campo INF@inf ");
  EXPECT_EQ(doubles, "EVO EF INF BIO QUI FIS EV DGD EMP AGRO ");

  const Subject& port = subjectByCode(doc, "PORT");
  EXPECT_EQ(port.name, "Português");
  EXPECT_EQ(port.shortName, "Port.");
  EXPECT_EQ(port.color, "#8b5a2b");
  EXPECT_EQ(port.area, "Comunicação e Ciências Sociais");
  EXPECT_EQ(port.pref, "early");
  EXPECT_EQ(subjectByCode(doc, "RT").pref, "late");
  EXPECT_EQ(subjectByCode(doc, "EMR").area, "Formação da escola");
  EXPECT_EQ(subjectByCode(doc, "INF").name, "Informática / TIC");
}
TEST(MozambiqueTemplate, GradeNeedIsTheLargestColumnOfTheGrade) {
  // The needs follow from the column totals above: grade 12 has 33, 32 and 29, so its need is 33.
  // A grade without a column gives 0, and so does the blank template.
  const struct {
    SchoolTemplate t;
    int grade;
    int need;
  } cases[] = {
      {SchoolTemplate::kMozambique, 1, 28},  {SchoolTemplate::kMozambique, 6, 30},
      {SchoolTemplate::kMozambique, 8, 32},  {SchoolTemplate::kMozambique, 9, 33},
      {SchoolTemplate::kMozambique, 12, 33}, {SchoolTemplate::kMozambique, 13, 0},
      {SchoolTemplate::kBlank, 7, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(templateGradeNeed(c.t, c.grade), c.need) << c.grade;
  }
}
TEST(MozambiqueTemplate, NamesTheSecondCycleSections) {
  EXPECT_EQ(sectionName("A"), "Comunicação e Ciências Sociais (Letras)");
  EXPECT_EQ(sectionName("B"), "Matemática e Ciências Naturais (Ciências)");
  EXPECT_EQ(sectionName("C"), "Artes Visuais e Cénicas");
  // The whole text must match: a section that merely starts with a known letter has no name and
  // gives an empty string.
  EXPECT_EQ(sectionName("B1"), "");
}
TEST(SchoolTemplate, KeysRoundTrip) {
  EXPECT_EQ(valueOf(kSchoolTemplateKeys, "MZ"), SchoolTemplate::kMozambique);
  EXPECT_EQ(valueOf(kSchoolTemplateKeys, "blank"), SchoolTemplate::kBlank);
  // Keys are case-sensitive, and an unknown key gives no value instead of a default template.
  EXPECT_EQ(valueOf(kSchoolTemplateKeys, "mz"), std::nullopt);
  EXPECT_EQ(textOf(kSchoolTemplateKeys, SchoolTemplate::kMozambique), "MZ");
}

}  // namespace
}  // namespace calvara
