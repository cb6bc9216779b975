// The JSON forms of the new-school wizard's answers and of what it shows, as the user interface
// sends and reads them through the query table.
//
//   answers: {"name", "locality", "year", "template": "MZ"|"blank", "genderSeparation",
//             "genderSeparationFromGrade", "days": [6 booleans],
//             "shifts": [{"name", "start", "periods"} × 2],
//             "grades": [{"shiftRow", "counts": [A, B, C]} × 12]}
//   view:    {"nameError": text|null, "dayNames": [6], "gradeLabels": [12], "countLabels":
//             [12 × [""] or ["A", "B", "C"]], "classesNote", "startInvalid": [2], "shiftPreviews":
//             [2], "daysAndShiftsReady", "gradeLoads": [{"grade", "need", "capacity", "over",
//             "text"}], "createLabel"}
#pragma once

#include <nlohmann/json.hpp>

#include "core/model/new_school_wizard.h"
#include "core/util/result.h"

namespace calvara {

nlohmann::json wizardAnswersToJson(const WizardAnswers& answers);

// Missing keys keep the wizard's defaults (the year: 0); a key of the wrong type is an error.
Result<WizardAnswers> wizardAnswersFromJson(const nlohmann::json& j);

nlohmann::json wizardViewToJson(const WizardView& view);

}  // namespace calvara
