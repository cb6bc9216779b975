// The rows of a sheet as records of the school: each row that is not empty becomes a teacher, a
// class, a subject or an assignment, or is left out whole with its problem (a repeated code, in
// the sheet or in the school; an unknown class, subject, teacher, shift or room named by its name
// or code; a value its field's rule refuses; an empty name). Each value is stored by the rule of
// its field in the record's description, as the pages store it. The window's preview, its
// "Importar N linhas" and `calvara-cli import` all come from importRows.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/model/document.h"
#include "core/table_import/column_guess.h"
#include "core/table_import/grid.h"
#include "core/util/ids.h"

namespace calvara {

struct ImportedRow {
  size_t line = 0;  // the row's number in the sheet, from 1
  // Per field of importFields(kind): what the row became (a reference by the name it names), or,
  // for a row left out, the cell as it was.
  std::vector<std::string> values;
  std::string problem;  // empty for a row that is imported
};

struct ImportResult {
  std::vector<ImportedRow> rows;  // the rows after the header row that are not empty
  size_t imported = 0;
  // The document with every imported row in it: teachers, classes and subjects added after the
  // existing ones; assignments set on the class's lesson of that subject, or added beside them.
  SchoolDocument doc;
};

// `columns.fields` names the field of each column ("" for none), as guessColumns gives it.
ImportResult importRows(const SchoolDocument& doc, const Sheet& sheet, ImportKind kind,
                        const ColumnGuess& columns, IdGenerator& ids);

// The heading under which pages show a field of importFields(kind).
std::string_view importFieldLabel(ImportKind kind, std::string_view key);

}  // namespace calvara
