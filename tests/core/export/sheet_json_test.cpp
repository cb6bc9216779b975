// The JSON of sheets, batches, options and choices.
#include "core/export/sheet_json.h"

#include <gtest/gtest.h>

#include "core/export/builders.h"
#include "export_fixture.h"

namespace calvara {
namespace {

using nlohmann::json;

// Writes a batch for each kind the program lists and reads it back, so a new entry in exportKinds
// is covered without touching this test.
TEST(SheetJsonTest, EveryKindReadsBackAsWritten) {
  const SchoolDocument doc = testing::exportSchool(
      {"m1 0 0 2", "b1 1 1 2", "b2 1 1 1", "e1 4 3 1", "m3 0 0 1", "b4 1 2 1"});
  for (const ExportKindInfo& info : exportKinds()) {
    // One selection serves all kinds. Its subject, teacher and day meet in placed lessons: b1 and
    // b2 are Biology, taught by t2 on day 1.
    ExportSelection selection{.kind = info.kind, .subjectId = "bio", .teacherId = "t2", .day = 1};
    const SheetBatch batch = buildDocumentBatch(doc, selection, {});
    // Two empty lists would compare equal, so an empty batch must fail before the comparison.
    ASSERT_FALSE(batch.sheets.empty()) << info.key;
    const json written = json::parse(sheetBatchToJson(batch));
    EXPECT_EQ(written["label"], batch.label);
    // Only the array of sheets is read back; the label stands beside it in the written object and
    // is checked separately.
    auto read = sheetsFromJson(written["sheets"]);
    ASSERT_TRUE(read) << read.error();
    // Compared inside EXPECT_TRUE, so a failure names the kind and does not print whole sheets.
    EXPECT_TRUE(*read == batch.sheets) << info.key;
  }
}

// Compares the raw text because parsing into json would lose the order of the keys. The lesson's
// conflict and list flags are false and do not appear, whereas a missing breakAfter is still
// written, as null.
TEST(SheetJsonTest, FieldsInTheirOrderWithFalseFlagsLeftOut) {
  // Paper, orientation and notes are not set, so the expected text also fixes their defaults:
  // "A4", "landscape" and an empty list.
  ExportSheet sheet{.name = "7.ª A", .title = "T", .subtitle = ""};
  sheet.grids.push_back(
      {"",
       {"Segunda-feira"},
       {{"1.º", "07:00–07:45", "Intervalo 07:45–08:05"}, {"2.º", "08:05–08:50"}},
       {{LessonCell{{"Matemática"}, "#6b3e1e", 2}}, {ContCell{"#6b3e1e", true}}}});
  // The free cell and its row label are added as a pair, which keeps one line of cells for each
  // row: the lesson of span 2, its continuation, then this one.
  sheet.grids[0].cells.push_back({FreeCell{"Livre"}});
  sheet.grids[0].rows.push_back({"3.º", "08:50–09:35"});
  EXPECT_EQ(
      sheetBatchToJson({{sheet}, "Turma 7.ª A"}),
      R"({"sheets":[{"kind":"grid","name":"7.ª A","title":"T","subtitle":"","paper":"A4",)"
      R"("orientation":"landscape","sections":[{"title":"","columns":["Segunda-feira"],)"
      R"("rows":[{"label":"1.º","time":"07:00–07:45","breakAfter":"Intervalo 07:45–08:05"},)"
      R"({"label":"2.º","time":"08:05–08:50","breakAfter":null},)"
      R"({"label":"3.º","time":"08:50–09:35","breakAfter":null}],)"
      R"("cells":[[{"type":"lesson","lines":["Matemática"],"color":"#6b3e1e","span":2}],)"
      R"([{"type":"cont","color":"#6b3e1e","last":true}],[{"type":"free","text":"Livre"}]]}],)"
      R"("notes":[]}],"label":"Turma 7.ª A"})");
}

// The first case is not a list at all; each other case is a sheet with one value out of range,
// such as sumColumn 3 in a table with no columns, or a span of 0. The messages are compared whole,
// so rewording one in the reader means changing it here.
TEST(SheetJsonTest, BadSheetsNameTheField) {
  const struct {
    const char* sheets;
    const char* error;
  } cases[] = {
      {R"({})", "Folhas inválidas: esperava-se uma lista de folhas."},
      {R"([{"kind":"grid","name":"a","title":"","subtitle":"","paper":"A5",)"
       R"("orientation":"landscape","notes":[],"sections":[]}])",
       "Folhas inválidas: o campo \"paper\" devia ser \"A4\" ou \"A3\"."},
      {R"([{"kind":"table","name":"a","title":"","subtitle":"","paper":"A4",)"
       R"("orientation":"landscape","notes":[],"columns":[],"rows":[],"sumColumn":3}])",
       "Folhas inválidas: o campo \"sumColumn\" devia ser o número de uma coluna ou null."},
      {R"([{"kind":"grid","name":"a","title":"","subtitle":"","paper":"A4","orientation":"x",)"
       R"("notes":[],"sections":[]}])",
       "Folhas inválidas: o campo \"orientation\" devia ser \"landscape\" ou \"portrait\"."},
      {R"([{"kind":"grid","name":"a","title":"","subtitle":"","paper":"A4",)"
       R"("orientation":"portrait","notes":[],"sections":[{"title":"","columns":[],)"
       R"("rows":[{"label":"1","time":""}],"cells":[[{"type":"lesson","lines":[],"span":0}]]}]}])",
       "Folhas inválidas: o campo \"span\" devia ser um número inteiro positivo."},
  };
  for (const auto& c : cases) {
    auto read = sheetsFromJson(json::parse(c.sheets));
    // Stops the test if the sheets are accepted, since there would be no error to read below.
    ASSERT_FALSE(read) << c.sheets;
    EXPECT_EQ(read.error(), c.error);
  }
}

TEST(ExportChoiceJsonTest, LeftOutKeysKeepTheirDefaults) {
  EXPECT_EQ(*printOptionsFromJson(json::object()), PrintOptions{});
  // The values are positional and follow the declaration order of PrintOptions, so reordering its
  // fields changes what this line means.
  const PrintOptions chosenOptions{false, TeacherLabel::kNone, false, Paper::kA3,
                                   Orientation::kPortrait};
  EXPECT_EQ(*printOptionsFromJson({{"color", false},
                                   {"teacherLabel", "none"},
                                   {"signatures", false},
                                   {"paper", "A3"},
                                   {"orientation", "portrait"}}),
            chosenOptions);
  // Writing and reading back must agree, which ties the key names and words of both directions
  // together.
  EXPECT_EQ(*printOptionsFromJson(printOptionsToJson(chosenOptions)), chosenOptions);
  // The message offers null for the orientation, but the one for teacherLabel below does not.
  EXPECT_EQ(printOptionsFromJson({{"orientation", "deitado"}}).error(),
            "Opção inválida: \"orientation\" devia ser \"landscape\", \"portrait\" ou null.");
  EXPECT_EQ(printOptionsFromJson({{"teacherLabel", "nome"}}).error(),
            "Opção inválida: \"teacherLabel\" devia ser \"name\", \"code\" ou \"none\".");

  EXPECT_EQ(*exportSelectionFromJson(json::object()), ExportSelection{});
  // The word "area" in subjectMode becomes the areaMode flag. The null grade leaves that part of
  // the filter unset, so the result equals a filter with the level alone.
  const auto chosen = exportSelectionFromJson(json::parse(R"({"kind":"disciplina",
      "subjectMode":"area","area":"Ciências","filter":{"level":"S1","grade":null},
      "classIds":["k1"],"day":2})"));
  ASSERT_TRUE(chosen) << chosen.error();
  EXPECT_EQ(chosen->kind, ExportKind::kDisciplina);
  EXPECT_TRUE(chosen->areaMode);
  EXPECT_EQ(chosen->area, "Ciências");
  EXPECT_EQ(chosen->filter, (ClassGroupFilter{.level = "S1"}));
  EXPECT_EQ(chosen->classIds, std::vector<Id>{"k1"});
  EXPECT_EQ(chosen->day, 2);
  // An unknown kind is refused and does not fall back to the default that a missing kind gets.
  EXPECT_EQ(exportSelectionFromJson({{"kind", "horarios"}}).error(),
            "Escolha inválida: \"kind\" devia ser um dos tipos de impressão.");
}

}  // namespace
}  // namespace calvara
