// Each kind of sheet built from the small two-shift school: texts, cells and notes.
#include "core/export/builders.h"

#include <gtest/gtest.h>

#include "export_fixture.h"

namespace calvara {
namespace {

// Takes the placements from the document's own timetable, which must therefore be present. Tests
// that need no placements call buildBatch directly with an empty list.
SheetBatch build(const SchoolDocument& doc, const ExportSelection& selection,
                 const PrintOptions& options = {}) {
  return buildBatch(doc, doc.timetable->placements.get(), selection, options);
}

ExportSelection kind(ExportKind k) { return ExportSelection{.kind = k}; }

// The slot must be filled. std::get throws if it holds a ContCell or FreeCell, and the returned
// reference lives only as long as the sheet it points into.
const LessonCell& lesson(const CellSlot& slot) { return std::get<LessonCell>(*slot); }

TEST(ClassSheetTest, TitlesCellsAndTheUnplacedNote) {
  // A placement reads lesson, day, period, length, counted from 0: m1 takes Monday's first two
  // periods, b1 Tuesday's second and third, e1 Friday's fourth.
  const SchoolDocument doc = testing::exportSchool({"m1 0 0 2", "b1 1 1 2", "e1 4 3 1"});
  ExportSelection selection = kind(ExportKind::kTurmas);
  selection.classIds = {"k1"};
  const SheetBatch batch = build(doc, selection);
  EXPECT_EQ(batch.label, "Turma 7.ª A");
  ASSERT_EQ(batch.sheets.size(), 1u);
  const ExportSheet& s = batch.sheets[0];
  EXPECT_EQ(s.name, "7.ª A");
  EXPECT_EQ(s.title, "Horário da turma 7.ª A");
  EXPECT_EQ(s.subtitle, "Manhã · Sala: Sala 10 · Director(a) de turma: Ana Macuácua");
  EXPECT_EQ(s.paper, Paper::kA4);
  EXPECT_EQ(s.orientation, Orientation::kLandscape);
  ASSERT_EQ(s.grids.size(), 1u);
  const GridSection& g = s.grids[0];
  EXPECT_EQ(g.title, "");
  // Wednesday is not a school day here, so day numbers and columns differ after Tuesday: day 4,
  // Friday, is column 3.
  EXPECT_EQ(g.columns, (std::vector<std::string>{"Segunda-feira", "Terça-feira", "Quinta-feira",
                                                 "Sexta-feira"}));
  // Cells are indexed by period, then by day column. A double lesson is a LessonCell of length 2
  // with a ContCell in the period below, which repeats the colour.
  EXPECT_EQ(g.cells[0][0], CellSlot(LessonCell{{"Matemática", "Ana Macuácua"}, "#6b3e1e", 2}));
  EXPECT_EQ(g.cells[1][0], CellSlot(ContCell{"#6b3e1e", true}));
  // The special room's name is the third line; the double crosses the big break as it is.
  EXPECT_EQ(lesson(g.cells[1][1]).lines,
            (std::vector<std::string>{"Biologia", "Bento Cossa", "Laboratório"}));
  EXPECT_EQ(g.cells[3][3],
            CellSlot(LessonCell{{"Educação Física", "Dinis Elias", "Ginásio"}, "#2b8a3e", 1}));
  // The note compares required periods with placed ones. m1 needs 4 and has 2 placed, leaving 2;
  // Português has none of its 3 placed. Biology and Educação Física are complete and stay out.
  EXPECT_EQ(s.notes, (std::vector<std::string>{
                         "Atenção — aulas ainda por colocar no horário: 7.ª A — Matemática: 2 "
                         "tempo(s); 7.ª A — Português: 3 tempo(s)."}));

  // With colour off, the lesson and its continuation both lose it. The paper and orientation given
  // here replace the A4 landscape that the sheet gets by default.
  const SheetBatch plain = build(doc, selection,
                                 {.color = false,
                                  .teacherLabel = TeacherLabel::kCode,
                                  .paper = Paper::kA3,
                                  .orientation = Orientation::kPortrait});
  const GridSection& p = plain.sheets[0].grids[0];
  EXPECT_EQ(p.cells[0][0], CellSlot(LessonCell{{"Matemática", "AM"}, std::nullopt, 2}));
  EXPECT_EQ(p.cells[1][0], CellSlot(ContCell{std::nullopt, true}));
  EXPECT_EQ(plain.sheets[0].paper, Paper::kA3);
  EXPECT_EQ(plain.sheets[0].orientation, Orientation::kPortrait);
}

TEST(ClassSheetTest, ClassesWithoutAShiftGiveNoSheetAndTheLabelNamesTheGroup) {
  nlohmann::ordered_json j = testing::exportSchoolJson();
  // This is the 7.ª B. Its shift id now matches no shift, so there are no periods to draw a grid
  // from, and the class drops out of the batch without an error.
  j["classes"][1]["shiftId"] = "gone";
  const SchoolDocument doc = readDocument(testing::fileText(j)).value();
  const SheetBatch all = buildBatch(doc, {}, kind(ExportKind::kTurmas), {});
  std::vector<std::string> names;
  for (const auto& s : all.sheets) names.push_back(s.name);
  EXPECT_EQ(names, (std::vector<std::string>{"7.ª A", "7.ª C", "8.ª A"}));
  // With several sheets the label names the group; with a single one, as for grade 8 below, it
  // names the class.
  EXPECT_EQ(all.label, "Turmas Todas as turmas");
  ExportSelection grade8 = kind(ExportKind::kTurmas);
  grade8.filter.grade = 8;
  EXPECT_EQ(buildBatch(doc, {}, grade8, {}).label, "Turma 8.ª A");
  grade8.classIds = {"k1"};  // chosen but not in the group
  EXPECT_TRUE(buildBatch(doc, {}, grade8, {}).sheets.empty());
}

TEST(TeacherSheetTest, OneSectionPerShiftWithTotalsAndDirectedClasses) {
  // b1 fills Tuesday's first two periods and b2 starts in the second, so they collide there. The 4
  // periods in the subtitle are the placed lengths: 1 + 2 + 1.
  const SchoolDocument doc = testing::exportSchool({"b3 0 0 1", "b1 1 0 2", "b2 1 1 1"});
  ExportSelection selection = kind(ExportKind::kProfessores);
  const SheetBatch batch = build(doc, selection);
  ASSERT_EQ(batch.sheets.size(), 1u);  // only Bento has placements
  EXPECT_EQ(batch.label, "Professor Bento Cossa");
  const ExportSheet& s = batch.sheets[0];
  EXPECT_EQ(s.name, "BC Bento Cossa");
  EXPECT_EQ(s.title, "Horário do(a) professor(a) Bento Cossa");
  EXPECT_EQ(s.subtitle, "Código: BC · 4 tempos por semana");
  ASSERT_EQ(s.grids.size(), 2u);
  EXPECT_EQ(s.grids[0].title, "Manhã");
  EXPECT_EQ(s.grids[1].title, "Tarde");
  // Two classes in the laboratory at once is a conflict in the teacher's grid.
  EXPECT_EQ(s.grids[0].cells[1][1],
            CellSlot(LessonCell{{"7.ª B", "Biologia", "Laboratório"}, std::nullopt, 1, true}));
  EXPECT_EQ(lesson(s.grids[0].cells[0][1]).lines,
            (std::vector<std::string>{"7.ª A", "Biologia", "Laboratório"}));

  // Teachers chosen by id get a sheet even without placements, unlike the unfiltered batch above.
  // The weekly total counts placed periods, so t1 shows 0 despite having lessons assigned.
  selection.teacherIds = {"t1", "t3"};
  const SheetBatch chosen = build(doc, selection);
  ASSERT_EQ(chosen.sheets.size(), 2u);
  EXPECT_EQ(chosen.label, "Professores");
  EXPECT_EQ(chosen.sheets[0].subtitle,
            "Código: AM · 0 tempos por semana · Director(a) de turma: 7.ª A, 8.ª A");
  // A teacher without a code is named by the full name alone.
  EXPECT_EQ(chosen.sheets[1].name, "Carla Dimande");
  EXPECT_EQ(chosen.sheets[1].notes,
            (std::vector<std::string>{"Este professor não tem aulas no horário."}));
}

TEST(RoomSheetTest, OccupantsCapacityAndFreePeriods) {
  // Laboratory (capacity 2): one class at Monday 1.º, three at Tuesday 1.º.
  const SchoolDocument doc =
      testing::exportSchool({"b1 0 0 1", "b1 1 0 1", "b2 1 0 1", "b4 1 0 1", "m1 3 2 1"});
  ExportSelection selection = kind(ExportKind::kSalas);
  selection.roomIds = {"lab"};
  SheetBatch batch = build(doc, selection);
  ASSERT_EQ(batch.sheets.size(), 1u);
  EXPECT_EQ(batch.label, "Sala Laboratório");
  const ExportSheet& lab = batch.sheets[0];
  EXPECT_EQ(lab.title, "Horário da sala: Laboratório");
  // Morning 4 × 4 and afternoon 3 × 4 slots, two of them taken.
  EXPECT_EQ(lab.subtitle, "Lotação: 2 turma(s) em simultâneo · 26 tempo(s) livre(s) por semana");
  // One class is within the capacity of 2, so the cell keeps the subject's colour and its conflict
  // flag, the fourth value, stays false.
  EXPECT_EQ(lab.grids[0].cells[0][0],
            CellSlot(LessonCell{{"7.ª A · Bio · BC"}, "#1f6f8b", 1, false, true}));
  // Three classes exceed the capacity of 2: the conflict flag is set and the colour is left out,
  // although the three lessons are the same subject.
  EXPECT_EQ(lab.grids[0].cells[0][1],
            CellSlot(LessonCell{{"7.ª A · Bio · BC", "7.ª B · Bio · BC", "7.ª C · Bio · DE"},
                                std::nullopt,
                                1,
                                true,
                                true}));
  EXPECT_EQ(lab.grids[0].cells[1][0], CellSlot(FreeCell{"Livre"}));

  // Ordinary classrooms have no entry in the room list, so their id is the prefix sala: followed
  // by the name written in the class.
  selection.roomIds = {"sala:Sala 2", "sala:Sala 10"};
  batch = build(doc, selection, {.teacherLabel = TeacherLabel::kNone});
  ASSERT_EQ(batch.sheets.size(), 2u);
  EXPECT_EQ(batch.sheets[0].subtitle, "Sala de aula · 16 tempo(s) livre(s) por semana");
  EXPECT_EQ(batch.sheets[1].grids.size(), 2u);  // 7.ª A mornings, 8.ª A afternoons
  // m1 needs no special room and so occupies its class's own one. Day 3, Thursday, is the third
  // column, and with kNone the teacher part disappears from the line.
  EXPECT_EQ(lesson(batch.sheets[1].grids[0].cells[2][2]).lines,
            (std::vector<std::string>{"7.ª A · MAT"}));

  nlohmann::ordered_json j = testing::exportSchoolJson();
  // No lesson uses this room, so its sheet shows which shifts appear by default: the morning,
  // which still has classes, gives one grid and 4 × 4 = 16 free periods.
  j["rooms"].push_back({{"id", "mus"}, {"name", "Sala de Música"}, {"capacity", 1}});
  j["shifts"][1]["id"] = "s3";  // the afternoon keeps no class
  const SchoolDocument unused = readDocument(testing::fileText(j)).value();
  selection.roomIds = {"mus"};
  // The sheet is copied out of a temporary batch, so it stays valid after this statement; a
  // reference would not.
  const ExportSheet music = buildBatch(unused, {}, selection, {}).sheets.at(0);
  EXPECT_EQ(music.grids.size(), 1u);
  EXPECT_EQ(music.subtitle, "Lotação: 1 turma(s) em simultâneo · 16 tempo(s) livre(s) por semana");
}

TEST(FreeRoomsSheetTest, FreePlacesPerRoomAndPeriod) {
  const SchoolDocument doc =
      testing::exportSchool({"b1 0 0 1", "b2 1 0 1", "b4 1 0 1", "e1 1 0 1", "e2 1 0 1"});
  ExportSelection selection = kind(ExportKind::kSalasLivres);
  selection.day = 1;
  const SheetBatch batch = build(doc, selection);
  EXPECT_EQ(batch.label, "Salas livres Terça-feira");
  ASSERT_EQ(batch.sheets.size(), 1u);
  const ExportSheet& s = batch.sheets[0];
  EXPECT_EQ(s.name, "Salas livres Terça-feira");
  EXPECT_EQ(s.title, "Salas livres — Terça-feira");
  EXPECT_EQ(s.subtitle, "Ocupação das salas em cada tempo");
  const GridSection& morning = s.grids.at(0);
  // The columns are rooms here, not days. The special rooms come first, then the classrooms by
  // number, with 2 before 10.
  EXPECT_EQ(morning.columns,
            (std::vector<std::string>{"Laboratório", "Ginásio", "Sala 2", "Sala 10"}));
  // Two classes fill the laboratory's capacity exactly: there is no conflict, but no free place
  // either, so the occupants are listed.
  EXPECT_EQ(morning.cells[0][0],
            CellSlot(LessonCell{{"7.ª B", "7.ª C"}, std::nullopt, 1, false, true}));
  // In the gymnasium the same number of classes is too many, so this cell is marked as a conflict.
  EXPECT_EQ(morning.cells[0][1],
            CellSlot(LessonCell{{"7.ª A", "7.ª B"}, std::nullopt, 1, true, true}));
  // Sala 10 is the 7.ª A's own room and is free now because that class is in the gymnasium.
  EXPECT_EQ(morning.cells[0][3], CellSlot(FreeCell{"Livre"}));
  // Sala 2 is missing because a classroom is listed only in shifts where a class has it as its
  // own; special rooms appear in both shifts.
  EXPECT_EQ(s.grids.at(1).columns, (std::vector<std::string>{"Laboratório", "Ginásio", "Sala 10"}));

  const SheetBatch monday = build(doc, {.kind = ExportKind::kSalasLivres, .day = 0});
  // One of the laboratory's two places is taken, so the cell still counts as free and shows the 1
  // place left.
  EXPECT_EQ(monday.sheets[0].grids[0].cells[0][0], CellSlot(FreeCell{"Livre (1)"}));
  // Without a day the batch has a sheet for each of the four school days.
  const SheetBatch week = build(doc, kind(ExportKind::kSalasLivres));
  EXPECT_EQ(week.sheets.size(), 4u);
  EXPECT_EQ(week.label, "Salas livres");
}

TEST(BoardSheetTest, ShortLabelsTeacherCodesDoublesAndLegend) {
  // b1 starts in Tuesday's last period with length 2, so it runs past the end of the shift. b2 and
  // m2 put the 7.ª B in two lessons at once on Monday.
  const SchoolDocument doc =
      testing::exportSchool({"m1 0 2 2", "b1 1 3 2", "b2 0 0 1", "m2 0 0 1", "e2 3 1 1"});
  ExportSelection selection = kind(ExportKind::kGeral);
  selection.filter.grade = 7;
  const SheetBatch batch = build(doc, selection);
  EXPECT_EQ(batch.label, "Quadro geral — 7.ª classe");
  ASSERT_EQ(batch.sheets.size(), 1u);
  const ExportSheet& s = batch.sheets[0];
  EXPECT_EQ(s.kind, SheetKind::kMatrix);
  EXPECT_EQ(s.title, "Quadro geral — 7.ª classe");
  EXPECT_EQ(s.subtitle, "3 turma(s)");
  EXPECT_EQ(s.paper, Paper::kA3);
  ASSERT_EQ(s.matrices.size(), 1u);
  const MatrixSection& m = s.matrices[0];
  EXPECT_EQ(m.periods, (std::vector<std::string>{"1", "2", "3", "4"}));
  // Starts are 50 minutes apart except between the second and third periods, where the big break
  // makes it 65.
  EXPECT_EQ(m.times, (std::vector<std::string>{"07:00", "07:50", "08:55", "09:45"}));
  ASSERT_EQ(m.rows.size(), 3u);
  EXPECT_EQ(m.rows[0].label, "7.ª A");
  // A row is flat: 4 days of 4 periods, the index being day column × 4 + period. Tuesday's fourth
  // period is 1 × 4 + 3 = 7, and Thursday's second is 2 × 4 + 1 = 9.
  EXPECT_EQ(m.rows[0].cells.size(), 16u);
  EXPECT_EQ(m.rows[0].cells[2], CellSlot(LessonCell{{"MAT", "AM"}, "#6b3e1e", 2}));
  EXPECT_EQ(m.rows[0].cells[3], CellSlot(ContCell{"#6b3e1e", true}));
  EXPECT_EQ(m.rows[0].cells[7], CellSlot(LessonCell{{"Bio", "BC"}, "#1f6f8b", 1}));  // cut
  // In a conflict the two lines are the subjects' short labels, without teachers and without a
  // colour.
  EXPECT_EQ(m.rows[1].cells[0], CellSlot(LessonCell{{"Bio", "MAT"}, std::nullopt, 1, true}));
  EXPECT_EQ(m.rows[1].cells[9], CellSlot(LessonCell{{"?"}, "#2b8a3e", 1}));  // no teacher
  // The legend covers the subjects that appear on the board; Português has no placement and is
  // left out.
  EXPECT_EQ(s.notes, (std::vector<std::string>{
                         "Legenda: ? = Educação Física; Bio = Biologia; MAT = Matemática."}));

  const SheetBatch none =
      build(doc, selection, {.color = false, .teacherLabel = TeacherLabel::kNone});
  EXPECT_EQ(none.sheets[0].matrices[0].rows[0].cells[2],
            CellSlot(LessonCell{{"MAT"}, std::nullopt, 2}));
  EXPECT_EQ(build(doc, kind(ExportKind::kGeral)).label, "Quadro geral das turmas");
  // No class is in grade 12, so there is no sheet at all rather than an empty board.
  selection.filter.grade = 12;
  EXPECT_TRUE(build(doc, selection).sheets.empty());
}

TEST(SubjectSheetTest, OneSubjectOrAWholeArea) {
  // The first three share Monday's first period, but m3 belongs to the afternoon. m1 lies in the
  // morning, so the area sheet needs both shifts.
  const SchoolDocument doc =
      testing::exportSchool({"b2 0 0 1", "b1 0 0 1", "m3 0 0 1", "m1 1 1 1"});
  ExportSelection selection = kind(ExportKind::kDisciplina);
  selection.subjectId = "bio";
  SheetBatch batch = build(doc, selection);
  EXPECT_EQ(batch.label, "Disciplina Biologia");
  const ExportSheet& bio = batch.sheets.at(0);
  EXPECT_EQ(bio.title, "Horário da disciplina: Biologia");
  // The sheet's name is its title with the colon turned into a hyphen.
  EXPECT_EQ(bio.name, "Horário da disciplina- Biologia");
  EXPECT_EQ(bio.subtitle, "2 tempos por semana na escola");
  ASSERT_EQ(bio.grids.size(), 1u);  // the afternoon has no biology
  // Classes are listed in class order although b2 was placed first. Several classes having the
  // same subject at once is no conflict here, and the shared colour is kept.
  EXPECT_EQ(bio.grids[0].cells[0][0],
            CellSlot(LessonCell{{"7.ª A · BC", "7.ª B · BC"}, "#1f6f8b", 1, false, true}));

  // Assigning a whole new selection also clears the subject chosen before. The area's 4 periods
  // are the four placements, as its subjects are biology and mathematics.
  selection = {.kind = ExportKind::kDisciplina, .areaMode = true, .area = "Ciências"};
  batch = build(doc, selection);
  EXPECT_EQ(batch.label, "Área Ciências");
  const ExportSheet& area = batch.sheets.at(0);
  EXPECT_EQ(area.title, "Horário da área: Ciências");
  EXPECT_EQ(area.subtitle, "4 tempos por semana na escola");
  EXPECT_EQ(area.grids.size(), 2u);
  // An area mixes subjects, so the line adds the short label and the colour is left out. This
  // teacher has no code, so the full name takes its place.
  EXPECT_EQ(area.grids[1].cells[0][0],
            CellSlot(LessonCell{{"8.ª A · MAT · Carla Dimande"}, std::nullopt, 1, false, true}));

  selection.area = "Artes";
  // An area without lessons still gets a sheet with a note, whereas an unknown subject gives an
  // empty label and area mode without an area gives no sheet.
  EXPECT_EQ(build(doc, selection).sheets.at(0).notes,
            (std::vector<std::string>{"Sem aulas no horário."}));
  EXPECT_EQ(build(doc, {.kind = ExportKind::kDisciplina, .subjectId = "gone"}).label, "");
  EXPECT_TRUE(build(doc, {.kind = ExportKind::kDisciplina, .areaMode = true}).sheets.empty());
}

TEST(ServiceDistributionTest, RowsSubtotalsAndTheSchoolTotal) {
  const SchoolDocument doc = testing::exportSchool();
  // The placements are empty on purpose: this sheet adds up the lessons' required periods, not
  // what has been placed.
  const SheetBatch batch = buildBatch(doc, {}, kind(ExportKind::kDistribuicao), {});
  EXPECT_EQ(batch.label, "Distribuição de serviço");
  const ExportSheet& s = batch.sheets.at(0);
  EXPECT_EQ(s.title, "Distribuição de serviço docente");
  EXPECT_EQ(s.subtitle, "4 professor(es) · 4 turma(s)");
  EXPECT_EQ(s.orientation, Orientation::kPortrait);
  // Columns count from 0, so this is the fifth one, which holds the periods.
  EXPECT_EQ(s.sumColumn, 4);
  using V = std::vector<TableValue>;
  // The last member lists the rows that a sum covers. Subtotals point at their teacher's rows, and
  // the total points at the subtotals alone, so nothing counts twice: 8 + 4 + 6 + 3 + 1 = 22.
  // Lessons of one teacher and subject share a row, the name is not repeated on the teacher's
  // second row, and lessons without a teacher come last.
  const std::vector<TableRow> expected = {
      {RowStyle::kNormal, V{"Ana Macuácua", "AM", "Matemática", "7.ª A, 7.ª B", 8.0}, {}},
      {RowStyle::kSubtotal, V{"", "", "", "Total Ana Macuácua", 8.0}, {0}},
      // b3 has no periods and drops out.
      {RowStyle::kNormal, V{"Bento Cossa", "BC", "Biologia", "7.ª A, 7.ª B", 4.0}, {}},
      {RowStyle::kSubtotal, V{"", "", "", "Total Bento Cossa", 4.0}, {2}},
      {RowStyle::kNormal, V{"Carla Dimande", "", "Matemática", "8.ª A", 3.0}, {}},
      {RowStyle::kNormal, V{"", "", "Português", "7.ª A", 3.0}, {}},
      {RowStyle::kSubtotal, V{"", "", "", "Total Carla Dimande", 6.0}, {4, 5}},
      {RowStyle::kNormal, V{"Dinis Elias", "DE", "Biologia", "7.ª C", 2.0}, {}},
      {RowStyle::kNormal, V{"", "", "Educação Física", "7.ª A", 1.0}, {}},
      {RowStyle::kSubtotal, V{"", "", "", "Total Dinis Elias", 3.0}, {7, 8}},
      {RowStyle::kNormal, V{"Sem professor atribuído", "", "Educação Física", "7.ª B", 1.0}, {}},
      {RowStyle::kSubtotal, V{"", "", "", "Total sem professor", 1.0}, {10}},
      {RowStyle::kTotal, V{"", "", "", "Total da escola", 22.0}, {1, 3, 6, 9, 11}},
  };
  EXPECT_EQ(s.rows, expected);

  SchoolDocument empty = doc;
  // Without lessons the total row remains, with 0 and no rows to sum.
  empty.lessons.edit().clear();
  const ExportSheet none = buildBatch(empty, {}, kind(ExportKind::kDistribuicao), {}).sheets.at(0);
  EXPECT_EQ(none.rows,
            (std::vector<TableRow>{{RowStyle::kTotal, V{"", "", "", "Total da escola", 0.0}, {}}}));
}

TEST(SubstitutionSheetTest, RowsWithTheFirstFourFreeTeachers) {
  nlohmann::ordered_json j = testing::exportSchoolJson();
  // These three have no lessons, so they are free in both shifts and there are more candidates
  // than the four places in a row.
  for (const char* name : {"Eva", "Fábio", "Gil"}) {
    j["teachers"].push_back(testing::teacherJson(name, "", name));
  }
  // Ana absent on Monday at 1.º (morning) and 1.º (afternoon, a lesson given to her by hand);
  // Carla at her limit of 2 comes after the others and is left out of the four.
  j["lessons"][7]["teacherId"] = "t1";
  j["timetable"]["placements"] =
      testing::placementsJson({"m1 0 0 1", "m3 0 0 1", "p1 0 1 1", "p1 1 1 1", "b1 0 2 1"});
  // Moves the fourth placement, a second p1, to Monday's fourth period, so that p1's teacher has
  // two periods that day and reaches the limit.
  j["timetable"]["placements"][3]["day"] = 0;
  j["timetable"]["placements"][3]["period"] = 3;
  const SchoolDocument doc = readDocument(testing::fileText(j)).value();
  const SheetBatch batch =
      build(doc, {.kind = ExportKind::kSubstituicoes, .teacherId = "t1", .day = 0});
  EXPECT_EQ(batch.label, "Substituições Ana Macuácua Segunda-feira");
  const ExportSheet& s = batch.sheets.at(0);
  EXPECT_EQ(s.name, "Subst AM Segunda-feira");
  EXPECT_EQ(s.subtitle,
            "Professor(a) ausente: Ana Macuácua · Segunda-feira · Data: ____/____/______");
  using V = std::vector<TableValue>;
  // Both rows are a first period, so the shift's name tells them apart. In the afternoon row the
  // teacher of b1, who has a lesson that day, falls behind four who have none and drops out of the
  // list.
  EXPECT_EQ(s.rows, (std::vector<TableRow>{{RowStyle::kNormal,
                                            V{"Manhã, 1.º", "07:00–07:45", "7.ª A", "Matemática",
                                              "Bento Cossa, Dinis Elias, Eva, Fábio", "", ""},
                                            {}},
                                           {RowStyle::kNormal,
                                            // Bento teaches that morning, the others not at all.
                                            V{"Tarde, 1.º", "13:00–13:45", "8.ª A", "Matemática",
                                              "Dinis Elias, Eva, Fábio, Gil", "", ""},
                                            {}}}));
  EXPECT_TRUE(s.notes.at(0).starts_with("Sugestões: primeiro quem")) << s.notes.at(0);
  // Seven columns, the last two left blank in the rows above, like the date in the subtitle.
  EXPECT_EQ(s.columns.size(), 7u);

  // A day on which the teacher has no lessons still gives a sheet with a note; leaving out the day
  // gives no sheet, and leaving out the teacher gives an empty label.
  EXPECT_EQ(build(doc, {.kind = ExportKind::kSubstituicoes, .teacherId = "t1", .day = 1})
                .sheets.at(0)
                .notes,
            (std::vector<std::string>{"Este professor não tem aulas neste dia."}));
  EXPECT_TRUE(build(doc, {.kind = ExportKind::kSubstituicoes, .teacherId = "t1"}).sheets.empty());
  EXPECT_EQ(build(doc, {.kind = ExportKind::kSubstituicoes, .day = 0}).label, "");
}

TEST(DocumentBatchTest, KindsThatNeedATimetableGiveNothingWithoutOne) {
  SchoolDocument doc = testing::exportSchool({"m1 0 0 1"});
  // The school had a placement until here, so a batch that comes out empty does so for want of a
  // timetable, not of lessons.
  doc.timetable.reset();
  for (const ExportKindInfo& info : exportKinds()) {
    const SheetBatch batch = buildDocumentBatch(doc, {.kind = info.kind}, {});
    // The check works both ways: kinds marked needsTimetable must give no sheets, and the others
    // must give at least one even with nothing selected. A new kind in exportKinds() is tested
    // here without further changes.
    EXPECT_EQ(batch.sheets.empty(), info.needsTimetable) << info.key;
  }
}

}  // namespace
}  // namespace calvara
