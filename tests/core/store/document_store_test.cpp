/*
 * Exercises the undo history of DocumentStore: opening a school, editing it through update,
 * stepping with undo and redo, saving and closing. Each test builds its own store and opens the
 * tiny school, since an update before open has no effect. The tests keep four things apart: the
 * dirty flag, the revision that rises with an update, the number that belongs to a version, and
 * the lists of past and future versions.
 */
#include "core/store/document_store.h"

#include <gtest/gtest.h>

#include "school_fixture.h"

namespace calvara {
namespace {

using testing::tinySchool;

void setYear(DocumentStore& store, int year) {
  store.update([year](SchoolDocument& d) { d.school.year = year; });
}

TEST(DocumentStore, NewSchoolIsDirtyAndOpenedFileIsCleanUntilEdited) {
  DocumentStore store;
  // Without a path the school has no file yet, so it counts as unsaved from the start.
  store.open(tinySchool(), std::nullopt);
  EXPECT_TRUE(store.dirty());
  store.open(tinySchool(), "/escolas/a.horario");
  EXPECT_FALSE(store.dirty());
  setYear(store, 2030);
  EXPECT_TRUE(store.dirty());
  store.markSaved("/escolas/b.horario");
  EXPECT_FALSE(store.dirty());
  EXPECT_EQ(store.path(), "/escolas/b.horario");
  store.undo();
  EXPECT_TRUE(store.dirty());  // even back at a saved version
  store.close();
  EXPECT_EQ(store.doc(), nullptr);
  EXPECT_FALSE(store.dirty() || store.path() || store.canUndo());
}

TEST(DocumentStore, KeepsOnlyTheLastHundredVersions) {
  DocumentStore store;
  store.open(tinySchool(), "/a.horario");
  // Opening and 101 edits make 102 versions. The current one is 3101 and the past keeps 3001 to
  // 3100, so a hundred undos end at 3001.
  for (int i = 1; i <= 101; ++i) setYear(store, 3000 + i);
  EXPECT_EQ(store.past().size(), 100u);
  int undone = 0;
  while (store.undo()) ++undone;
  EXPECT_EQ(undone, 100);
  EXPECT_EQ(store.doc()->school.year, 3001);  // the opened version (2025) is gone
  EXPECT_EQ(store.future().size(), 100u);
}

TEST(DocumentStore, EditAfterUndoDiscardsRedo) {
  DocumentStore store;
  store.open(tinySchool(), "/a.horario");
  setYear(store, 2030);
  setYear(store, 2031);
  ASSERT_TRUE(store.undo());
  ASSERT_TRUE(store.canRedo());
  // Made while 2031 waits for redo. The edit drops that branch, so undo returns to 2030 and redo
  // leads to 2040.
  setYear(store, 2040);
  EXPECT_FALSE(store.canRedo());
  EXPECT_FALSE(store.redo());
  ASSERT_TRUE(store.undo());
  EXPECT_EQ(store.doc()->school.year, 2030);
  ASSERT_TRUE(store.redo());
  EXPECT_EQ(store.doc()->school.year, 2040);
}

TEST(DocumentStore, KeptVersionsNeverChange) {
  DocumentStore store;
  store.open(tinySchool(), "/a.horario");
  DocumentStore::Version opened = store.current();
  const SchoolDocument snapshot = *opened;
  store.update([](SchoolDocument& d) {
    d.lessons.edit()[0].teacherId.reset();
    d.classes.edit().clear();
  });
  ASSERT_TRUE(store.undo());
  ASSERT_TRUE(store.redo());
  // Clears the lessons of a third version only. The second, now past()[1], must keep its two
  // lessons although an undo and a redo passed through it.
  store.update([](SchoolDocument& d) { d.lessons.edit().clear(); });
  EXPECT_EQ(*opened, snapshot);
  EXPECT_EQ(*store.past()[0], snapshot);
  EXPECT_EQ(store.past()[1]->lessons.size(), 2u);
}

TEST(DocumentStore, EveryUpdateCountsAndWithoutDocumentNothingHappens) {
  DocumentStore store;
  store.update([](SchoolDocument& d) { d.school.year = 1; });
  EXPECT_EQ(store.doc(), nullptr);
  EXPECT_EQ(store.revision(), 0u);
  store.open(tinySchool(), "/a.horario");
  auto before = store.revision();
  // An update that changes nothing still adds an undo step and raises the revision.
  store.update([](SchoolDocument&) {});
  EXPECT_TRUE(store.canUndo());
  EXPECT_GT(store.revision(), before);
}

TEST(DocumentStore, VersionNumbersAreNewPerEditAndKeptThroughUndo) {
  DocumentStore store;
  EXPECT_EQ(store.versionNumber(), 0u);
  store.open(tinySchool(), "/a.horario");
  auto opened = store.versionNumber();
  setYear(store, 2030);
  auto edited = store.versionNumber();
  EXPECT_NE(edited, opened);
  store.undo();
  EXPECT_EQ(store.versionNumber(), opened);
  store.redo();
  EXPECT_EQ(store.versionNumber(), edited);
  store.markSaved("/b.horario");
  EXPECT_EQ(store.versionNumber(), edited);
  setYear(store, 2031);
  EXPECT_NE(store.versionNumber(), opened);
  EXPECT_NE(store.versionNumber(), edited);
}

}  // namespace
}  // namespace calvara
