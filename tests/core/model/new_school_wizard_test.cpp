/*
 * Follows the new-school wizard from its answers to the finished document. Tests start from the
 * default answers, change a few of them, and pass them either to the preview functions, which
 * return texts and flags for the pages, or to the creation of the school. Arrays of answers are
 * indexed from zero, so grade 9 is grades[8], and a grade's shiftRow selects one of the two
 * shifts. The number of classes on the create button must agree with the classes actually made.
 */
#include "core/model/new_school_wizard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/model/derived.h"
#include "core/model/period_times.h"
#include "school_fixture.h"

namespace calvara {
namespace {

using testing::SequentialIds;

// The defaults lack a usable name for these tests' purposes, so one is set here; blocking on a
// blank name is tested separately.
WizardAnswers answers() {
  WizardAnswers a = defaultWizardAnswers(2026);
  a.name = "Escola Secundária de Chamanculo";
  return a;
}

SchoolDocument create(const WizardAnswers& a) {
  SequentialIds ids;
  return createWizardSchool(a, ids);
}

std::vector<std::string> classNames(const SchoolDocument& doc) {
  std::vector<std::string> out;
  for (const auto& c : doc.classes) out.push_back(c.name);
  return out;
}

// The text sets the periods a grade needs against the week's capacity, here 5 days of 6 periods,
// so 30. A full week such as 30 / 30 still fits; the warning starts when the need is strictly
// greater, as with 32 > 30.
TEST(WizardPreview, GradeNeedAgainstTheDefaultWeek) {
  const char* kOver = " — escolha um turno com mais tempos ou ajuste depois";
  WizardAnswers a = answers();
  const struct {
    int grade;
    std::string text;
    bool over;
  } cases[] = {
      {1, "28 / 30", false},
      {3, "28 / 30", false},
      {4, "30 / 30", false},
      {6, "30 / 30", false},
      {7, std::string("32 > 30") + kOver, true},
      {8, std::string("32 > 30") + kOver, true},
      {9, std::string("33 > 30") + kOver, true},
      {12, std::string("33 > 30") + kOver, true},
  };
  for (const auto& c : cases) {
    WizardGradeLoad load = wizardGradeLoad(a, c.grade);
    EXPECT_EQ(load.text, c.text) << c.grade;
    EXPECT_EQ(load.over, c.over) << c.grade;
  }
}

TEST(WizardPreview, CapacityFollowsDaysAndTheChosenShiftRow) {
  WizardAnswers a = answers();
  a.days[5] = true;
  a.shifts[1].periods = 8;
  a.grades[8].shiftRow = 1;
  // Grade 9 now follows the second shift row: 6 days of 8 periods make 48. Grade 8 stays on the
  // first row, where 6 days of 6 periods make 36.
  EXPECT_EQ(wizardGradeLoad(a, 9).text, "33 / 48");
  EXPECT_EQ(wizardGradeLoad(a, 8).text, "32 / 36");
  a.tmpl = SchoolTemplate::kBlank;
  WizardGradeLoad blank = wizardGradeLoad(a, 9);
  // The blank template has no hours to compare, so the text is a dash and the grade cannot count
  // as over.
  EXPECT_EQ(blank.text, "—");
  EXPECT_FALSE(blank.over);
}

// With 3 periods the big break moves ahead of the last one: 3 × 45 plus a gap of 5 and a break of
// 25 is 165 minutes, so 07:00 leads to 09:45. A count of 0 is shown as a single period, and a
// single period has no break.
TEST(WizardPreview, ShiftTimesWithTheBigBreakBeforeTheLastPeriod) {
  const struct {
    std::string start;
    int periods;
    std::string preview;
  } cases[] = {
      {"07:00", 6, "07:00 – 12:15"}, {"13:00", 6, "13:00 – 18:15"}, {"07:00", 3, "07:00 – 09:45"},
      {"7:00", 1, "07:00 – 07:45"},  {"07:00", 0, "07:00 – 07:45"}, {"7h00", 6, "hora inválida"},
      {"", 6, "hora inválida"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(wizardShiftPreview(c.start, c.periods), c.preview) << c.start << " " << c.periods;
  }
}

TEST(WizardCreate, ShortShiftKeepsItsBigBreakAfterTheThirdPeriod) {
  WizardAnswers a = answers();
  a.shifts[0] = {"Manhã", "07:00", 3};
  a.shifts[1] = {"Vespertino", "14:30", 4};
  WizardAnswers unnamed = a;
  // A name of spaces alone falls back to the row's default name.
  unnamed.shifts[0].name = "  ";
  EXPECT_EQ(create(unnamed).shifts[0].name, "Manhã");
  a.days = {true, false, true, false, true, true};
  SchoolDocument doc = create(a);
  // In the created shift the break stays after period 3, where no period follows it, so it adds no
  // time: 3 × 45 + 2 × 5 is 145 minutes, ending at 09:25. The preview above gives 09:45 for the
  // same start and count because there the break falls between periods.
  EXPECT_EQ(formatTime(periodTimes(doc.shifts[0]).back().end), "09:25");
  EXPECT_EQ(doc.shifts[0].bigBreakAfter, 3);
  EXPECT_EQ(doc.shifts[1].name, "Vespertino");
  EXPECT_EQ(doc.shifts[1].start, "14:30");
  EXPECT_EQ(doc.shifts[1].periods, 4);
  EXPECT_EQ(doc.shifts[1].bigBreakDuration, 25);
  EXPECT_EQ(activeDays(doc), (std::vector<int>{0, 2, 4, 5}));
}

// The three counts stand for sections A, B and C from grade 10 on, and a number is added only when
// a section has more than one class. Below grade 10 just the first count is used, so {3, 5, 5}
// gives three lettered classes. Separation turns each class into a pair, and the label counts both
// halves.
TEST(WizardCreate, NamesClassesBySectionNumberAndGenderPair) {
  const struct {
    const char* name;
    bool separation;
    int fromGrade;
    int grade;
    std::array<int, 3> counts;
    std::vector<std::string> classes;
    std::string label;
  } cases[] = {
      {"one per section", false, 7, 10, {1, 1, 0}, {"10.ª A", "10.ª B"}, "Criar escola (2 turmas)"},
      {"numbered when more than one",
       false,
       7,
       10,
       {2, 0, 1},
       {"10.ª A1", "10.ª A2", "10.ª C"},
       "Criar escola (3 turmas)"},
      {"letters below grade 10",
       false,
       7,
       4,
       {3, 5, 5},
       {"4.ª A", "4.ª B", "4.ª C"},
       "Criar escola (3 turmas)"},
      {"pairs from the separation grade",
       true,
       7,
       8,
       {1, 0, 0},
       {"8.ª A — Masculino", "8.ª A — Feminino"},
       "Criar escola (2 turmas)"},
      {"no pairs below it", true, 7, 6, {1, 0, 0}, {"6.ª A"}, "Criar escola (1 turma)"},
      {"nothing", true, 7, 8, {0, 0, 0}, {}, "Criar escola"},
  };
  for (const auto& c : cases) {
    WizardAnswers a = answers();
    a.genderSeparation = c.separation;
    a.genderSeparationFromGrade = c.fromGrade;
    a.grades[c.grade - 1].counts = c.counts;
    SchoolDocument doc = create(a);
    EXPECT_EQ(classNames(doc), c.classes) << c.name;
    EXPECT_EQ(wizardCreateLabel(a), c.label) << c.name;
    for (const auto& cls : doc.classes) {
      // Index 6 is a byte position: "10.ª " takes six bytes because ª is two bytes in UTF-8, so
      // the section letter comes next. Below grade 10 the letter is part of the name only and the
      // section stays empty.
      EXPECT_EQ(cls.section, c.grade >= 10 ? cls.name.substr(6, 1) : "") << c.name;
    }
  }
}

TEST(WizardCreate, ClassesFollowGradeOrderAndTheirShiftRow) {
  WizardAnswers a = answers();
  a.grades[0].counts = {2, 0, 0};
  a.grades[0].shiftRow = 1;
  a.grades[11].counts = {0, 1, 1};
  a.grades[6].counts = {1, 0, 0};
  a.genderSeparation = true;
  a.genderSeparationFromGrade = 12;
  SchoolDocument doc = create(a);
  // Grade 1 gives two classes, grade 7 one, and grade 12 two sections of two genders, seven in
  // all. Grades 1 and 7 lie below the separation grade, so they are not paired and carry the
  // gender X.
  EXPECT_EQ(classNames(doc), (std::vector<std::string>{"1.ª A", "1.ª B", "7.ª A",
                                                       "12.ª B — Masculino", "12.ª B — Feminino",
                                                       "12.ª C — Masculino", "12.ª C — Feminino"}));
  EXPECT_EQ(doc.classes[0].shiftId, doc.shifts[1].id);
  EXPECT_EQ(doc.classes[2].shiftId, doc.shifts[0].id);
  EXPECT_EQ(doc.classes[3].gender, "M");
  EXPECT_EQ(doc.classes[0].gender, "X");
  EXPECT_EQ(wizardCreateLabel(a), "Criar escola (7 turmas)");
}

TEST(WizardCreate, SectionBClassGetsItsPlanLessons) {
  WizardAnswers a = answers();
  a.grades[9].counts = {0, 1, 0};
  SchoolDocument doc = create(a);
  ASSERT_EQ(doc.classes.size(), 1u);
  std::string codes;
  for (const auto& lesson : doc.lessons) {
    EXPECT_EQ(lesson.classId, doc.classes[0].id);
    // Lessons generated from the plan start unassigned: no teacher, no override of the hours, and
    // no mark of being added by hand.
    EXPECT_FALSE(lesson.teacherId || lesson.hoursOverride || lesson.manual);
    codes += findSubject(doc, lesson.subjectId)->code + " ";
  }
  // Both the choice of subjects for section B and the order in which their lessons are made are
  // fixed here.
  EXPECT_EQ(codes, "PORT MAT EF ING INF BIO QUI FIS FIL EMP ");
  EXPECT_EQ(classLoad(doc, doc.classes[0].id), 32);
}

TEST(WizardCreate, BlankTemplateMakesClassesWithoutLessons) {
  WizardAnswers a = answers();
  a.tmpl = SchoolTemplate::kBlank;
  a.grades[0].counts = {2, 0, 0};
  a.grades[10].counts = {1, 1, 1};
  SchoolDocument doc = create(a);
  // Two classes in grade 1 and one in each of three sections of grade 11 make five. With no plan
  // behind them, they get no lessons.
  EXPECT_EQ(doc.classes.size(), 5u);
  EXPECT_TRUE(doc.lessons.empty());
  EXPECT_EQ(doc.school.country, "blank");
}

TEST(WizardView, BlocksAStepWhileItsAnswersAreIncomplete) {
  WizardAnswers a = answers();
  WizardView ready = wizardView(a);
  EXPECT_EQ(ready.nameError, std::nullopt);
  EXPECT_TRUE(ready.daysAndShiftsReady);
  EXPECT_EQ(ready.shiftPreviews[1], "13:00 – 18:15");
  EXPECT_EQ(ready.gradeLoads[0].text, "28 / 30");
  EXPECT_EQ(ready.createLabel, "Criar escola");

  a.name = "   ";
  a.shifts[1].start = "25:00";
  WizardView badShift = wizardView(a);
  EXPECT_EQ(badShift.nameError, "Indique o nome da escola");
  // The flags go by shift row, so the page can mark the one faulty field: the first row stays
  // valid while 25:00 is refused for its hour.
  EXPECT_EQ(badShift.startInvalid, (std::array<bool, 2>{false, true}));
  EXPECT_EQ(badShift.shiftPreviews[1], "hora inválida");
  EXPECT_FALSE(badShift.daysAndShiftsReady);

  a.shifts[1].start = "13:00";
  // Clears all the days. With the start time valid again, a week without days is still not ready.
  a.days = {};
  EXPECT_FALSE(wizardView(a).daysAndShiftsReady);
}

}  // namespace
}  // namespace calvara
