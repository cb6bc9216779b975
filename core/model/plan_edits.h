// The edits of the study plan, the classes and the assignments that change which lessons the
// plan wants, each followed by syncLessons in the same change: plan cells, rows and columns, new
// classes; and the assignment commands (one teacher for a whole class, an
// extra subject for one class, bringing the lessons in step with the plan).
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "core/model/document.h"
#include "core/util/ids.h"
#include "core/util/result.h"

namespace calvara {

// The periods of `subjectId` in `columnId`: above 0 stored, 0 or null stored as null; 0 to 40.
Status setPlanCell(SchoolDocument& doc, std::string_view subjectId, std::string_view columnId,
                   const nlohmann::json& value, IdGenerator& ids);
// A row without periods for a subject that has none.
Status addPlanRow(SchoolDocument& doc, std::string_view subjectId);

// The section a column of `grade` gets from what was typed: trimmed upper-case from grade 10,
// empty below.
std::string planColumnSection(int grade, std::string_view typed);
// Whether the plan has a column for the grade and the section as planColumnSection gives it.
bool planColumnExists(const SchoolDocument& doc, int grade, std::string_view typed);
// A column "Definido pela escola"; refused when the pair exists or the grade is not 1 to 12.
Status addPlanColumn(SchoolDocument& doc, int grade, std::string_view section, IdGenerator& ids);

// The new-class dialog: `gender` "auto" makes the classes of makeClasses (a pair when gender
// separation applies), "M", "F" or "X" one class of that gender. A blank label is "A".
Status addClasses(SchoolDocument& doc, int grade, std::string_view label, std::string_view section,
                  std::string_view shiftId, std::string_view gender, IdGenerator& ids);

// "Monodocência": the teacher on every lesson of the class that has none, 0-period ones included.
Status assignClassTeacher(SchoolDocument& doc, std::string_view classId,
                          std::string_view teacherId);
// "Disciplina extra": a manual lesson of 1 period, no teacher; refused when the class has the
// subject already.
Status addExtraLesson(SchoolDocument& doc, std::string_view classId, std::string_view subjectId,
                      IdGenerator& ids);
// "Actualizar a partir do plano": syncLessons, answering "A acrescentada(s), R retirada(s).".
Result<std::string> updateFromPlan(SchoolDocument& doc, IdGenerator& ids);

}  // namespace calvara
