// The files of the printing page: the name proposed for a saved PDF or workbook, the path the
// save dialog proposes, the folder remembered for the next
// save, and the print options as the web view's storage keeps them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/export/sheet.h"

namespace calvara {

// "Horário - {label} - {school name} {year}" with the characters \ / : * ? " < > | made "-",
// white space runs made one space, trimmed, cut to 150 characters; then "." and `extension`.
std::string proposedExportName(std::string_view label, std::string_view schoolName, int year,
                               std::string_view extension);

// The remembered folder, a separator and the name; the separator is "\" when the folder holds
// one, else "/". The name alone when no folder is remembered.
std::string exportSavePath(std::optional<std::string_view> folder, std::string_view name);

// The folder to remember after saving to `path`: the text before its last "\" or "/"; none when
// there is no separator or the last one is the first character.
std::optional<std::string> exportFolderOf(std::string_view path);

// The stored options (none: nothing stored, which counts as an empty object), field by field:
// a `color` that is not a boolean is true; `teacherLabel` is "code" or "none", else "name";
// `signatures` is false only when it is false; `paper` is "A4" or "A3", else automatic. Text
// that is not JSON gives every default.
PrintOptions storedPrintOptions(std::optional<std::string_view> stored);

}  // namespace calvara
