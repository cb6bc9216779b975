/*
 * Checks what the pages for the school's data show: the times of a shift, the subjects that use a
 * room, the questions asked before a deletion, and the grade choices. Apart from the grade
 * choices, the tests start from tinySchool() and edit that document to reach the situation they
 * need. A delete question comes back as a result that holds either its text or the error for an
 * unknown id.
 */
#include "core/views/page_views.h"

#include <gtest/gtest.h>

#include <functional>

#include "school_fixture.h"

namespace calvara {
namespace {

using testing::tinySchool;

// The fixed numbers are minutes: 45 for a period, 5 between periods and 25 for the big break,
// which replaces the 5 instead of adding to it. A bigBreakAfter of 0 gives no big break.
Shift shift(const char* id, const char* start, int periods, int bigBreakAfter) {
  return {id, "Turno", start, 45, 5, periods, bigBreakAfter, 25};
}

// In these rows a shift can go when no class uses it and another shift remains. The tooltip gives
// a reason only when classes block the deletion. A big break after the last period is still noted
// on its line, but the shift ends at 09:35 all the same.
TEST(PageViews, ShiftRowsGiveTimesBigBreakLineAndWhetherTheShiftCanGo) {
  const struct {
    const char* name;
    std::function<void(SchoolDocument&)> change;
    size_t row;
    ShiftRowView expected;
  } cases[] = {
      {"used by a class",
       [](SchoolDocument&) {},
       0,
       {"s1",
        "07:00 – 12:15",
        {"1.º tempo: 07:00 – 07:45", "2.º tempo: 07:50 – 08:35", "3.º tempo: 08:40 – 09:25",
         "4.º tempo: 09:50 – 10:35", "5.º tempo: 10:40 – 11:25", "6.º tempo: 11:30 – 12:15"},
        {"1.º tempo — 07:00 às 07:45", "2.º tempo — 07:50 às 08:35",
         "3.º tempo — 08:40 às 09:25  · intervalo de 25 min", "4.º tempo — 09:50 às 10:35",
         "5.º tempo — 10:40 às 11:25", "6.º tempo — 11:30 às 12:15"},
        false,
        "Há turmas neste turno"}},
      {"unused second shift, start as typed, break after the last period",
       [](SchoolDocument& d) { d.shifts.edit().push_back(shift("s2", "8:00", 2, 2)); },
       1,
       {"s2",
        "08:00 – 09:35",
        {"1.º tempo: 08:00 – 08:45", "2.º tempo: 08:50 – 09:35"},
        {"1.º tempo — 08:00 às 08:45", "2.º tempo — 08:50 às 09:35  · intervalo de 25 min"},
        true,
        "Apagar turno"}},
      {"the only shift, unused",
       [](SchoolDocument& d) { d.classes.edit().clear(); },
       0,
       {"", std::nullopt, {}, {}, false, "Apagar turno"}},
      {"invalid start: no times",
       [](SchoolDocument& d) { d.shifts.edit().push_back(shift("s2", "25:00", 3, 0)); },
       1,
       {"s2", std::nullopt, {}, {}, true, "Apagar turno"}},
  };
  for (const auto& c : cases) {
    SchoolDocument doc = tinySchool();
    // A new document for each row keeps one row's change out of the next.
    c.change(doc);
    const ShiftRowView row = shiftRows(doc).at(c.row);
    if (c.expected.id.empty()) {  // only the delete rule matters here
      EXPECT_EQ(row.canDelete, c.expected.canDelete) << c.name;
      EXPECT_EQ(row.deleteTooltip, c.expected.deleteTooltip) << c.name;
      continue;
    }
    EXPECT_EQ(row.id, c.expected.id) << c.name;
    EXPECT_EQ(row.times, c.expected.times) << c.name;
    EXPECT_EQ(row.timeLines, c.expected.timeLines) << c.name;
    EXPECT_EQ(row.periodLines, c.expected.periodLines) << c.name;
    EXPECT_EQ(row.canDelete, c.expected.canDelete) << c.name;
    EXPECT_EQ(row.deleteTooltip, c.expected.deleteTooltip) << c.name;
  }
}

TEST(PageViews, ShiftRowsEndAfterMidnightAsFormatted) {
  SchoolDocument doc = tinySchool();
  doc.shifts.edit().push_back(shift("s2", "23:30", 2, 0));
  // 23:30 plus 45, 5 and 45 minutes is 95 minutes later. The hour runs on past 24, so the end
  // reads 25:05 and not 01:05.
  EXPECT_EQ(shiftRows(doc)[1].times, "23:30 – 25:05");
}

TEST(PageViews, RoomUsersAndDeleteQuestions) {
  SchoolDocument doc = tinySchool();
  EXPECT_EQ(roomUsedBy(doc, "r1"), "BIO");
  // MAT is given the room last but is listed first, so the codes do not follow the order of
  // assignment.
  doc.subjects.edit()[0].roomId = "r1";
  EXPECT_EQ(roomUsedBy(doc, "r1"), "MAT, BIO");
  EXPECT_EQ(roomUsedBy(doc, "r9"), "—");

  EXPECT_EQ(*subjectDeleteQuestion(doc, "bio"),
            "Apagar a disciplina \"Biologia\"?\n"
            "Serão também apagadas 1 atribuição(ões) desta disciplina.");
  // With no lessons left to delete along with the subject, the second sentence of the question
  // goes away.
  doc.lessons.edit().clear();
  EXPECT_EQ(*subjectDeleteQuestion(doc, "bio"), "Apagar a disciplina \"Biologia\"?");
  EXPECT_EQ(subjectDeleteQuestion(doc, "zz").error(), "Disciplina não encontrada.");

  EXPECT_EQ(*roomDeleteQuestion(doc, "r1"),
            "Apagar a sala \"Laboratório\"? As disciplinas que a usam passam a usar a sala da "
            "turma.");
  EXPECT_EQ(roomDeleteQuestion(doc, "r9").error(), "Sala não encontrada.");
}

TEST(PageViews, GradeChoicesNameEachGrade) {
  const auto choices = gradeChoices();
  // Stops here on a wrong size, because front(), back() and the index 6 below need a filled list.
  ASSERT_EQ(choices.size(), 12u);
  EXPECT_EQ(choices.front().label, "1.ª classe");
  EXPECT_EQ(choices[6].grade, 7);
  EXPECT_EQ(choices[6].label, "7.ª classe");
  EXPECT_EQ(choices.back().label, "12.ª classe");
}

}  // namespace
}  // namespace calvara
