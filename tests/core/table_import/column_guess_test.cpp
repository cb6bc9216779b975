// The header row and the columns' fields, guessed from the headings of real-looking sheets.
#include "core/table_import/column_guess.h"

#include <gtest/gtest.h>

#include "core/table_import/grid_json.h"

namespace calvara {
namespace {

// Builds a sheet from plain strings: an empty string becomes an empty cell, other strings text
// cells. An empty inner list still adds a row, so row indexes in the expected results match the
// lists as written.
Sheet sheetOf(std::vector<std::vector<std::string>> rows) {
  Sheet sheet{"Folha1", {}};
  for (const auto& row : rows) {
    auto& cells = sheet.rows.emplace_back();
    for (const auto& text : row) {
      cells.push_back({text.empty() ? Cell::Kind::kEmpty : Cell::Kind::kText, text});
    }
  }
  return sheet;
}

TEST(ColumnGuessTest, FindsTheHeaderRowAndEachColumnsField) {
  const struct {
    const char* name;
    ImportKind kind;
    std::vector<std::vector<std::string>> rows;
    // Zero-based index of the header row, then one field key for each column, with an empty string
    // for a column left unmapped. In the first case the title is row 0 and the blank row is 1, so
    // the headings are at 2.
    ColumnGuess expected;
  } cases[] = {
      {"teachers in Portuguese under a title",
       ImportKind::kTeachers,
       {{"Lista de professores 2025"},
        {},
        {"Código", "Nome do professor", "Sexo", "Telemóvel", "Disciplinas / grupo"},
        {"AB", "Ana Bila", "F", "841234567", "Matemática"}},
       {2, {"code", "name", "gender", "phone", "subjects"}}},
      {"teachers in English, an unknown column left unmapped",
       ImportKind::kTeachers,
       {{"Teacher", "Code", "Gender", "Phone", "Notes"}, {"Ana Bila", "AB", "F", "84", "x"}},
       {0, {"name", "code", "gender", "phone", ""}}},
      {"a merged heading above the real ones loses to them",
       ImportKind::kTeachers,
       {{"Professor", "Professor", "Contacto"}, {"Código", "Nome", "Telefone"}},
       {1, {"code", "name", "phone"}}},
      {"classes: Classe is the grade, Turma the name",
       ImportKind::kClasses,
       {{"Turma", "Classe", "Secção", "Turno", "Director de turma", "Sala"}},
       {0, {"name", "grade", "section", "shiftId", "directorId", "room"}}},
      {"assignments name the other records",
       ImportKind::kLessons,
       {{"Turma", "Disciplina", "Professor", "Tempos semanais"}},
       {0, {"classId", "subjectId", "teacherId", "hoursOverride"}}},
      {"subjects: the name column holds Disciplina, one field per column",
       ImportKind::kSubjects,
       {{"Código", "Disciplina", "Nome", "Tempos duplos", "Sala especial"}},
       {0, {"code", "name", "", "double", "roomId"}}},
      {"no heading known: the first row that holds anything",
       ImportKind::kTeachers,
       {{}, {"AB", "Ana Bila"}, {"CD", "Carlos Dias"}},
       {1, {"", ""}}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(guessColumns(sheetOf(c.rows), c.kind), c.expected) << c.name;
  }
}

TEST(ColumnGuessTest, FoldsHeadingsForComparison) {
  // Outer spaces go, accents and capitals are folded, and the run "./" becomes one space.
  EXPECT_EQ(foldHeading("  Máx./semana "), "max semana");
  // The dot turns into a space and º into o, which makes n and o separate words.
  EXPECT_EQ(foldHeading("N.º de TELEFONE"), "n o de telefone");
  EXPECT_EQ(foldHeading("Secção"), "seccao");
  EXPECT_EQ(foldHeading("Género*"), "genero");
  EXPECT_EQ(foldHeading("Μάθημα"), "Μάθημα");  // other scripts stay as they are
}

TEST(ColumnGuessTest, PageKeysNameTheKinds) {
  EXPECT_EQ(importKindFromKey("professores"), ImportKind::kTeachers);
  EXPECT_EQ(importKindFromKey("atribuicoes"), ImportKind::kLessons);
  // A key that names no import kind gives no value instead of a default one.
  EXPECT_EQ(importKindFromKey("escola"), std::nullopt);
}

TEST(GridJsonTest, CellsTextsCrossAndComeBack) {
  Workbook workbook;
  // Has a quote to escape, a row without cells and an empty cell before a filled one, shapes that
  // could be lost on the way.
  workbook.sheets.push_back(sheetOf({{"Código", "Nome \"Zé\""}, {}, {"", "x"}}));
  workbook.sheets.push_back({"Vazia", {}});
  const std::string json = workbookToJson(workbook);
  EXPECT_EQ(json, R"({"sheets":[{"name":"Folha1","rows":[["Código","Nome \"Zé\""],[],["","x"]]},)"
                  R"({"name":"Vazia","rows":[]}]})");
  Result<Workbook> back = workbookFromJson(json);
  ASSERT_TRUE(back) << back.error();
  // The JSON holds texts only, so this equality needs the reader to make an empty string an empty
  // cell again and other strings text cells.
  EXPECT_EQ(*back, workbook);
  // A number where a text is expected is refused, not converted.
  EXPECT_FALSE(workbookFromJson(R"({"sheets":[{"name":"x","rows":[[1]]}]})"));
  EXPECT_FALSE(workbookFromJson("[]"));
}

}  // namespace
}  // namespace calvara
