// The JSON of batches, options and choices.
#include "core/export/sheet_json.h"

#include <gtest/gtest.h>

#include "core/export/builders.h"
#include "export_fixture.h"

namespace calvara {
namespace {

using nlohmann::json;

TEST(SheetJsonTest, FieldsInTheirOrderWithFalseFlagsLeftOut) {
  ExportSheet sheet{.name = "7.ª A", .title = "T", .subtitle = ""};
  sheet.grids.push_back(
      {"",
       {"Segunda-feira"},
       {{"1.º", "07:00–07:45", "Intervalo 07:45–08:05"}, {"2.º", "08:05–08:50"}},
       {{LessonCell{{"Matemática"}, "#6b3e1e", 2}}, {ContCell{"#6b3e1e", true}}}});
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

TEST(ExportChoiceJsonTest, LeftOutKeysKeepTheirDefaults) {
  EXPECT_EQ(*printOptionsFromJson(json::object()), PrintOptions{});
  const PrintOptions chosenOptions{false, TeacherLabel::kNone, false, Paper::kA3,
                                   Orientation::kPortrait};
  EXPECT_EQ(*printOptionsFromJson({{"color", false},
                                   {"teacherLabel", "none"},
                                   {"signatures", false},
                                   {"paper", "A3"},
                                   {"orientation", "portrait"}}),
            chosenOptions);
  EXPECT_EQ(*printOptionsFromJson(printOptionsToJson(chosenOptions)), chosenOptions);
  EXPECT_EQ(printOptionsFromJson({{"orientation", "deitado"}}).error(),
            "As opções de impressão têm dados inválidos (orientation: esperava-se \"landscape\", "
            "\"portrait\" ou null).");
  EXPECT_EQ(printOptionsFromJson({{"teacherLabel", "nome"}}).error(),
            "As opções de impressão têm dados inválidos (teacherLabel: esperava-se \"name\", "
            "\"code\" ou \"none\").");

  EXPECT_EQ(*exportSelectionFromJson(json::object()), ExportSelection{});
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
  EXPECT_EQ(
      exportSelectionFromJson({{"kind", "horarios"}}).error(),
      "A escolha de impressão tem dados inválidos (kind: esperava-se um dos tipos de impressão).");
}

}  // namespace
}  // namespace calvara
