/*
 * Compares the lessons with the (class, subject) pairs to which the plan gives hours. syncLessons
 * works the new list out and leaves the document alone; storeSyncedLessons then writes it back and
 * drops the fixed placements that lost their lesson.
 */
#include "core/model/sync_lessons.h"

#include <algorithm>
#include <set>
#include <string_view>
#include <utility>

#include "core/model/derived.h"

namespace calvara {

SyncResult syncLessons(const SchoolDocument& doc, IdGenerator& ids) {
  using Key = std::pair<std::string_view, std::string_view>;  // (class id, subject id)

  // The vector keeps class and row order for the new lessons; the set answers lookups and stops
  // duplicates.
  std::vector<Key> wanted;
  std::set<Key> wantedSet;
  for (const auto& cls : doc.classes) {
    for (const auto& row : doc.plan.rows) {
      Key key{cls.id, row.subjectId};
      // Two rows of one subject must not give a class the same subject twice.
      if (planHours(doc, cls, row.subjectId) > 0 && wantedSet.insert(key).second) {
        wanted.push_back(key);
      }
    }
  }

  std::set<std::string_view> classIds;
  for (const auto& cls : doc.classes) classIds.insert(cls.id);

  SyncResult result;
  std::set<Key> existing;
  for (const auto& lesson : doc.lessons) {
    Key key{lesson.classId, lesson.subjectId};
    // Recorded even when the lesson is removed below. That hides no wanted pair: a wanted pair has
    // a living class, so its lesson is kept.
    existing.insert(key);
    bool worked = lesson.manual || lesson.teacherId || lesson.hoursOverride;
    if (classIds.count(lesson.classId) && (wantedSet.count(key) || worked)) {
      result.lessons.push_back(lesson);
    } else {
      ++result.removed;
    }
  }
  for (const auto& key : wanted) {
    if (existing.count(key)) continue;
    result.lessons.push_back({ids.newId(), std::string(key.first), std::string(key.second),
                              std::nullopt, std::nullopt, false});
    ++result.added;
  }
  return result;
}

SyncResult storeSyncedLessons(SchoolDocument& doc, IdGenerator& ids) {
  SyncResult sync = syncLessons(doc, ids);
  if (sync.added == 0 && sync.removed == 0) return sync;
  // Holds views of the ids inside sync.lessons, so the placements are filtered before that list is
  // moved away.
  std::set<std::string_view> kept;
  for (const auto& lesson : sync.lessons) kept.insert(lesson.id);
  const auto gone = [&](const FixedPlacement& f) { return kept.count(f.lessonId) == 0; };
  // Unshared only when something goes, so the undo history keeps sharing the list.
  if (std::any_of(doc.fixed.begin(), doc.fixed.end(), gone)) std::erase_if(doc.fixed.edit(), gone);
  doc.lessons = std::move(sync.lessons);
  sync.lessons.clear();
  return sync;
}

}  // namespace calvara
