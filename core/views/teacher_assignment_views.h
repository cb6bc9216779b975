// What the pages "Professores" and "Atribuições (distribuição de serviço)" show, as JSON ready to
// display: the teachers with their "Carga" badge and marks button, the availability grids of one
// teacher, the assignments table with its filters and warnings, and the question asked before a
// teacher is deleted.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "core/model/document.h"
#include "core/util/result.h"

namespace calvara {

// {weekPlaceholder, dayPlaceholder, rows: [{id, code, name, gender, subjects, phone, maxPerWeek,
//  maxPerDay, load: {text, color}, marksLabel}]} in list order.
nlohmann::json teachersTableView(const SchoolDocument& doc);

// "Apagar o professor NAME?", with a second line counting the teacher's lessons when there are any.
Result<std::string> teacherDeleteQuestion(const SchoolDocument& doc, std::string_view teacherId);

// The availability dialog of a teacher: {title, grids: [{shiftId, name, days: [{heading, label,
//  marks}], rows: [{heading, cells: [{mark, marked, tooltip, label}]}]}]}, one grid per shift with
//  the active days as columns; a day's `marks` are every period of that shift on that day.
Result<nlohmann::json> availabilityView(const SchoolDocument& doc, std::string_view teacherId);

struct AssignmentFilter {
  std::optional<std::string> classId;
  std::optional<std::string> teacherId;
  bool withoutTeacher = false;
};

// The teacher choices of the assignments page (filter, "Monodocência", each row's choice):
// [{value, label}] in list order, labelled "CODE — Name (L t)" with L the teacher's weekly load.
nlohmann::json teacherChoices(const SchoolDocument& doc);

// As JSON text: {withoutTeacher: N, emptyText, classes: [{value, label}], extraSubjects: [{value,
//  label}], rows: [{id, className, code, name, color, plan, hoursOverride, hours, teacherId,
//  teacherLabel, warning, canDelete, missingTeacher}]}. Rows by grade, class name (Portuguese
//  order) and subject code; N counts lessons without a teacher and with periods, whatever the
//  filters; teacherLabel is the teacher's choice label; emptyText is what the page shows instead
//  of the rows when there are none (no lesson at all, or none the filters let through).
std::string assignmentsView(const SchoolDocument& doc, const AssignmentFilter& filter);

}  // namespace calvara
