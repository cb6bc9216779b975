// The rules every sheet shares: sheet names, period rows, the filling of a grid and the note on
// lessons still to place.
#include "core/export/sheet_rules.h"

#include <gtest/gtest.h>

#include "export_fixture.h"

namespace calvara {
namespace {

// Characters not allowed in a sheet name become '-' one for one, a run of blanks (tab and no-break
// space included) shrinks to one space, and the ends are trimmed. A name with nothing left falls
// back to "Folha". The cut comes after 31 characters: 31 ç take 62 bytes in UTF-8, so a cut at 31
// bytes would stop in the middle of a letter.
TEST(SheetNameTest, CleansCollapsesAndCuts) {
  const struct {
    std::string in, out;
  } cases[] = {
      {"7.ª A", "7.ª A"},
      {"[]:*?/\\", "-------"},
      {"  ", "Folha"},
      {"", "Folha"},
      {"  Sala\t de \u00a0 Música  ", "Sala de Música"},
      {"Horário da disciplina: Matemática avançada", "Horário da disciplina- Matemáti"},
      {"ççççççççççççççççççççççççççççççççççç",
       "ççççççççççççççççççççççççççççççç"},  // 31, not 31 bytes
  };
  for (const auto& c : cases) EXPECT_EQ(sheetName(c.in), c.out) << c.in;
}

TEST(PeriodRowsTest, TimesAndTheBigBreakBand) {
  const SchoolDocument doc = testing::exportSchool();
  const std::vector<PeriodRow> morning = periodRows(doc.shifts[0]);
  ASSERT_EQ(morning.size(), 4u);
  EXPECT_EQ(morning[0], (PeriodRow{"1.º", "07:00–07:45", std::nullopt}));
  EXPECT_EQ(morning[1], (PeriodRow{"2.º", "07:50–08:35", "Intervalo 08:35–08:55"}));
  // The big break stands in place of the usual gap: period 2 ends at 08:35, the band lasts 20
  // minutes and period 3 starts at once at 08:55.
  EXPECT_EQ(morning[2].time, "08:55–09:40");
  Shift last = doc.shifts[0];
  last.bigBreakAfter = 4;  // after the last period: no band
  EXPECT_FALSE(periodRows(last).back().breakAfter);
  // A start that is no time of day gives no rows at all, not rows with odd times.
  last.start = "25:00";
  EXPECT_TRUE(periodRows(last).empty());
}

TEST(FillGridTest, DoublesConflictsAndTheLastPeriod) {
  // An entry reads column, row, number of periods, text lines and colour, while the result is
  // indexed by row first.
  const auto cells = fillGrid(3, 2,
                              {{0, 0, 2, {"A"}, "#111111"},
                               {0, 1, 1, {"B"}, "#222222"},       // meets A's continuation
                               {1, 2, 2, {"C", "x"}, "#333333"},  // runs past the last row
                               {1, 2, 1, {"D"}, std::nullopt}});
  EXPECT_EQ(cells[0][0], CellSlot(LessonCell{{"A"}, "#111111", 2}));
  // A cell where lessons meet loses its colour and gets the conflict flag; A above it still keeps
  // its length of 2.
  EXPECT_EQ(cells[1][0], CellSlot(LessonCell{{"B"}, std::nullopt, 1, true}));
  EXPECT_EQ(cells[2][0], CellSlot());
  EXPECT_EQ(cells[2][1], CellSlot(LessonCell{{"C", "x", "D"}, std::nullopt, 1, true}));
  const auto alone = fillGrid(3, 1, {{0, 1, 2, {"C"}, "#333333"}});
  EXPECT_EQ(alone[1][0], CellSlot(LessonCell{{"C"}, "#333333", 2}));
  EXPECT_EQ(alone[2][0], CellSlot(ContCell{"#333333", true}));
  const auto longer = fillGrid(4, 1, {{0, 0, 2, {"A"}, std::nullopt}});
  EXPECT_EQ(longer[1][0], CellSlot(ContCell{std::nullopt, true}));
}

TEST(UnplacedNoteTest, CountsOnlyTheMissingPeriodsOfLessonsWithPeriods) {
  // m1 needs 4 and has 3; b1 needs 2 and has both; b3 has 0 periods.
  const SchoolDocument doc = testing::exportSchool({"m1 0 0 2", "m1 1 0 1", "b1 0 2 2"});
  const SheetContext context(doc, doc.timetable->placements.get(), PrintOptions{});
  EXPECT_EQ(unplacedNote(context, [](const Lesson& l) { return l.classId == "k1"; }),
            "Atenção — aulas ainda por colocar no horário: 7.ª A — Matemática: 1 tempo(s); 7.ª A "
            "— Educação Física: 1 tempo(s); 7.ª A — Português: 3 tempo(s).");
  // b1 is fully placed and b3 has nothing to place, so there is no note, not an empty one.
  EXPECT_EQ(unplacedNote(context, [](const Lesson& l) { return l.id == "b1" || l.id == "b3"; }),
            std::nullopt);
}

}  // namespace
}  // namespace calvara
