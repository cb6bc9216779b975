// A sheet's rows as records: what each row becomes, or the one problem that leaves it out whole.
#include "core/model/import_rows.h"

#include <gtest/gtest.h>

#include "core/table_import/grid_json.h"
#include "school_fixture.h"

namespace calvara {
namespace {

using testing::SequentialIds;
using testing::tinySchool;
using Rows = std::vector<std::vector<std::string>>;

// The rows under a header row of field keys, imported into the tiny school.
ImportResult imported(ImportKind kind, const Rows& rows) {
  const Sheet sheet = sheetFromRows(nlohmann::json(rows)).value();
  ColumnGuess columns{0, {}};
  // The column mapping is taken straight from the header cells, so a case must spell its headers
  // as field keys. No guessing of columns from titles takes part in these tests.
  for (const Cell& c : sheet.rows[0]) columns.fields.push_back(c.text);
  SequentialIds ids;
  return importRows(tinySchool(), sheet, kind, columns, ids);
}

// Each case puts the refused row last; a row before it, where there is one, is good and serves as
// the earlier half of a duplicate. Duplicates are found across letter case, as "am" against AM,
// and for lessons across ways of naming a subject: "mat" and "Matemática" lead to the same one.
TEST(ImportRowsTest, EachProblemLeavesItsRowOutWithItsReason) {
  const struct {
    ImportKind kind;
    Rows rows;  // header row of keys, then one row
    std::string problem;
  } cases[] = {
      {ImportKind::kTeachers, {{"code", "name"}, {"XY", ""}}, "O campo «Nome» é obrigatório."},
      {ImportKind::kTeachers,
       {{"code", "name"}, {"am", "Outra Ana"}},
       "Código repetido: «AM» já existe na escola."},
      {ImportKind::kTeachers,
       {{"code", "name"}, {"JB", "João"}, {"jb", "Joana"}},
       "Código repetido: «JB» já está na linha 2."},
      {ImportKind::kTeachers,
       {{"name", "maxPerWeek"}, {"João", "61"}},
       "O campo «Máx./semana» aceita números inteiros de 1 a 60, ou vazio."},
      {ImportKind::kTeachers,
       {{"name", "gender"}, {"João", "talvez"}},
       "O campo «Género» aceita M ou F."},
      {ImportKind::kClasses,
       {{"name", "grade"}, {"8.ª A", "13"}},
       "O campo «Classe» aceita números inteiros de 1 a 12."},
      {ImportKind::kClasses,
       {{"name", "grade", "shiftId"}, {"8.ª A", "8", "Noite"}},
       "Turno desconhecido: «Noite»."},
      {ImportKind::kClasses,
       {{"name", "grade", "section"}, {"8.ª A", "8", "B"}},
       "A secção só se aplica da 10.ª à 12.ª classe."},
      {ImportKind::kClasses,
       {{"name", "grade"}, {"7.ª a", "7"}},
       "Nome repetido: «7.ª a» já existe na escola."},
      {ImportKind::kClasses,
       {{"name", "grade", "directorId"}, {"8.ª A", "8", "Ninguém"}},
       "Professor desconhecido: «Ninguém»."},
      {ImportKind::kSubjects,
       {{"code", "name", "roomId"}, {"FIS", "Física", "Ginásio"}},
       "Sala desconhecida: «Ginásio»."},
      {ImportKind::kSubjects,
       {{"code", "name", "double"}, {"FIS", "Física", "às vezes"}},
       "O campo «Tempos duplos» precisa de verdadeiro ou falso."},
      {ImportKind::kLessons,
       {{"classId", "subjectId"}, {"9.ª B", "MAT"}},
       "Turma desconhecida: «9.ª B»."},
      {ImportKind::kLessons,
       {{"classId", "subjectId"}, {"7.ª A", "Química"}},
       "Disciplina desconhecida: «Química»."},
      {ImportKind::kLessons,
       {{"classId", "subjectId", "teacherId"}, {"7.ª A", "MAT", "ZZ"}},
       "Professor desconhecido: «ZZ»."},
      {ImportKind::kLessons,
       {{"classId", "subjectId"}, {"7.ª A", "mat"}, {"7.ª A", "Matemática"}},
       "A turma 7.ª A já tem Matemática na linha 2."},
  };
  for (const auto& c : cases) {
    const ImportResult result = imported(c.kind, c.rows);
    SCOPED_TRACE(c.problem);
    // Stops the test before back() is called, which would be undefined on an empty list.
    ASSERT_FALSE(result.rows.empty());
    const ImportedRow& last = result.rows.back();
    EXPECT_EQ(last.problem, c.problem);
    EXPECT_EQ(last.line, c.rows.size());
    // A refused row still appears in the result but is not counted: 0 imported for a lone bad row,
    // 1 where a good row precedes it.
    EXPECT_EQ(result.imported, result.rows.size() - 1);
    // Nothing of the refused row reaches the document (assignments change existing lessons).
    if (c.kind == ImportKind::kLessons) continue;
    // Adding the three list sizes lets one check serve teachers, classes and subjects alike: the
    // sum may grow only by the rows imported, so a partly stored record would show up here.
    const SchoolDocument before = tinySchool();
    EXPECT_EQ(
        result.doc.teachers.size() + result.doc.classes.size() + result.doc.subjects.size(),
        before.teachers.size() + before.classes.size() + before.subjects.size() + result.imported);
  }
}

TEST(ImportRowsTest, GoodRowsBecomeRecordsByTheFieldsRules) {
  const ImportResult teachers = imported(
      ImportKind::kTeachers, {{"code", "name", "gender", "phone", "maxPerWeek", "subjects"},
                              {" jb ", "João Banze", "Masculino", "841234567", "20", "Física"},
                              {},
                              {"", "Rita Cossa", "f", "", "", ""}});
  ASSERT_EQ(teachers.imported, 2u);
  EXPECT_EQ(teachers.rows[1].line, 4u);  // the empty row is not a row
  ASSERT_EQ(teachers.doc.teachers.size(), 3u);
  // Imported teachers are appended after the one the tiny school already has, so João is at index
  // 1 and Rita at 2.
  const Teacher& joao = teachers.doc.teachers[1];
  EXPECT_EQ(joao.code, "JB");
  // The record holds the one-letter form, while the row's displayed value checked below reads
  // "Masculino".
  EXPECT_EQ(joao.gender, "M");
  EXPECT_EQ(joao.maxPerWeek, 20);
  EXPECT_EQ(teachers.doc.teachers[2].gender, "F");
  // The values follow the form's field order and not the sheet's: the subjects, sixth in the
  // sheet, come fourth here. The last one is empty because the sheet has no column for that field.
  EXPECT_EQ(teachers.rows[0].values, (std::vector<std::string>{"JB", "João Banze", "Masculino",
                                                               "Física", "841234567", "20", ""}));

  const ImportResult classes =
      imported(ImportKind::kClasses,
               {{"name", "grade", "section", "directorId"}, {"10.ª A", "10.ª classe", "a", "am"}});
  ASSERT_EQ(classes.imported, 1u);
  const SchoolClass& ten = classes.doc.classes[1];
  EXPECT_EQ(ten.grade, 10);
  EXPECT_EQ(ten.section, "A");
  // The sheet has no shift column, so the class falls back to the school's shift.
  EXPECT_EQ(ten.shiftId, "s1");
  // The director was given as the code "am" in lower case; the record stores the teacher's id, and
  // the displayed value below shows the full name.
  EXPECT_EQ(ten.directorId, "t1");
  EXPECT_EQ(classes.rows[0].values[6], "Ana Macuácua");

  const ImportResult subjects =
      imported(ImportKind::kSubjects, {{"code", "name", "double", "roomId", "maxPerDay"},
                                       {"fis", "Física", "sim", "laboratório", "2"}});
  ASSERT_EQ(subjects.imported, 1u);
  const Subject& fis = subjects.doc.subjects[2];
  EXPECT_EQ(fis.code, "FIS");
  EXPECT_TRUE(fis.doublePeriods);
  EXPECT_EQ(fis.roomId, "r1");
  // Without a colour column the subject gets the same default colour as one added by hand.
  EXPECT_EQ(fis.color, "#6b3e1e");

  // The class's lesson of a subject takes the teacher; a new pair gets its own lesson.
  SchoolDocument school = tinySchool();
  const ImportResult lessons =
      imported(ImportKind::kLessons, {{"classId", "subjectId", "teacherId", "hoursOverride"},
                                      {"7.ª A", "Biologia", "Ana Macuácua", "4"}});
  ASSERT_EQ(lessons.imported, 1u);
  // An unchanged count shows that the existing lesson was updated in place. The next checks find
  // the teacher and hours on it at index 1.
  ASSERT_EQ(lessons.doc.lessons.size(), school.lessons.size());
  EXPECT_EQ(lessons.doc.lessons[1].teacherId, "t1");
  EXPECT_EQ(lessons.doc.lessons[1].hoursOverride, 4);
  EXPECT_EQ(lessons.rows[0].values,
            (std::vector<std::string>{"7.ª A", "Biologia", "Ana Macuácua", "4"}));
}

}  // namespace
}  // namespace calvara
