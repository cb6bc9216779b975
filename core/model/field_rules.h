// The rules of every field the user edits (field_rule.h), by form: a record's are those of its
// description (document.h), the dialogs' and the wizard's are tables here. The record edits
// refuse by these rules, the editing cells commit by them, and the pages read them through the
// fieldRules query.
//
//   fieldRule("shift", "duration")   → "Duração (min)", whole number 10 to 120
//   fieldRule("subject", "maxPerDay") → "Máx./dia", 1 to 10 or empty (placeholder "padrão")
#pragma once

#include <nlohmann/json.hpp>
#include <span>
#include <string_view>
#include <vector>

#include "core/model/field_rule.h"
#include "core/util/result.h"

namespace calvara {

// The forms: the records "school", "days", "shift", "rules", "subject", "room", "class",
// "teacher", "lesson" and "planColumn" (the dialog "Nova coluna do plano"), the plan's cells
// ("plan"), the dialog "newClass" and the new-school "wizard", each in its order (a record's:
// the file's). Empty for an unknown form.
std::span<const FieldRule> fieldRules(std::string_view form);
// The names of the forms, in that order.
std::vector<std::string_view> fieldForms();
// nullptr when the form has no such field.
const FieldRule* fieldRule(std::string_view form, std::string_view key);

// «O campo «LABEL» NEED.», the form of every refused field value.
Error fieldError(const FieldRule& rule, std::string_view need);
// A whole number outside the rule's range: «… aceita números inteiros de MIN a MAX[, ou vazio].»
Error rangeError(const FieldRule& rule);

// The whole number a dialog's entry gives: the typed number rounded and clamped into the range;
// the range's start when the entry is empty or not a number.
int dialogWhole(const nlohmann::json& typed, const FieldRule& rule);

// Sections ("A", "B", "C", …) divide the second cycle of secondary school, grades 10 to 12.
constexpr bool gradeHasSections(int grade) { return grade >= 10; }

}  // namespace calvara
