// Which row of a sheet holds the headings, and which field of a record each column holds,
// guessed from Portuguese and English headings ("Nome", "Código", "Telefone", "Sexo",
// "Turma", "Teacher"…). Pure and shallow: it looks at headings only; whether a row's values fit
// their fields is the business of the row checks.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/table_import/grid.h"

namespace calvara {

// The lists a sheet can bring in, named by the page that imports them.
enum class ImportKind { kTeachers, kClasses, kSubjects, kLessons };

// "professores", "turmas", "disciplinas", "atribuicoes".
std::optional<ImportKind> importKindFromKey(std::string_view pageKey);

// A field of the records of one kind, by its key in the school file, and the headings (folded as
// foldHeading folds them) under which sheets are known to hold it. A column that references
// another record ("classId", "teacherId") holds that record's name or code.
struct ImportField {
  std::string_view key;
  std::span<const std::string_view> headings;
};
std::span<const ImportField> importFields(ImportKind kind);

struct ColumnGuess {
  size_t headerRow = 0;             // index in the sheet's rows; the data follow it
  std::vector<std::string> fields;  // per column of the header row: a field's key, or ""
  bool operator==(const ColumnGuess&) const = default;
};

// The header row is the one, among the first rows, whose headings name the most fields (the
// earliest of equals); with no heading known, the first row that is not empty. Each field goes to
// at most one column, the one whose heading names it best (the leftmost of equals).
ColumnGuess guessColumns(const Sheet& sheet, ImportKind kind);

// A heading as compared: lower case, Latin accents dropped, every run of other signs a blank,
// trimmed: "Máx./semana" → "max semana", "N.º de telefone" → "n o de telefone".
std::string foldHeading(std::string_view heading);

}  // namespace calvara
