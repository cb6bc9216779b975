// The rows of a sheet as records of the school: each row that is not empty becomes a teacher, a
// class, a subject or an assignment, or is left out whole with its problem (a repeated code, in
// the sheet or in the school; an unknown class, subject, teacher, shift or room named by its name
// or code; a value its field's rule refuses; an empty name). Each value is stored by the rule of
// its field in the record's description, as the pages store it. The window's preview, its
// "Importar N linhas" and `calvara-cli import` all come from importRows.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/document.h"
#include "core/table_import/column_guess.h"
#include "core/table_import/grid.h"
#include "core/util/ids.h"
#include "core/util/json_args.h"
#include "core/util/result.h"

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

// The same from what the page's dialog sends (its preview query and its action both take these
// arguments): the kind's key ("professores"…), the sheet's rows as texts, the header row and
// each column's field.
inline const std::vector<ArgSpec> kImportRowsArgs = {
    {"kind", ArgType::kString, Presence::kRequired, "ImportKind"},
    {"rows", ArgType::kAny, Presence::kRequired, "string[][]"},
    {"headerRow", ArgType::kInteger},
    {"columns", ArgType::kStrings}};
Result<ImportResult> importRows(const SchoolDocument& doc, std::string_view kindKey,
                                const nlohmann::json& rows, int headerRow,
                                std::vector<std::string> fields, IdGenerator& ids);

// The heading under which pages show a field of importFields(kind).
std::string_view importFieldLabel(ImportKind kind, std::string_view key);

// The school's records of the kind as a sheet "Importar…" reads back: the fields' headings, then
// one row per record with what each field holds, as the preview shows it ("Exportar lista").
std::vector<std::vector<std::string>> importList(const SchoolDocument& doc, ImportKind kind);

}  // namespace calvara
