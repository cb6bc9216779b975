// The rules of every field the user edits: its label (as pages head it and messages name it), its
// kind, its range and how an emptied entry counts, with the description, placeholder and choices
// a page shows beside it. One table per form (field_rules.cpp); the record edits refuse by these
// rules, the editing cells commit by them, and the pages read them through the fieldRules query.
//
//   fieldRule("shift", "duration")   → "Duração (min)", whole number 10 to 120
//   fieldRule("subject", "maxPerDay") → "Máx./dia", 1 to 10 or empty (placeholder "padrão")
#pragma once

#include <nlohmann/json.hpp>
#include <span>
#include <string_view>

#include "core/util/result.h"

namespace calvara {

enum class FieldKind {
  kText,          // stored as typed
  kTrimmedText,   // stored without surrounding blanks
  kRequiredText,  // stored as typed; blank refused ("Obrigatório")
  kCode,          // trimmed and upper case; blank refused
  kSection,       // trimmed and upper case; only where the grade has sections
  kTime,          // hh:mm
  kColour,        // #rrggbb, stored in lower case
  kFlag,          // true or false
  kWhole,         // a whole number in min..max (or null when allowEmpty)
  kChoice,        // one of `choices`
  kReference,     // the id of a record of the document (or null when allowEmpty)
  kImage,         // a data URL read from an image file (or null)
};

// What a whole-number entry outside its field's range does.
enum class OutOfRange {
  kClamp,      // clamped into the range
  kKeep,       // ignored: the stored value stays
  kKeepBelow,  // ignored below the range, clamped above it
};

struct FieldChoice {
  std::string_view value;
  std::string_view label;
};

struct FieldRule {
  std::string_view key;
  std::string_view label;
  FieldKind kind = FieldKind::kText;
  // Whole numbers: the range. Codes: at most `max` characters when `max` is not 0.
  int min = 0;
  int max = 0;
  // Whole numbers and references: an emptied entry stores null ("not set").
  bool allowEmpty = false;
  OutOfRange outOfRange = OutOfRange::kClamp;
  std::string_view description = {};
  std::string_view placeholder = {};
  std::span<const FieldChoice> choices = {};
};

// The forms: the records "school", "shift", "rules", "subject", "room", "class", "teacher",
// "lesson", the plan's cells ("plan"), the dialogs "planColumn" and "newClass", and the new-school
// "wizard". Empty for an unknown form.
std::span<const FieldRule> fieldRules(std::string_view form);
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
