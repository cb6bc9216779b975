/*
 * Turns a grid of cells into JSON and back, carrying nothing but sheet names and cell texts. The
 * two readers check the shape at each level and give up with one message at the first mismatch, so
 * a caller gets a whole grid or none. Numbers, dates and booleans therefore come back as text
 * cells.
 */
#include "core/table_import/grid_json.h"

#include "core/util/json_reader.h"
#include "core/util/json_text.h"

namespace calvara {

const std::string& cellText(const Sheet& sheet, size_t row, size_t column) {
  // Returned by reference for cells beyond the grid, so it must outlive the call.
  static const std::string kNone;
  if (row >= sheet.rows.size() || column >= sheet.rows[row].size()) return kNone;
  return sheet.rows[row][column].text;
}

std::string workbookToJson(const Workbook& workbook) {
  JsonWriter out;
  out.beginObject();
  out.key("sheets");
  out.beginArray();
  for (const Sheet& sheet : workbook.sheets) {
    out.beginObject();
    out.key("name");
    out.value(sheet.name);
    out.key("rows");
    out.beginArray();
    for (const auto& row : sheet.rows) {
      out.beginArray();
      for (const Cell& cell : row) out.value(cell.text);
      out.endArray();
    }
    out.endArray();
    out.endObject();
  }
  out.endArray();
  out.endObject();
  return out.take();
}

Result<Workbook> workbookFromJson(std::string_view json) {
  const Error bad{"A folha de cálculo recebida não está na forma esperada."};
  Result<JsonDocument> doc = parseJson(json);
  if (!doc) return bad;
  const JsonValue* sheets = doc->root().find("sheets");
  if (!sheets || sheets->kind() != JsonValue::Kind::kArray) return bad;
  Workbook workbook;
  for (const JsonValue& item : sheets->items()) {
    const JsonValue* name = item.find("name");
    const JsonValue* rows = item.find("rows");
    if (!name || name->kind() != JsonValue::Kind::kString || !rows ||
        rows->kind() != JsonValue::Kind::kArray) {
      return bad;
    }
    // The reference holds only until the next sheet is added, which happens after this one is
    // filled.
    Sheet& sheet = workbook.sheets.emplace_back();
    sheet.name = name->text();
    for (const JsonValue& row : rows->items()) {
      if (row.kind() != JsonValue::Kind::kArray) return bad;
      auto& cells = sheet.rows.emplace_back();
      for (const JsonValue& cell : row.items()) {
        if (cell.kind() != JsonValue::Kind::kString) return bad;
        // The kind is rebuilt from the text alone: "" becomes empty, "12" becomes text, not a
        // number.
        cells.push_back({cell.text().empty() ? Cell::Kind::kEmpty : Cell::Kind::kText,
                         std::string(cell.text())});
      }
    }
  }
  return workbook;
}

Result<Sheet> sheetFromRows(const nlohmann::json& rows) {
  const Error bad{"A folha de cálculo recebida não está na forma esperada."};
  // The row count is tested before a row is copied, and each row's width before its cells are.
  // Exactly 50000 rows of 256 cells still pass.
  if (!rows.is_array() || rows.size() > kMaxSheetRows) return bad;
  Sheet sheet;
  for (const nlohmann::json& row : rows) {
    if (!row.is_array() || row.size() > kMaxSheetColumns) return bad;
    auto& cells = sheet.rows.emplace_back();
    for (const nlohmann::json& cell : row) {
      if (!cell.is_string()) return bad;
      // Borrows the string inside the JSON value, so the text is copied once, into the cell.
      const std::string& text = cell.get_ref<const std::string&>();
      cells.push_back({text.empty() ? Cell::Kind::kEmpty : Cell::Kind::kText, text});
    }
  }
  return sheet;
}

}  // namespace calvara
