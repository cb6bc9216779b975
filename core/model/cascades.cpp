/*
 * Deletes a record from the document, then repairs or removes whatever still refers to it by id.
 * An unknown id returns an error before any list has changed, since looking for the record is the
 * first step of each deletion. Dependent records are either dropped, as lessons are with their
 * class, or kept with the reference cleared, as classes are when their director goes. The plan
 * deletions finish changing the plan before they sync, because the sync works from the plan.
 */
#include "core/model/cascades.h"

#include <algorithm>
#include <set>
#include <string>

#include "core/model/record_nouns.h"
#include "core/model/sync_lessons.h"

namespace calvara {

namespace {

// Lists are only unshared when something in them changes, so the undo history keeps sharing
// the untouched ones.
template <class T, class Pred>
bool removeIf(CowVector<T>& list, Pred pred) {
  // The search comes before edit(), which copies a list that another version still holds, so a
  // call that matches nothing leaves the sharing intact. The predicate runs again during the erase
  // and must give the same answer twice.
  if (std::none_of(list.begin(), list.end(), pred)) return false;
  std::erase_if(list.edit(), pred);
  return true;
}

template <class T, class Pred, class Change>
void changeIf(CowVector<T>& list, Pred pred, Change change) {
  if (std::none_of(list.begin(), list.end(), pred)) return;
  for (auto& item : list.edit()) {
    if (pred(item)) change(item);
  }
}

template <class T>
bool removeById(CowVector<T>& list, std::string_view id) {
  return removeIf(list, [&](const T& item) { return item.id == id; });
}

// Removes the lessons matching `pred` and the fixed placements of those lessons.
template <class Pred>
void removeLessons(SchoolDocument& doc, Pred pred) {
  // The ids are gathered before anything is erased: `pred` needs the lesson itself to decide,
  // while fixed placements are matched by lesson id.
  std::set<std::string, std::less<>> gone;
  for (const auto& lesson : doc.lessons) {
    if (pred(lesson)) gone.insert(lesson.id);
  }
  if (gone.empty()) return;
  removeIf(doc.lessons, [&](const Lesson& l) { return gone.count(l.id) > 0; });
  removeIf(doc.fixed, [&](const FixedPlacement& f) { return gone.count(f.lessonId) > 0; });
}

template <class Record>
Error notFound() {
  return Error{agreeing<Record>("não encontrado") + "."};
}

}  // namespace

Status deleteSubject(SchoolDocument& doc, std::string_view subjectId) {
  if (!removeById(doc.subjects, subjectId)) return notFound<Subject>();
  // `subjectId` is read again once the subject is gone, so the caller's view must not point into
  // the deleted record.
  removeIf(doc.plan.rows, [&](const PlanRow& r) { return r.subjectId == subjectId; });
  removeLessons(doc, [&](const Lesson& l) { return l.subjectId == subjectId; });
  return okStatus();
}

Status deleteRoom(SchoolDocument& doc, std::string_view roomId) {
  if (!removeById(doc.rooms, roomId)) return notFound<Room>();
  changeIf(
      doc.subjects, [&](const Subject& s) { return s.roomId && *s.roomId == roomId; },
      [](Subject& s) { s.roomId.reset(); });
  return okStatus();
}

Status deleteClass(SchoolDocument& doc, std::string_view classId) {
  if (!removeById(doc.classes, classId)) return notFound<SchoolClass>();
  removeLessons(doc, [&](const Lesson& l) { return l.classId == classId; });
  return okStatus();
}

Status deleteTeacher(SchoolDocument& doc, std::string_view teacherId) {
  if (!removeById(doc.teachers, teacherId)) return notFound<Teacher>();
  // The lesson survives without a teacher, and any fixed placement it has is left alone.
  changeIf(
      doc.lessons, [&](const Lesson& l) { return l.teacherId && *l.teacherId == teacherId; },
      [](Lesson& l) { l.teacherId.reset(); });
  changeIf(
      doc.classes, [&](const SchoolClass& c) { return c.directorId && *c.directorId == teacherId; },
      [](SchoolClass& c) { c.directorId.reset(); });
  return okStatus();
}

Status deleteLesson(SchoolDocument& doc, std::string_view lessonId) {
  // removeLessons says nothing when no lesson matches, so an unknown id has to be caught here.
  if (std::none_of(doc.lessons.begin(), doc.lessons.end(),
                   [&](const Lesson& l) { return l.id == lessonId; })) {
    return notFound<Lesson>();
  }
  removeLessons(doc, [&](const Lesson& l) { return l.id == lessonId; });
  return okStatus();
}

Status deletePlanColumn(SchoolDocument& doc, std::string_view columnId, IdGenerator& ids) {
  if (!removeById(doc.plan.columns, columnId)) return notFound<PlanColumn>();
  // Only rows holding the column's key are touched; when no row has it, the row list stays shared.
  changeIf(
      doc.plan.rows, [&](const PlanRow& r) { return r.hours.find(columnId) != nullptr; },
      [&](PlanRow& r) { r.hours.erase(columnId); });
  storeSyncedLessons(doc, ids);
  return okStatus();
}

Status deletePlanRow(SchoolDocument& doc, std::string_view subjectId, IdGenerator& ids) {
  if (!removeIf(doc.plan.rows, [&](const PlanRow& r) { return r.subjectId == subjectId; })) {
    return notFound<PlanRow>();
  }
  storeSyncedLessons(doc, ids);
  return okStatus();
}

Status deleteShift(SchoolDocument& doc, std::string_view shiftId) {
  if (!findShift(doc, shiftId)) return notFound<Shift>();
  // A sole shift that still has classes is refused with this message, not with the one about the
  // only shift.
  if (std::any_of(doc.classes.begin(), doc.classes.end(),
                  [&](const SchoolClass& c) { return c.shiftId == shiftId; })) {
    return Error{"Não é possível apagar o turno: há turmas neste turno."};
  }
  if (doc.shifts.size() == 1) return Error{"Não é possível apagar o único turno."};
  removeById(doc.shifts, shiftId);
  return okStatus();
}

}  // namespace calvara
