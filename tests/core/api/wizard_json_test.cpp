/*
 * Turns the default wizard answers for 2026 into a view and then into JSON, and compares the
 * finished texts the wizard shows.
 */
#include "core/api/wizard_json.h"

#include <gtest/gtest.h>

namespace calvara {
namespace {

using json = nlohmann::json;

TEST(WizardViewJson, CarriesTheDayNamesGradeLabelsAndClassesNote) {
  WizardAnswers a = defaultWizardAnswers(2026);
  json view = wizardViewToJson(wizardView(a));
  EXPECT_EQ(view["dayNames"][5], "Sábado");
  EXPECT_EQ(view["gradeLabels"][0], "1.ª classe");
  EXPECT_EQ(view["gradeLabels"][11], "12.ª classe");
  // Index 0 is the 1.ª classe, so the 9.ª has one unlabelled count and the 10.ª one for A, B and
  // C.
  EXPECT_EQ(view["countLabels"][8], json::parse(R"([""])"));
  EXPECT_EQ(view["countLabels"][9], json::parse(R"(["A", "B", "C"])"));
  EXPECT_EQ(view["classesNote"],
            "Indique quantas turmas tem cada classe (pode acrescentar ou alterar depois).");

  a.genderSeparation = true;
  a.genderSeparationFromGrade = 8;
  EXPECT_EQ(wizardViewToJson(wizardView(a))["classesNote"],
            "Indique quantas turmas tem cada classe (pode acrescentar ou alterar depois). A partir "
            "da 8.ª classe, cada turma é criada em par: Masculino e Feminino.");
}

}  // namespace
}  // namespace calvara
