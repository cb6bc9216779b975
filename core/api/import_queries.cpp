// The dialog "Importar…" of the data pages: the columns guessed from a sheet's headings, and the
// preview of what each row becomes or why it is left out.
#include "core/api/query_table.h"
#include "core/model/import_rows.h"
#include "core/table_import/grid_json.h"

namespace calvara {

namespace {

using json = nlohmann::json;
using T = ArgType;

// kQueries reads this list during its own initialisation, and the statics of one file are
// initialised in the order they are declared, so it has to stay above the table.
const std::vector<ArgSpec> kGuessArgs = {{"kind", T::kString, Presence::kRequired, "ImportKind"},
                                         {"rows", T::kAny, Presence::kRequired, "string[][]"}};

const QuerySpec kQueries[] = {
    {"importGuess", kGuessArgs, "ImportGuess",
     [](QueryContext& q) -> Result<json> {
       const std::string key = q.args.text("kind");
       const json& rows = q.args.value("rows");
       if (!q.ok()) return q.error();
       // The kind is settled before the rows are read, because both the guess and the field labels
       // depend on it.
       const auto kind = importKindFromKey(key);
       if (!kind) return Error{"Lista desconhecida: " + key + "."};
       Result<Sheet> sheet = sheetFromRows(rows);
       if (!sheet) return Error{sheet.error()};
       const ColumnGuess guess = guessColumns(*sheet, *kind);
       json fields = json::array();
       // Goes through the fields of the kind, not those of the guess, so a field that matched no
       // column is still listed with its label.
       for (const ImportField& f : importFields(*kind)) {
         fields.push_back({{"key", f.key}, {"label", importFieldLabel(*kind, f.key)}});
       }
       return json{{"headerRow", guess.headerRow}, {"columns", guess.fields}, {"fields", fields}};
     }},
    {"importPreview", kImportRowsArgs, "ImportPreview",
     [](QueryContext& q) -> Result<json> {
       const SchoolDocument* doc = q.doc();
       const std::string key = q.args.text("kind");
       const json& rows = q.args.value("rows");
       const int headerRow = q.args.integer("headerRow");
       std::vector<std::string> columns = q.args.texts("columns");
       if (!q.ok()) return q.error();
       // The document is only reachable as const here, so a preview does not add the rows to it.
       // The key goes in as plain text, without the lookup importGuess makes, and columns is moved
       // because nothing below uses it.
       auto result =
           importRows(*doc, key, rows, headerRow, std::move(columns), defaultIdGenerator());
       if (!result) return Error{result.error()};
       json out = json::array();
       for (const ImportedRow& row : result->rows) {
         out.push_back({{"line", row.line}, {"values", row.values}, {"problem", row.problem}});
       }
       // The list and the "imported" figure both come from the same result, so they describe the
       // same pass over the rows.
       return json{{"rows", out}, {"imported", result->imported}};
     }},
};

}  // namespace

std::span<const QuerySpec> importQueries() { return kQueries; }

}  // namespace calvara
