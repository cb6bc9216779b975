// The cells every reader makes, so that a number, a boolean or a date reads the same from any
// file: numbers in their shortest decimal form, booleans "VERDADEIRO"/"FALSO", dates
// "YYYY-MM-DD", times "HH:MM" (":SS" when there are seconds), both "YYYY-MM-DD HH:MM".
#pragma once

#include <optional>
#include <string_view>

#include "core/table_import/grid.h"

namespace calvara {

Cell textCell(std::string text);  // empty when the text is
Cell boolCell(bool value);
// A number written in the file ("12", "1.5E-3"); nullopt when it is not one.
std::optional<Cell> numberCell(std::string_view text);

// What a number format shows: a date, a time of day or both.
struct DateShape {
  bool date = false;
  bool time = false;
};
// A spreadsheet's day number (days since 1899-12-30, or since 1904-01-01 in the 1904 system;
// Excel's nonexistent 1900-02-29 is day 60) shown as `shape`; nullopt outside years 1900–9999.
std::optional<Cell> serialDateCell(double serial, bool system1904, DateShape shape);
// An ISO 8601 date or date-time ("2024-03-01", "2024-03-01T08:30:00"); nullopt when not one.
std::optional<Cell> isoDateCell(std::string_view text);
// An ISO 8601 duration as ODS writes times of day ("PT08H30M00S"); nullopt when not one.
std::optional<Cell> isoTimeCell(std::string_view text);

}  // namespace calvara
