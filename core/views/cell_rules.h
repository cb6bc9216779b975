// The commit rules of the pages' editing cells, by the rules of their fields. The cells only
// show and edit; what a typed text means when the user leaves a cell (store it, show the stored
// value again, or do nothing) is decided here.
//
//   leaveNumberCell("2.6", 6, {.min = 1, .max = 10})   → shown "3", commit 3
//   leaveNumberCell("", 6, {.min = 1, .max = 10})      → shown "6", no commit
//   textCellMessage(FieldKind::kRequiredText, "  ")    → "Obrigatório"
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/model/field_rules.h"

namespace calvara {

struct NumberCellRange {
  double min = 0;
  double max = 999;
  bool allowEmpty = false;
  OutOfRange outOfRange = OutOfRange::kClamp;
};

// The range of a whole-number field.
NumberCellRange numberCellRange(const FieldRule& rule);

struct NumberCellOutcome {
  std::string shown;            // what the cell shows after leaving
  bool commit = false;          // whether `value` goes to the document
  std::optional<double> value;  // the value to store (none = empty)
  bool operator==(const NumberCellOutcome&) const = default;
};

// The text a number cell shows for a stored value: the number, or nothing for none.
std::string numberCellText(std::optional<double> stored);

// On leaving a number cell with `typed` in it. An empty cell stores none when empty is allowed
// (and it is not none already), otherwise the stored value comes back. Anything else is read as
// a number (decimal point or comma), rounded to the nearest whole number (halves up), clamped
// into the range or ignored as the range says, and stored when it differs; text that is not a
// number brings the stored value back.
NumberCellOutcome leaveNumberCell(std::string_view typed, std::optional<double> stored,
                                  const NumberCellRange& range);

// The message a text cell shows under its input while the typed text would be refused, empty
// when it would not: "Obrigatório" for blank text in a field that needs one (required texts and
// codes), "hh:mm" for a text that is not a time in a time field.
std::string textCellMessage(FieldKind kind, std::string_view text);
// Whether textCellMessage can give a message for the kind at all.
bool textCellChecks(FieldKind kind);

}  // namespace calvara
