/*
 * Breaks a small school in several ways and checks that verificationView sorts the findings into
 * errors and warnings, with their wording and page labels.
 */
#include "core/timetable/verification.h"

#include <gtest/gtest.h>

#include "school_fixture.h"

namespace calvara {
namespace {

TEST(VerificationView, SeparatesErrorsFromWarningsWithTheirPageButtons) {
  SchoolDocument doc = testing::tinySchool();
  // A single blank counts as no name, so this gives the one error expected.
  doc.school.name = " ";
  doc.classes.edit()[0].grade = 11;  // second cycle without a section and without a plan
  const VerificationView view = verificationView(doc);
  ASSERT_EQ(view.errors.size(), 1u);
  EXPECT_EQ(view.errors[0].page, "escola");
  EXPECT_EQ(view.errors[0].pageLabel, "Escola");
  EXPECT_EQ(view.errors[0].message, "Falta o nome da escola.");
  ASSERT_EQ(view.warnings.size(), 2u);
  EXPECT_EQ(view.warnings[0].pageLabel, "Turmas");
  EXPECT_EQ(view.warnings[0].message, "A turma 7.ª A (2.º ciclo) não tem secção.");
  EXPECT_EQ(view.warnings[1].message, "Não há plano de estudos para a turma 7.ª A.");
}

}  // namespace
}  // namespace calvara
