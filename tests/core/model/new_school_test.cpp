/*
 * Creates schools from plain arguments and checks the resulting document as a whole. The first
 * test looks at what the blank template fills in and what it leaves empty; the second writes
 * schools from both templates and reads them back, so a new school must also satisfy the file
 * reader.
 */
#include "core/model/new_school.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/model/document_format.h"
#include "core/model/period_times.h"
#include "core/model/shift_defaults.h"
#include "school_fixture.h"

namespace calvara {
namespace {

using testing::SequentialIds;

TEST(NewSchool, FillsIdentityDaysShiftsAndRules) {
  SequentialIds ids;
  SchoolDocument doc =
      newSchool("  Escola 1.º de Maio ", " Beira ", 2026, SchoolTemplate::kBlank, true, 8, ids);
  EXPECT_EQ(doc.school.name, "Escola 1.º de Maio");
  EXPECT_EQ(doc.school.locality, "Beira");
  EXPECT_EQ(doc.school.country, "blank");
  EXPECT_EQ(doc.school.year, 2026);
  EXPECT_TRUE(doc.school.genderSeparation);
  EXPECT_EQ(doc.school.genderSeparationFromGrade, 8);
  EXPECT_EQ(doc.school.signatures,
            (std::vector<std::string>{"O Director Pedagógico", "O Director da Escola"}));
  ASSERT_EQ(doc.days.size(), 6u);
  EXPECT_EQ(doc.days[5].name, "Sábado");
  // Saturday is present but switched off, so a school can turn it on without adding a day.
  EXPECT_FALSE(doc.days[5].active);
  EXPECT_TRUE(doc.days[4].active);
  ASSERT_EQ(doc.shifts.size(), 2u);
  EXPECT_EQ(doc.shifts[0].name, "Manhã");
  EXPECT_EQ(formatTime(periodTimes(doc.shifts[0]).back().end), "12:15");
  EXPECT_EQ(doc.shifts[1].start, "13:00");
  EXPECT_NE(doc.shifts[0].id, doc.shifts[1].id);
  EXPECT_EQ(doc.rules, Rules{});
  EXPECT_FALSE(doc.timetable.has_value());
  EXPECT_TRUE(doc.rooms.empty() && doc.subjects.empty() && doc.plan.columns.empty() &&
              doc.plan.rows.empty() && doc.classes.empty() && doc.lessons.empty());
}

TEST(NewSchool, IsAValidFileThatReadsBackUnchanged) {
  for (SchoolTemplate t : {SchoolTemplate::kMozambique, SchoolTemplate::kBlank}) {
    SequentialIds ids;
    SchoolDocument doc = newSchool("Escola", "", 2026, t, false, 7, ids);
    auto back = readDocument(writeDocument(doc));
    ASSERT_TRUE(back.ok()) << back.error();
    // The whole document is compared, so a field that the writer drops or the reader alters fails
    // here even when the file itself is accepted.
    EXPECT_EQ(*back, doc);
  }
}

}  // namespace
}  // namespace calvara
