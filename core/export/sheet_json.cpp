/*
 * Writes batches of sheets as JSON text and converts print options and export choices to and from
 * JSON values. The write functions share one JsonWriter passed by reference, so the order of calls
 * is the order of the output and each key must be followed by its value. The readers chain their
 * checks with && on one MemberReader: the first breach stops the chain and its text ends up in the
 * returned error. Enums pass through the same text tables in both directions, so a text changed
 * there changes what is written and what is accepted together.
 */
#include "core/export/sheet_json.h"

#include "core/util/json_text.h"
#include "core/util/member_reader.h"

namespace calvara {
namespace {

using nlohmann::json;

void writeTexts(JsonWriter& w, const std::vector<std::string>& texts) {
  w.beginArray();
  for (const std::string& t : texts) w.value(t);
  w.endArray();
}

// The caller has already written the key, so an unset text must still produce a value, here null.
void writeOptionalText(JsonWriter& w, const std::optional<std::string>& text) {
  if (text) {
    w.value(*text);
  } else {
    w.null();
  }
}

void writeCell(JsonWriter& w, const CellSlot& slot) {
  // An empty slot is written as null rather than skipped, because a cell's place in the array is
  // what tells its column or period.
  if (!slot) return w.null();
  w.beginObject();
  // The "type" text tells a reader which alternative of SheetCell follows.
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
    // Unlike conflict and list above, this flag is written when false too.
    w.key("last");
    w.value(cont->last);
  } else {
    w.key("type");
    w.value("free");
    w.key("text");
    // Only FreeCell is left at this point. A further alternative in SheetCell would need its own
    // branch, as std::get throws on a mismatch.
    w.value(std::get<FreeCell>(*slot).text);
  }
  w.endObject();
}

void writeCells(JsonWriter& w, const std::vector<CellSlot>& cells) {
  w.beginArray();
  for (const CellSlot& c : cells) writeCell(w, c);
  w.endArray();
}

// Rows and cells go out as parallel arrays: cells[i] belongs to rows[i], and cells[i][j] to
// columns[j].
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
    // The row stays flat, as in the record. With 5 periods a day, the third period of the second
    // day is at index 1 × 5 + 2 = 7, so a reader needs the lengths of days and periods to split
    // it.
    writeCells(w, r.cells);
    w.endObject();
  }
  w.endArray();
  w.endObject();
}

// Adds its keys to the object that writeSheet has open, so it must neither begin nor end an object
// of its own around them.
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
    w.value(textOf(kAlignTexts, c.align));
    w.endObject();
  }
  w.endArray();
  w.key("rows");
  w.beginArray();
  for (const TableRow& r : sheet.rows) {
    w.beginObject();
    w.key("style");
    w.value(textOf(kRowStyleTexts, r.style));
    w.key("cells");
    w.beginArray();
    for (const TableValue& v : r.cells) {
      // Numbers stay JSON numbers and texts stay strings, so a reader can tell a value to add from
      // a label by its type.
      if (const auto* text = std::get_if<std::string>(&v)) {
        w.value(*text);
      } else {
        w.value(std::get<double>(v));
      }
    }
    w.endArray();
    // Normal rows have no sumOf key at all, while a subtotal or total row has one even when its
    // list is empty.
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

// The kind decides the shape. A table puts columns, rows and sumColumn directly in the sheet's
// object; a grid or matrix puts its parts in "sections". Lists belonging to another kind are not
// written, even if filled.
void writeSheet(JsonWriter& w, const ExportSheet& sheet) {
  w.beginObject();
  w.key("kind");
  w.value(textOf(kSheetKindTexts, sheet.kind));
  w.key("name");
  w.value(sheet.name);
  w.key("title");
  w.value(sheet.title);
  w.key("subtitle");
  w.value(sheet.subtitle);
  w.key("paper");
  w.value(textOf(kPaperTexts, sheet.paper));
  w.key("orientation");
  w.value(textOf(kOrientationTexts, sheet.orientation));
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

}  // namespace

// The text is taken only after the outer object is closed, since it would be incomplete before.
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

// Values are read straight into a record that starts with the defaults, so an absent key needs no
// handling. The object check comes first because the member lookups rely on it. For paper and
// orientation, null is accepted and means each kind's own.
Result<PrintOptions> printOptionsFromJson(const json& options) {
  MemberReader r;
  PrintOptions out;
  const bool ok =
      r.object(options) &&
      r.member(
          options, "color", [&](const json& v) { return r.boolean(v, out.color); }, true) &&
      r.member(
          options, "teacherLabel",
          [&](const json& v) { return r.enumeration(v, out.teacherLabel, kTeacherLabelTexts); },
          true) &&
      r.member(
          options, "signatures", [&](const json& v) { return r.boolean(v, out.signatures); },
          true) &&
      r.member(
          options, "paper",
          [&](const json& v) { return r.enumerationOrNull(v, out.paper, kPaperTexts); }, true) &&
      r.member(
          options, "orientation",
          [&](const json& v) { return r.enumerationOrNull(v, out.orientation, kOrientationTexts); },
          true);
  // On a breach the partly filled record is dropped and only the error is returned.
  if (!ok) return Error{"As opções de impressão têm dados inválidos (" + r.breach() + ")."};
  return out;
}

namespace {

// A class group filter's members, each absent or null for any.
bool readFilter(MemberReader& r, const json& v, ClassGroupFilter& f) {
  // A null filter counts as valid and leaves every member unset, which lets any class pass.
  if (v.is_null()) return true;
  const auto text = [&](const char* key, std::optional<std::string>& out) {
    return r.member(
        v, key, [&](const json& m) { return r.textOrNull(m, out); }, true);
  };
  // Grade is read as an integer, the other three as texts; the first one that does not fit ends
  // the reading.
  return r.object(v) && text("level", f.level) &&
         r.member(
             v, "grade", [&](const json& m) { return r.integerOrNull(m, f.grade); }, true) &&
         text("section", f.section) && text("gender", f.gender);
}

// The texts of the two ways of choosing a subject's sheet.
constexpr EnumText<bool> kSubjectModeTexts[] = {{false, "disciplina"}, {true, "area"}};

}  // namespace

// Uses the same readFilter as the export choice, so a filter is accepted or refused alike in both
// places.
Result<ClassGroupFilter> classGroupFilterFromJson(const json& value) {
  MemberReader r;
  ClassGroupFilter f;
  if (!readFilter(r, value, f))
    return Error{"O filtro de turmas tem dados inválidos (" + r.breach() + ")."};
  return f;
}

// Checks types and known texts only. No document is passed in, so whether an id exists, or whether
// a kind has the day or teacher it needs, is not tested here.
Result<ExportSelection> exportSelectionFromJson(const json& selection) {
  MemberReader r;
  ExportSelection out;
  std::string kind;
  const auto ids = [&](const char* key, std::vector<Id>& list) {
    return r.member(
        selection, key, [&](const json& v) { return r.texts(v, list); }, true);
  };
  const auto text = [&](const char* key, std::optional<std::string>& value) {
    return r.member(
        selection, key, [&](const json& v) { return r.textOrNull(v, value); }, true);
  };
  const bool ok =
      r.object(selection) &&
      r.member(
          selection, "kind",
          [&](const json& v) {
            // The type is tested before get, which throws on a value that is not a string. An
            // unknown key and a wrong type both end in the same message, while a missing kind
            // leaves kTurmas.
            const auto found = v.is_string() ? exportKindFromKey(v.get<std::string>())
                                             : std::optional<ExportKind>();
            if (!found) return r.fail("esperava-se um dos tipos de impressão");
            out.kind = *found;
            return true;
          },
          true) &&
      r.member(
          selection, "filter", [&](const json& v) { return readFilter(r, v, out.filter); }, true) &&
      ids("classIds", out.classIds) && ids("teacherIds", out.teacherIds) &&
      ids("roomIds", out.roomIds) &&
      r.member(
          selection, "subjectMode",
          [&](const json& v) { return r.enumeration(v, out.areaMode, kSubjectModeTexts); }, true) &&
      text("subjectId", out.subjectId) && text("area", out.area) &&
      text("teacherId", out.teacherId) &&
      r.member(
          selection, "day", [&](const json& v) { return r.integerOrNull(v, out.day); }, true) &&
      r.member(
          selection, "changedOnly", [&](const json& v) { return r.boolean(v, out.changedOnly); },
          true);
  if (!ok) return Error{"A escolha de impressão tem dados inválidos (" + r.breach() + ")."};
  return out;
}

// Paper and orientation start as null and are replaced only when set, so an unset choice reads
// back as unset.
json printOptionsToJson(const PrintOptions& options) {
  json paper = nullptr;
  if (options.paper) paper = textOf(kPaperTexts, *options.paper);
  json orientation = nullptr;
  if (options.orientation) orientation = textOf(kOrientationTexts, *options.orientation);
  // A braced list in which each element is a pair starting with a string becomes a JSON object; an
  // element of another shape would turn the whole into an array.
  return {{"color", options.color},
          {"teacherLabel", textOf(kTeacherLabelTexts, options.teacherLabel)},
          {"signatures", options.signatures},
          {"paper", std::move(paper)},
          {"orientation", std::move(orientation)}};
}

json exportSelectionToJson(const ExportSelection& selection) {
  // Both branches are spelled out as json because ?: needs one common type. The generic parameter
  // serves texts and integers alike.
  auto optional = [](const auto& value) { return value ? json(*value) : json(nullptr); };
  const ClassGroupFilter& f = selection.filter;
  // The kind goes out as its key, the form exportKindFromKey takes, and areaMode as "area" or
  // "disciplina" under the key subjectMode.
  return {{"kind", exportKindInfo(selection.kind).key},
          {"filter",
           {{"level", optional(f.level)},
            {"grade", optional(f.grade)},
            {"section", optional(f.section)},
            {"gender", optional(f.gender)}}},
          {"classIds", selection.classIds},
          {"teacherIds", selection.teacherIds},
          {"roomIds", selection.roomIds},
          {"subjectMode", textOf(kSubjectModeTexts, selection.areaMode)},
          {"subjectId", optional(selection.subjectId)},
          {"area", optional(selection.area)},
          {"teacherId", optional(selection.teacherId)},
          {"day", optional(selection.day)},
          {"changedOnly", selection.changedOnly}};
}

json exportKindsJson() {
  // Starting from an explicit array gives [] for an empty list, where a default json would be
  // null.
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
