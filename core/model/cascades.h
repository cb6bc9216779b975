// Deleting records together with what depends on them. Each function changes the document it
// is given (the store's working copy inside one update) and fails, changing nothing, when the
// record does not exist or may not be deleted.
//
// Deleting a plan column or a plan row changes which lessons the plan wants, so both run
// syncLessons (sync_lessons.h) afterwards and store its lessons; they take the IdGenerator for
// the lessons it creates; fixed placements of the lessons it removes go with them. Placements of
// removed lessons stay in the timetable: it is then out of date, which the timetable checks report.
#pragma once

#include <string_view>

#include "core/model/document.h"
#include "core/util/ids.h"
#include "core/util/result.h"

namespace calvara {

// The subject, its plan row, its lessons and their fixed placements.
Status deleteSubject(SchoolDocument& doc, std::string_view subjectId);
// The room; subjects taught there go back to the class's own room.
Status deleteRoom(SchoolDocument& doc, std::string_view roomId);
// The class, its lessons and their fixed placements.
Status deleteClass(SchoolDocument& doc, std::string_view classId);
// The teacher; the teacher's lessons and directed classes lose their teacher.
Status deleteTeacher(SchoolDocument& doc, std::string_view teacherId);
// The lesson and its fixed placements.
Status deleteLesson(SchoolDocument& doc, std::string_view lessonId);
// The column and its key in every row, then syncLessons.
Status deletePlanColumn(SchoolDocument& doc, std::string_view columnId, IdGenerator& ids);
// The row of the subject, then syncLessons.
Status deletePlanRow(SchoolDocument& doc, std::string_view subjectId, IdGenerator& ids);
// Only a shift no class uses, and never the last one.
Status deleteShift(SchoolDocument& doc, std::string_view shiftId);

}  // namespace calvara
