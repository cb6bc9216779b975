// JSON forms of the values the user interface exchanges with the core outside the document:
// the new-school wizard's answers and view, the data verification's findings and the
// navigation badges. The keys are the C++ members' names.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "core/model/check_data.h"
#include "core/model/new_school_wizard.h"
#include "core/util/result.h"

namespace calvara {

// {name, locality, year, template: "MZ"|"blank", genderSeparation, genderSeparationFromGrade,
//  days: [6 booleans], shifts: [2 × {name, start, periods}], grades: [12 × {shiftRow, counts:
//  [3 integers]}]}
nlohmann::json wizardAnswersToJson(const WizardAnswers& answers);
// Every key is required with its type and list length; the error names the first one that is not.
Result<WizardAnswers> wizardAnswersFromJson(const nlohmann::json& value);

// {nameError: text or null, dayNames, gradeLabels, countLabels, classesNote, startInvalid,
// shiftPreviews,
//  daysAndShiftsReady, gradeLoads: [12 × {need, capacity, over, text}], createLabel}
nlohmann::json wizardViewToJson(const WizardView& view);

// [{level, page, message}, …] in the findings' order.
nlohmann::json dataIssuesToJson(const std::vector<DataIssue>& issues);

// {pageKey: count, …} for every navigation page.
nlohmann::json navigationBadgesToJson(const std::vector<std::pair<std::string, int>>& badges);

}  // namespace calvara
