// What the pages "Plano de estudos" and "Turmas" show, as JSON ready to display: the plan table
// (columns in grade and section order with their labels and tooltips, the rows, the totals, the
// subjects that can still be added), the classes table with its "Tempos / capacidade" badges, the
// sections offered, the new-class dialog's captions and the questions asked before deleting.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "core/model/document.h"
#include "core/util/result.h"

namespace calvara {

// "10.ª B", "7.ª".
std::string planColumnLabel(const PlanColumn& column);

// {columns: [{id, label, tooltip: [line, line], deleteQuestion}], rows: [{subjectId, code, name,
//  hours: [n | null per column]}], totals: [n per column], addable: [{value, label}]}.
nlohmann::json planTableView(const SchoolDocument& doc);

// The distinct non-empty sections of the columns of grades 10 to 12, in text order.
std::vector<std::string> planSections(const SchoolDocument& doc);

// {description, sections, shifts: [{value, label}], directors: [{value, label}], rows: [{id, name,
//  grade, gradeLabel, section, sectionChoices: [{value, label}] or null for a grade without
//  sections, gender, shiftId, room, directorId, badge: {text, color, tooltip}}]} with the classes
// by grade, then name in Portuguese order.
nlohmann::json classesTableView(const SchoolDocument& doc);

// The dialog "Nova turma" for the typed grade (a number, or anything else for none):
// {grade, labelCaption, autoGender, showSection}, `grade` being what the entry gives.
nlohmann::json newClassDialogView(const SchoolDocument& doc, const nlohmann::json& typedGrade);

// The dialog "Nova coluna do plano" for the typed grade and section: {grade, sectionEnabled,
// exists}; while the column exists "Acrescentar" is disabled.
nlohmann::json planColumnDialogView(const SchoolDocument& doc, const nlohmann::json& typedGrade,
                                    std::string_view section);

// "Apagar a turma NAME?", with a second line counting its lessons when it has any.
Result<std::string> classDeleteQuestion(const SchoolDocument& doc, std::string_view classId);

}  // namespace calvara
