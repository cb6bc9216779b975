#include "core/export/sheet_json.h"

#include "core/util/json_text.h"

namespace calvara {
namespace {

using nlohmann::json;

std::string_view paperKey(Paper p) { return p == Paper::kA3 ? "A3" : "A4"; }
std::string_view orientationKey(Orientation o) {
  return o == Orientation::kPortrait ? "portrait" : "landscape";
}
std::string_view kindKey(SheetKind k) {
  switch (k) {
    case SheetKind::kGrid:
      return "grid";
    case SheetKind::kMatrix:
      return "matrix";
    case SheetKind::kTable:
      return "table";
  }
  return "grid";
}
std::string_view styleKey(RowStyle s) {
  switch (s) {
    case RowStyle::kNormal:
      return "normal";
    case RowStyle::kSubtotal:
      return "subtotal";
    case RowStyle::kTotal:
      return "total";
  }
  return "normal";
}

void writeTexts(JsonWriter& w, const std::vector<std::string>& texts) {
  w.beginArray();
  for (const std::string& t : texts) w.value(t);
  w.endArray();
}

void writeOptionalText(JsonWriter& w, const std::optional<std::string>& text) {
  if (text) {
    w.value(*text);
  } else {
    w.null();
  }
}

void writeCell(JsonWriter& w, const CellSlot& slot) {
  if (!slot) return w.null();
  w.beginObject();
  if (const auto* lesson = std::get_if<LessonCell>(&*slot)) {
    w.key("type");
    w.value("lesson");
    w.key("lines");
    writeTexts(w, lesson->lines);
    w.key("color");
    writeOptionalText(w, lesson->color);
    w.key("span");
    w.value(lesson->span);
    if (lesson->conflict) {
      w.key("conflict");
      w.value(true);
    }
    if (lesson->list) {
      w.key("list");
      w.value(true);
    }
  } else if (const auto* cont = std::get_if<ContCell>(&*slot)) {
    w.key("type");
    w.value("cont");
    w.key("color");
    writeOptionalText(w, cont->color);
    w.key("last");
    w.value(cont->last);
  } else {
    w.key("type");
    w.value("free");
    w.key("text");
    w.value(std::get<FreeCell>(*slot).text);
  }
  w.endObject();
}

void writeCells(JsonWriter& w, const std::vector<CellSlot>& cells) {
  w.beginArray();
  for (const CellSlot& c : cells) writeCell(w, c);
  w.endArray();
}

void writeGrid(JsonWriter& w, const GridSection& s) {
  w.beginObject();
  w.key("title");
  w.value(s.title);
  w.key("columns");
  writeTexts(w, s.columns);
  w.key("rows");
  w.beginArray();
  for (const PeriodRow& r : s.rows) {
    w.beginObject();
    w.key("label");
    w.value(r.label);
    w.key("time");
    w.value(r.time);
    w.key("breakAfter");
    writeOptionalText(w, r.breakAfter);
    w.endObject();
  }
  w.endArray();
  w.key("cells");
  w.beginArray();
  for (const auto& row : s.cells) writeCells(w, row);
  w.endArray();
  w.endObject();
}

void writeMatrix(JsonWriter& w, const MatrixSection& s) {
  w.beginObject();
  w.key("title");
  w.value(s.title);
  w.key("days");
  writeTexts(w, s.days);
  w.key("periods");
  writeTexts(w, s.periods);
  w.key("times");
  writeTexts(w, s.times);
  w.key("rows");
  w.beginArray();
  for (const MatrixRow& r : s.rows) {
    w.beginObject();
    w.key("label");
    w.value(r.label);
    w.key("cells");
    writeCells(w, r.cells);
    w.endObject();
  }
  w.endArray();
  w.endObject();
}

void writeTable(JsonWriter& w, const ExportSheet& sheet) {
  w.key("columns");
  w.beginArray();
  for (const TableColumn& c : sheet.columns) {
    w.beginObject();
    w.key("label");
    w.value(c.label);
    w.key("width");
    w.value(c.width);
    w.key("align");
    w.value(c.align == Align::kCenter ? "center" : "left");
    w.endObject();
  }
  w.endArray();
  w.key("rows");
  w.beginArray();
  for (const TableRow& r : sheet.rows) {
    w.beginObject();
    w.key("style");
    w.value(styleKey(r.style));
    w.key("cells");
    w.beginArray();
    for (const TableValue& v : r.cells) {
      if (const auto* text = std::get_if<std::string>(&v)) {
        w.value(*text);
      } else {
        w.value(std::get<double>(v));
      }
    }
    w.endArray();
    if (r.style != RowStyle::kNormal) {
      w.key("sumOf");
      w.beginArray();
      for (int i : r.sumOf) w.value(i);
      w.endArray();
    }
    w.endObject();
  }
  w.endArray();
  w.key("sumColumn");
  if (sheet.sumColumn) {
    w.value(*sheet.sumColumn);
  } else {
    w.null();
  }
}

void writeSheet(JsonWriter& w, const ExportSheet& sheet) {
  w.beginObject();
  w.key("kind");
  w.value(kindKey(sheet.kind));
  w.key("name");
  w.value(sheet.name);
  w.key("title");
  w.value(sheet.title);
  w.key("subtitle");
  w.value(sheet.subtitle);
  w.key("paper");
  w.value(paperKey(sheet.paper));
  w.key("orientation");
  w.value(orientationKey(sheet.orientation));
  if (sheet.kind == SheetKind::kTable) {
    writeTable(w, sheet);
  } else {
    w.key("sections");
    w.beginArray();
    if (sheet.kind == SheetKind::kGrid) {
      for (const GridSection& s : sheet.grids) writeGrid(w, s);
    } else {
      for (const MatrixSection& s : sheet.matrices) writeMatrix(w, s);
    }
    w.endArray();
  }
  w.key("notes");
  writeTexts(w, sheet.notes);
  w.endObject();
}

// Reading: each helper names the field it could not read.
struct Reader {
  std::string error;

  bool fail(std::string_view field, std::string_view expected) {
    if (error.empty()) {
      error = "Folhas inválidas: o campo \"" + std::string(field) + "\" devia ser " +
              std::string(expected) + ".";
    }
    return false;
  }
  const json* member(const json& object, std::string_view key) {
    if (!object.is_object()) return nullptr;
    const auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
  }
  bool text(const json& object, std::string_view key, std::string& out) {
    const json* v = member(object, key);
    if (!v || !v->is_string()) return fail(key, "um texto");
    out = v->get<std::string>();
    return true;
  }
  bool optionalText(const json& object, std::string_view key, std::optional<std::string>& out) {
    const json* v = member(object, key);
    if (!v || v->is_null()) {
      out.reset();
      return true;
    }
    if (!v->is_string()) return fail(key, "um texto ou null");
    out = v->get<std::string>();
    return true;
  }
  bool texts(const json& object, std::string_view key, std::vector<std::string>& out) {
    const json* v = member(object, key);
    if (!v || !v->is_array()) return fail(key, "uma lista de textos");
    out.clear();
    for (const json& item : *v) {
      if (!item.is_string()) return fail(key, "uma lista de textos");
      out.push_back(item.get<std::string>());
    }
    return true;
  }
  bool flag(const json& object, std::string_view key, bool& out) {
    const json* v = member(object, key);
    if (!v) {
      out = false;
      return true;
    }
    if (!v->is_boolean()) return fail(key, "verdadeiro ou falso");
    out = v->get<bool>();
    return true;
  }
  bool integer(const json& object, std::string_view key, int& out) {
    const json* v = member(object, key);
    if (!v || !v->is_number_integer()) return fail(key, "um número inteiro");
    out = v->get<int>();
    return true;
  }
  bool list(const json& object, std::string_view key, const json*& out) {
    out = member(object, key);
    return (out && out->is_array()) || fail(key, "uma lista");
  }

  bool cell(const json& v, CellSlot& out) {
    if (v.is_null()) {
      out.reset();
      return true;
    }
    std::string type;
    if (!text(v, "type", type)) return false;
    if (type == "lesson") {
      LessonCell c;
      if (!texts(v, "lines", c.lines) || !optionalText(v, "color", c.color) ||
          !integer(v, "span", c.span) || !flag(v, "conflict", c.conflict) ||
          !flag(v, "list", c.list)) {
        return false;
      }
      if (c.span < 1) return fail("span", "um número inteiro positivo");
      out = std::move(c);
    } else if (type == "cont") {
      ContCell c;
      if (!optionalText(v, "color", c.color) || !flag(v, "last", c.last)) return false;
      out = std::move(c);
    } else if (type == "free") {
      FreeCell c;
      if (!text(v, "text", c.text)) return false;
      out = std::move(c);
    } else {
      return fail("type", "\"lesson\", \"cont\" ou \"free\"");
    }
    return true;
  }
  bool cells(const json& v, std::vector<CellSlot>& out) {
    if (!v.is_array()) return fail("cells", "uma lista");
    for (const json& c : v) {
      if (!cell(c, out.emplace_back())) return false;
    }
    return true;
  }
  bool grid(const json& v, GridSection& s) {
    const json* rows;
    const json* cellRows;
    if (!text(v, "title", s.title) || !texts(v, "columns", s.columns) || !list(v, "rows", rows) ||
        !list(v, "cells", cellRows)) {
      return false;
    }
    for (const json& r : *rows) {
      PeriodRow& row = s.rows.emplace_back();
      if (!text(r, "label", row.label) || !text(r, "time", row.time) ||
          !optionalText(r, "breakAfter", row.breakAfter)) {
        return false;
      }
    }
    for (const json& r : *cellRows) {
      if (!cells(r, s.cells.emplace_back())) return false;
    }
    if (s.cells.size() != s.rows.size()) return fail("cells", "uma lista por linha");
    return true;
  }
  bool matrix(const json& v, MatrixSection& s) {
    const json* rows;
    if (!text(v, "title", s.title) || !texts(v, "days", s.days) ||
        !texts(v, "periods", s.periods) || !texts(v, "times", s.times) || !list(v, "rows", rows)) {
      return false;
    }
    for (const json& r : *rows) {
      MatrixRow& row = s.rows.emplace_back();
      const json* c;
      if (!text(r, "label", row.label) || !list(r, "cells", c) || !cells(*c, row.cells)) {
        return false;
      }
    }
    return true;
  }
  bool table(const json& v, ExportSheet& sheet) {
    const json* columns;
    const json* rows;
    if (!list(v, "columns", columns) || !list(v, "rows", rows)) return false;
    for (const json& c : *columns) {
      TableColumn& column = sheet.columns.emplace_back();
      std::string align;
      const json* width = member(c, "width");
      if (!text(c, "label", column.label) || !text(c, "align", align)) return false;
      if (!width || !width->is_number() || width->get<double>() <= 0) {
        return fail("width", "um número positivo");
      }
      column.width = width->get<double>();
      if (align != "left" && align != "center") return fail("align", "\"left\" ou \"center\"");
      column.align = align == "center" ? Align::kCenter : Align::kLeft;
    }
    for (const json& r : *rows) {
      TableRow& row = sheet.rows.emplace_back();
      std::string style;
      const json* values;
      if (!text(r, "style", style) || !list(r, "cells", values)) return false;
      if (style == "normal") {
        row.style = RowStyle::kNormal;
      } else if (style == "subtotal") {
        row.style = RowStyle::kSubtotal;
      } else if (style == "total") {
        row.style = RowStyle::kTotal;
      } else {
        return fail("style", "\"normal\", \"subtotal\" ou \"total\"");
      }
      for (const json& value : *values) {
        if (value.is_string()) {
          row.cells.emplace_back(value.get<std::string>());
        } else if (value.is_number()) {
          row.cells.emplace_back(value.get<double>());
        } else {
          return fail("cells", "uma lista de textos ou números");
        }
      }
      if (const json* sumOf = member(r, "sumOf")) {
        if (!sumOf->is_array()) return fail("sumOf", "uma lista de números de linha");
        for (const json& i : *sumOf) {
          if (!i.is_number_integer() || i.get<int>() < 0) {
            return fail("sumOf", "uma lista de números de linha");
          }
          row.sumOf.push_back(i.get<int>());
        }
      }
    }
    const json* sum = member(v, "sumColumn");
    if (sum && !sum->is_null()) {
      if (!sum->is_number_integer() || sum->get<int>() < 0 ||
          sum->get<size_t>() >= sheet.columns.size()) {
        return fail("sumColumn", "o número de uma coluna ou null");
      }
      sheet.sumColumn = sum->get<int>();
    }
    return true;
  }
  bool sheet(const json& v, ExportSheet& s) {
    std::string kind, paper, orientation;
    if (!v.is_object()) return fail("sheets", "uma lista de folhas");
    if (!text(v, "kind", kind) || !text(v, "name", s.name) || !text(v, "title", s.title) ||
        !text(v, "subtitle", s.subtitle) || !text(v, "paper", paper) ||
        !text(v, "orientation", orientation) || !texts(v, "notes", s.notes)) {
      return false;
    }
    if (paper != "A4" && paper != "A3") return fail("paper", "\"A4\" ou \"A3\"");
    s.paper = paper == "A3" ? Paper::kA3 : Paper::kA4;
    if (orientation != "landscape" && orientation != "portrait") {
      return fail("orientation", "\"landscape\" ou \"portrait\"");
    }
    s.orientation = orientation == "portrait" ? Orientation::kPortrait : Orientation::kLandscape;
    if (kind == "table") {
      s.kind = SheetKind::kTable;
      return table(v, s);
    }
    const json* sections;
    if (!list(v, "sections", sections)) return false;
    if (kind == "grid") {
      s.kind = SheetKind::kGrid;
      for (const json& section : *sections) {
        if (!grid(section, s.grids.emplace_back())) return false;
      }
    } else if (kind == "matrix") {
      s.kind = SheetKind::kMatrix;
      for (const json& section : *sections) {
        if (!matrix(section, s.matrices.emplace_back())) return false;
      }
    } else {
      return fail("kind", "\"grid\", \"matrix\" ou \"table\"");
    }
    return true;
  }
};

Error optionError(std::string_view key, std::string_view expected) {
  return Error{"Opção inválida: \"" + std::string(key) + "\" devia ser " + std::string(expected) +
               "."};
}

}  // namespace

std::string sheetBatchToJson(const SheetBatch& batch, int indent) {
  JsonWriter w(indent);
  w.beginObject();
  w.key("sheets");
  w.beginArray();
  for (const ExportSheet& sheet : batch.sheets) writeSheet(w, sheet);
  w.endArray();
  w.key("label");
  w.value(batch.label);
  w.endObject();
  return w.take();
}

Result<std::vector<ExportSheet>> sheetsFromJson(const json& sheets) {
  if (!sheets.is_array()) return Error{"Folhas inválidas: esperava-se uma lista de folhas."};
  Reader reader;
  std::vector<ExportSheet> out;
  for (const json& s : sheets) {
    if (!reader.sheet(s, out.emplace_back())) return Error{reader.error};
  }
  return out;
}

Result<PrintOptions> printOptionsFromJson(const json& options) {
  if (!options.is_object()) return Error{"As opções de impressão devem ser um objecto JSON."};
  PrintOptions out;
  for (const auto& [key, value] : options.items()) {
    if (key == "color" || key == "signatures") {
      if (!value.is_boolean()) return optionError(key, "verdadeiro ou falso");
      (key == "color" ? out.color : out.signatures) = value.get<bool>();
    } else if (key == "teacherLabel") {
      const std::string label = value.is_string() ? value.get<std::string>() : "";
      if (label == "name") {
        out.teacherLabel = TeacherLabel::kName;
      } else if (label == "code") {
        out.teacherLabel = TeacherLabel::kCode;
      } else if (label == "none") {
        out.teacherLabel = TeacherLabel::kNone;
      } else {
        return optionError(key, "\"name\", \"code\" ou \"none\"");
      }
    } else if (key == "paper") {
      if (value.is_null()) {
        out.paper.reset();
      } else if (value == "A4" || value == "A3") {
        out.paper = value == "A3" ? Paper::kA3 : Paper::kA4;
      } else {
        return optionError(key, "\"A4\", \"A3\" ou null");
      }
    } else if (key == "orientation") {
      if (value.is_null()) {
        out.orientation.reset();
      } else if (value == "landscape" || value == "portrait") {
        out.orientation = value == "portrait" ? Orientation::kPortrait : Orientation::kLandscape;
      } else {
        return optionError(key, "\"landscape\", \"portrait\" ou null");
      }
    }
  }
  return out;
}

namespace {

Error choiceError(std::string_view key, std::string_view expected) {
  return Error{"Escolha inválida: \"" + std::string(key) + "\" devia ser " + std::string(expected) +
               "."};
}

bool optionalTextValue(const json& v, std::optional<std::string>& field) {
  if (v.is_null()) {
    field.reset();
  } else if (v.is_string()) {
    field = v.get<std::string>();
  } else {
    return false;
  }
  return true;
}

}  // namespace

Result<ClassGroupFilter> classGroupFilterFromJson(const json& value) {
  ClassGroupFilter f;
  if (value.is_null()) return f;
  if (!value.is_object()) return choiceError("filter", "um objecto");
  for (const auto& [field, v] : value.items()) {
    if (field == "grade") {
      if (v.is_null()) continue;
      if (!v.is_number_integer()) return choiceError("filter.grade", "um número inteiro ou null");
      f.grade = v.get<int>();
    } else if (field == "level" || field == "section" || field == "gender") {
      auto& target = field == "level" ? f.level : field == "section" ? f.section : f.gender;
      if (!optionalTextValue(v, target)) return choiceError("filter." + field, "um texto ou null");
    }
  }
  return f;
}

Result<ExportSelection> exportSelectionFromJson(const json& selection) {
  if (!selection.is_object()) return Error{"A escolha de impressão deve ser um objecto JSON."};
  ExportSelection out;
  auto fail = choiceError;
  auto optionalText = optionalTextValue;
  for (const auto& [key, value] : selection.items()) {
    if (key == "kind") {
      auto kind = value.is_string() ? exportKindFromKey(value.get<std::string>()) : std::nullopt;
      if (!kind) return fail(key, "um dos tipos de impressão");
      out.kind = *kind;
    } else if (key == "classIds" || key == "teacherIds" || key == "roomIds") {
      std::vector<Id>& ids = key == "classIds"     ? out.classIds
                             : key == "teacherIds" ? out.teacherIds
                                                   : out.roomIds;
      if (!value.is_array()) return fail(key, "uma lista de identificadores");
      for (const json& id : value) {
        if (!id.is_string()) return fail(key, "uma lista de identificadores");
        ids.push_back(id.get<std::string>());
      }
    } else if (key == "subjectMode") {
      if (value != "disciplina" && value != "area") {
        return fail(key, "\"disciplina\" ou \"area\"");
      }
      out.areaMode = value == "area";
    } else if (key == "subjectId" || key == "area" || key == "teacherId") {
      auto& field = key == "subjectId" ? out.subjectId : key == "area" ? out.area : out.teacherId;
      if (!optionalText(value, field)) return fail(key, "um texto ou null");
    } else if (key == "day") {
      if (value.is_null()) {
        out.day.reset();
      } else if (value.is_number_integer()) {
        out.day = value.get<int>();
      } else {
        return fail(key, "o número de um dia ou null");
      }
    } else if (key == "filter") {
      auto filter = classGroupFilterFromJson(value);
      if (!filter) return Error{filter.error()};
      out.filter = *filter;
    }
  }
  return out;
}

Result<SchoolInfo> schoolInfoFromJson(const json& school) {
  if (!school.is_object()) return Error{"Os dados da escola devem ser um objecto JSON."};
  SchoolInfo out;
  auto fail = [](std::string_view key, std::string_view expected) {
    return Error{"Dados da escola inválidos: \"" + std::string(key) + "\" devia ser " +
                 std::string(expected) + "."};
  };
  for (const auto& [key, value] : school.items()) {
    if (key == "name" || key == "locality" || key == "primaryColor" || key == "accentColor") {
      if (!value.is_string()) return fail(key, "um texto");
      std::string& field = key == "name"           ? out.name
                           : key == "locality"     ? out.locality
                           : key == "primaryColor" ? out.primaryColor
                                                   : out.accentColor;
      field = value.get<std::string>();
    } else if (key == "year") {
      if (!value.is_number_integer()) return fail(key, "um número inteiro");
      out.year = value.get<int>();
    } else if (key == "logo") {
      if (value.is_null()) continue;
      if (!value.is_string()) return fail(key, "um texto ou null");
      out.logo = value.get<std::string>();
    } else if (key == "signatures") {
      if (!value.is_array()) return fail(key, "uma lista de textos");
      for (const json& s : value) {
        if (!s.is_string()) return fail(key, "uma lista de textos");
        out.signatures.push_back(s.get<std::string>());
      }
    }
  }
  return out;
}

json schoolInfoToJson(const SchoolInfo& school) {
  return {{"name", school.name},
          {"locality", school.locality},
          {"year", school.year},
          {"logo", school.logo ? json(*school.logo) : json(nullptr)},
          {"primaryColor", school.primaryColor},
          {"accentColor", school.accentColor},
          {"signatures", school.signatures}};
}

json printOptionsToJson(const PrintOptions& options) {
  const char* label = options.teacherLabel == TeacherLabel::kCode   ? "code"
                      : options.teacherLabel == TeacherLabel::kNone ? "none"
                                                                    : "name";
  json paper = nullptr;
  if (options.paper) paper = *options.paper == Paper::kA3 ? "A3" : "A4";
  json orientation = nullptr;
  if (options.orientation) orientation = orientationKey(*options.orientation);
  return {{"color", options.color},
          {"teacherLabel", label},
          {"signatures", options.signatures},
          {"paper", std::move(paper)},
          {"orientation", std::move(orientation)}};
}

json exportSelectionToJson(const ExportSelection& selection) {
  auto optional = [](const auto& value) { return value ? json(*value) : json(nullptr); };
  const ClassGroupFilter& f = selection.filter;
  return {{"kind", exportKindInfo(selection.kind).key},
          {"filter",
           {{"level", optional(f.level)},
            {"grade", optional(f.grade)},
            {"section", optional(f.section)},
            {"gender", optional(f.gender)}}},
          {"classIds", selection.classIds},
          {"teacherIds", selection.teacherIds},
          {"roomIds", selection.roomIds},
          {"subjectMode", selection.areaMode ? "area" : "disciplina"},
          {"subjectId", optional(selection.subjectId)},
          {"area", optional(selection.area)},
          {"teacherId", optional(selection.teacherId)},
          {"day", optional(selection.day)}};
}

json exportKindsJson() {
  json out = json::array();
  for (const ExportKindInfo& k : exportKinds()) {
    out.push_back({{"kind", k.key},
                   {"label", k.label},
                   {"hint", k.hint},
                   {"needsTimetable", k.needsTimetable}});
  }
  return out;
}

}  // namespace calvara
