// "Só as folhas que mudaram": the class, teacher and room sheets that differ from those of the
// timetable adjusted from (or of another school), each with its note.
#include <gtest/gtest.h>

#include "core/export/builders.h"
#include "export_fixture.h"

namespace calvara {
namespace {

const std::vector<std::string> kBefore = {"m1 0 0 2", "b1 1 1 2", "e1 4 3 1", "m2 0 2 1"};
// 7.ª B's Mathematics (Ana Macuácua) moves from Monday's third period to Tuesday's fourth.
const std::vector<std::string> kNow = {"m1 0 0 2", "b1 1 1 2", "e1 4 3 1", "m2 1 3 1"};

SchoolDocument adjusted() {
  SchoolDocument doc = testing::exportSchool(kNow);
  doc.timetable->generatedAt = "2027-01-03T12:00:00.000Z";
  doc.timetable->reference =
      TimetableReference{.generatedAt = "2026-09-01T12:00:00.000Z",
                         .placements = testing::exportSchool(kBefore).timetable->placements};
  return doc;
}

std::vector<std::string> names(const SheetBatch& batch) {
  std::vector<std::string> out;
  for (const ExportSheet& s : batch.sheets) out.push_back(s.name);
  return out;
}

TEST(ChangedSheetsTest, OnlyTheSheetsThatDifferFromTheReferenceEachWithItsNote) {
  const SchoolDocument doc = adjusted();
  const struct {
    ExportKind kind;
    std::vector<std::string> changed;
  } cases[] = {
      {ExportKind::kTurmas, {"7.ª B"}},
      {ExportKind::kProfessores, {"AM Ana Macuácua"}},
      {ExportKind::kSalas, {"Sala 2"}},  // 7.ª B's room
  };
  for (const auto& c : cases) {
    ExportSelection selection{.kind = c.kind};
    const SheetBatch all = buildDocumentBatch(doc, selection, {});
    selection.changedOnly = true;
    const SheetBatch changed = buildDocumentBatch(doc, selection, {});
    EXPECT_EQ(names(changed), c.changed);
    EXPECT_GT(all.sheets.size(), changed.sheets.size());
    for (const ExportSheet& s : changed.sheets) {
      EXPECT_EQ(s.notes.back(), "Horário alterado em 03/01/2027");
    }
    for (const ExportSheet& s : all.sheets) {
      EXPECT_TRUE(s.notes.empty() || s.notes.back().find("alterado") == std::string::npos);
    }
  }
  // A kind that shows the whole school is printed whole; so is a timetable with no reference.
  EXPECT_EQ(buildDocumentBatch(doc, {.kind = ExportKind::kGeral, .changedOnly = true}, {}),
            buildDocumentBatch(doc, {.kind = ExportKind::kGeral}, {}));
  const SchoolDocument fresh = testing::exportSchool(kNow);
  EXPECT_EQ(buildDocumentBatch(fresh, {.kind = ExportKind::kTurmas, .changedOnly = true}, {}),
            buildDocumentBatch(fresh, {.kind = ExportKind::kTurmas}, {}));
}

TEST(ChangedSheetsTest, SinceAnotherSchoolComparesItsOwnSheets) {
  SchoolDocument now = testing::exportSchool(kNow);
  now.timetable->generatedAt = "2027-01-03T12:00:00.000Z";
  SchoolDocument before = testing::exportSchool(kBefore);
  // A teacher named otherwise there: the sheets that name him differ too.
  before.teachers.edit()[1].name = "Bento Cossa Júnior";
  const ExportSelection classes{.kind = ExportKind::kTurmas};
  EXPECT_EQ(names(buildDocumentBatch(now, classes, {}, &before)),
            (std::vector<std::string>{"7.ª A", "7.ª B"}));
  EXPECT_TRUE(buildDocumentBatch(now, classes, {}, &now).sheets.empty());
}

}  // namespace
}  // namespace calvara
