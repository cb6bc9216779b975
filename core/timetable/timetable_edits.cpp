/*
 * Applies hand edits to the timetable stored in the document. Each entry point refuses when there
 * is no timetable, lets an editing function compute a new list from the stored placements, and
 * hands the outcome to one shared step that writes it back.
 */
#include "core/timetable/timetable_edits.h"

#include "core/timetable/editing.h"

namespace calvara {

namespace {

constexpr std::string_view kNoTimetable = "Ainda não há horário.";

// Requires `doc.timetable` to be set, which the callers test first. A refusal returns before
// either write.
Status store(SchoolDocument& doc, const EditResult& result) {
  if (!result.ok) return Error{result.reason};
  doc.timetable->placements = result.placements;
  doc.timetable->edited = true;
  return okStatus();
}

}  // namespace

Status moveInTimetable(SchoolDocument& doc, std::string_view key, int day, int period) {
  if (!doc.timetable) return Error{std::string(kNoTimetable)};
  return store(doc, movePlacement(doc, doc.timetable->placements.get(), key, day, period));
}

Status placeInTimetable(SchoolDocument& doc, std::string_view lessonId, int length, int day,
                        int period) {
  if (!doc.timetable) return Error{std::string(kNoTimetable)};
  return store(doc,
               placeBlock(doc, doc.timetable->placements.get(), lessonId, length, day, period));
}

Status removeFromTimetable(SchoolDocument& doc, std::string_view key) {
  if (!doc.timetable) return Error{std::string(kNoTimetable)};
  return store(doc, removePlacement(doc.timetable->placements.get(), key));
}

Status toggleLockInTimetable(SchoolDocument& doc, std::string_view key) {
  if (!doc.timetable) return Error{std::string(kNoTimetable)};
  // The new list is wrapped as an accepted result with an empty reason, so changing a lock also
  // marks the timetable as edited.
  return store(doc, {true, toggleLock(doc.timetable->placements.get(), key), {}});
}

}  // namespace calvara
