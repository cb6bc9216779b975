// XLSX (Office Open XML): the workbook's sheets in order, their cells through the shared
// strings and the styles' number formats (which tell dates from numbers), and merged ranges.
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "core/util/text.h"
#include "import/cell_values.h"
#include "import/readers.h"
#include "import/sheet_builder.h"
#include "import/xml.h"

namespace calvara {

namespace {

// Texts may carry characters XML cannot hold as "_xHHHH_".
std::string decodeXString(std::string_view text) {
  std::string out;
  for (size_t p = 0; p < text.size();) {
    // In "_x0041_" the hex digits are characters 2 to 5 and the closing underscore is character 6,
    // so the test needs p + 6 inside the text. The seven characters become "A".
    if (text[p] == '_' && p + 6 < text.size() && text[p + 1] == 'x' && text[p + 6] == '_') {
      char* end = nullptr;
      const std::string hex(text.substr(p + 2, 4));
      const unsigned long code = std::strtoul(hex.c_str(), &end, 16);
      // strtoul stops at the first character that is no hex digit: in "_x00G1_" it stops after
      // two, and the text is copied as it stands.
      if (end == hex.c_str() + 4) {
        // A surrogate alone is no character; it is dropped.
        if (code < 0xD800 || code > 0xDFFF) appendUtf8(out, static_cast<char32_t>(code));
        p += 7;
        continue;
      }
    }
    out += text[p++];
  }
  return out;
}

// The text of a shared or inline string: its <t>, or its runs' <t> joined (phonetic runs left out).
std::string stringItemText(const pugi::xml_node& item) {
  std::string text;
  for (const pugi::xml_node& part : item.children()) {
    const std::string_view name = localName(part);
    if (name == "t") {
      text += part.text().get();
    } else if (name == "r") {
      text += childNamed(part, "t").text().get();
    }
  }
  return decodeXString(text);
}

// Whether a number format code shows a date or a time: its letters outside quoted text,
// escaped characters and [colour] or [$-locale] sections.
DateShape formatCodeShape(std::string_view code) {
  DateShape shape;
  // An "m" decides nothing, since it stands for months or minutes. Its neighbours tell: "mm/yyyy"
  // is a date through its "y", "hh:mm" a time through its "h".
  for (size_t p = 0; p < code.size(); ++p) {
    const char c = code[p];
    if (c == '"') {
      p = code.find('"', p + 1);
      if (p == std::string_view::npos) break;
    } else if (c == '\\' || c == '_' || c == '*') {
      // The character after one of these is shown, measured or repeated, so it is skipped and
      // never taken for a format letter.
      ++p;
    } else if (c == '[') {
      const size_t close = code.find(']', p);
      if (close == std::string_view::npos) break;
      const std::string_view inside = code.substr(p + 1, close - p - 1);
      // [h], [mm] and [ss] are elapsed times.
      if (!inside.empty() && (inside[0] == 'h' || inside[0] == 'm' || inside[0] == 's')) {
        shape.time = true;
      }
      // Resumes after the bracket; otherwise the "d" of [Red] would make a plain number a date.
      p = close;
    } else if (c == 'y' || c == 'Y' || c == 'd' || c == 'D') {
      shape.date = true;
    } else if (c == 'h' || c == 'H' || c == 's' || c == 'S') {
      shape.time = true;
    }
  }
  return shape;
}

// The shape of the ids that a file uses without spelling out their code, because spreadsheet
// programs know them: 14 is a date, 20 a time, 22 both. Any id not listed here, such as 0 or 2,
// gives an empty shape and so a plain number.
DateShape builtInFormatShape(int id) {
  if ((id >= 14 && id <= 17) || (id >= 27 && id <= 31) || (id >= 34 && id <= 36) ||
      (id >= 50 && id <= 58)) {
    return {.date = true};
  }
  if (id == 22) return {.date = true, .time = true};
  if ((id >= 18 && id <= 21) || (id >= 32 && id <= 33) || (id >= 45 && id <= 47)) {
    return {.time = true};
  }
  return {};
}

// The date shape of each cell style (index of cellXfs).
std::vector<DateShape> styleShapes(const pugi::xml_node& styleSheet) {
  std::map<int, DateShape> custom;
  for (const pugi::xml_node& f : childNamed(styleSheet, "numFmts").children()) {
    if (localName(f) != "numFmt") continue;
    custom[attributeNamed(f, "numFmtId").as_int(-1)] =
        formatCodeShape(attributeNamed(f, "formatCode").value());
  }
  std::vector<DateShape> shapes;
  for (const pugi::xml_node& xf : childNamed(styleSheet, "cellXfs").children()) {
    // Only xf elements take a place in the list, because a cell's "s" attribute counts them from
    // 0.
    if (localName(xf) != "xf") continue;
    const int id = attributeNamed(xf, "numFmtId").as_int(0);
    const auto found = custom.find(id);
    // A code declared in the file wins over the built-in meaning of the same id.
    shapes.push_back(found != custom.end() ? found->second : builtInFormatShape(id));
  }
  return shapes;
}

// "AB12" → row 11, column 27; false when not a cell reference.
bool parseReference(std::string_view ref, size_t& row, size_t& column) {
  size_t p = 0, c = 0, r = 0;
  // Letters are digits from 1 to 26: "AB" is 1 × 26 + 2 = 28, column 27 counted from 0. The caps
  // of four letters and eight digits keep the sums from overflowing; a longer reference is refused
  // below.
  while (p < ref.size() && ref[p] >= 'A' && ref[p] <= 'Z' && p < 4)
    c = c * 26 + (ref[p++] - 'A' + 1);
  const size_t letters = p;
  while (p < ref.size() && ref[p] >= '0' && ref[p] <= '9' && p - letters < 8) {
    r = r * 10 + (ref[p++] - '0');
  }
  // The whole text must be used up, so "A1:B2" or "A1x" is refused. Row 0 is refused because r - 1
  // would wrap round. The outputs are written only on success.
  if (letters == 0 || p == letters || p != ref.size() || r == 0) return false;
  row = r - 1;
  column = c - 1;
  return true;
}

// Where a relationship's target lies inside the archive, from the workbook's folder.
std::string partPath(std::string_view target) {
  // Entries are named without a leading slash: "/xl/worksheets/sheet1.xml" just loses it, while
  // "worksheets/sheet1.xml" gains the "xl/" folder.
  if (target.starts_with('/')) return std::string(target.substr(1));
  return "xl/" + std::string(target);
}

// Reads one workbook. read() first fills system1904_, shared_ and shapes_, and only then reads the
// sheets, whose cells are looked up in them. The archive and the limits are held by reference and
// must outlive the reader. Call read() once, as a second call would append the shared strings
// again.
class XlsxReader {
 public:
  XlsxReader(ZipArchive& zip, const ImportLimits& limits) : zip_(zip), limits_(limits) {}

  Result<Workbook> read() {
    pugi::xml_document workbookXml, relsXml;
    if (Status s = load("xl/workbook.xml", workbookXml, true); !s) return Error{s.error()};
    if (Status s = load("xl/_rels/workbook.xml.rels", relsXml, true); !s) return Error{s.error()};
    const pugi::xml_node workbook = workbookXml.document_element();
    const pugi::xml_node properties = childNamed(workbook, "workbookPr");
    const std::string_view date1904 = attributeNamed(properties, "date1904").value();
    // The same serial number is a different day in the 1900 and 1904 systems, so this must be
    // known before any cell is read.
    system1904_ = date1904 == "1" || date1904 == "true";

    std::map<std::string, std::string, std::less<>> targets;
    // These usual places serve when the relationships name no other.
    std::string sharedPath = "xl/sharedStrings.xml", stylesPath = "xl/styles.xml";
    for (const pugi::xml_node& rel : relsXml.document_element().children()) {
      const std::string_view type = attributeNamed(rel, "Type").value();
      const std::string path = partPath(attributeNamed(rel, "Target").value());
      // Types are long URIs whose beginning differs between the transitional and strict forms of
      // the format, so only the last segment is compared.
      if (type.ends_with("/sharedStrings")) sharedPath = path;
      if (type.ends_with("/styles")) stylesPath = path;
      if (type.ends_with("/worksheet")) targets[attributeNamed(rel, "Id").value()] = path;
    }

    pugi::xml_document sharedXml, stylesXml;
    // A workbook may have no shared strings. The document then stays empty and so does shared_,
    // and a cell that still points to one is refused in cellValue.
    if (Status s = load(sharedPath, sharedXml, false); !s) return Error{s.error()};
    for (const pugi::xml_node& si : sharedXml.document_element().children()) {
      if (localName(si) == "si") shared_.push_back(stringItemText(si));
    }
    if (Status s = load(stylesPath, stylesXml, false); !s) return Error{s.error()};
    shapes_ = styleShapes(stylesXml.document_element());

    Workbook out;
    for (const pugi::xml_node& sheet : childNamed(workbook, "sheets").children()) {
      if (localName(sheet) != "sheet") continue;
      // The attribute is usually written "r:id"; attributeNamed drops the prefix, and "sheetId"
      // does not match.
      const auto target = targets.find(std::string_view(attributeNamed(sheet, "id").value()));
      if (target == targets.end()) continue;  // a chart sheet, which holds no cells
      Result<Sheet> read = readSheet(attributeNamed(sheet, "name").value(), target->second);
      if (!read) return Error{read.error()};
      out.sheets.push_back(std::move(read).value());
    }
    if (out.sheets.empty()) return Error{"A folha de cálculo não tem nenhuma folha com células."};
    return out;
  }

 private:
  // Two kinds of failure come back from the archive. No such entry is an error only for a required
  // part; an optional one leaves `doc` empty, where lookups find nothing. An entry that is there
  // but damaged or beyond the budget is an error in both cases.
  Status load(const std::string& path, pugi::xml_document& doc, bool required) {
    auto bytes = zip_.read(path);
    if (!bytes) return required ? Status(Error{std::string(kNotSpreadsheet)}) : okStatus();
    if (!*bytes) return Error{bytes->error()};
    return loadXml(doc, bytes->value(), kNotSpreadsheet);
  }

  // The value of one <c> element. nullopt means a broken shared string index, for which readSheet
  // refuses the whole file; an empty Cell means there is nothing to store.
  std::optional<Cell> cellValue(const pugi::xml_node& c) {
    const std::string_view type = attributeNamed(c, "t").value();
    const std::string_view v = childNamed(c, "v").text().get();
    if (type == "s") {
      const auto index = std::strtoul(std::string(v).c_str(), nullptr, 10);
      // strtoul reads an empty text as 0, which would silently give the first shared string.
      if (v.empty() || index >= shared_.size()) return std::nullopt;
      return textCell(shared_[index]);
    }
    if (type == "inlineStr") return textCell(stringItemText(childNamed(c, "is")));
    // Formula results and errors such as "#DIV/0!" are stored in the cell itself, not among the
    // shared strings.
    if (type == "str" || type == "e") return textCell(decodeXString(v));
    if (type == "b") return boolCell(v == "1" || v == "true");
    if (type == "d") return v.empty() ? Cell{} : isoDateCell(v).value_or(textCell(std::string(v)));
    if (v.empty()) return Cell{};
    // A cell without "s" has style 0, the first xf. A style beyond the list counts as a plain
    // number.
    const size_t style = attributeNamed(c, "s").as_uint(0);
    if (style < shapes_.size() && (shapes_[style].date || shapes_[style].time)) {
      // When the serial gives no date, the value falls through and is kept as a number.
      if (auto date = serialDateCell(std::strtod(std::string(v).c_str(), nullptr), system1904_,
                                     shapes_[style])) {
        return date;
      }
    }
    return numberCell(v);
  }

  Result<Sheet> readSheet(std::string name, const std::string& path) {
    SheetBuilder sheet(std::move(name), limits_);
    pugi::xml_document xml;
    if (Status s = load(path, xml, true); !s) return Error{s.error()};
    const pugi::xml_node worksheet = xml.document_element();
    size_t row = 0;
    bool firstRow = true;
    for (const pugi::xml_node& r : childNamed(worksheet, "sheetData").children()) {
      if (localName(r) != "row") continue;
      const size_t number = attributeNamed(r, "r").as_ullong(0);
      // The "r" attribute is optional and counts from 1. A row without it follows the one before:
      // r="5" and then none give rows 4 and 5. firstRow keeps a first row without a number at 0.
      row = number > 0 ? number - 1 : (firstRow ? 0 : row + 1);
      firstRow = false;
      size_t column = 0;
      bool firstCell = true;
      for (const pugi::xml_node& c : r.children()) {
        if (localName(c) != "c") continue;
        size_t refRow = row, refColumn = 0;
        // Only the column is taken from the reference; the row is that of the enclosing element. A
        // cell without a reference goes one to the right: "C2" and then none give columns 2 and 3.
        if (parseReference(attributeNamed(c, "r").value(), refRow, refColumn)) {
          column = refColumn;
        } else if (!firstCell) {
          ++column;
        }
        firstCell = false;
        std::optional<Cell> value = cellValue(c);
        if (!value) return Error{std::string(kNotSpreadsheet)};
        // Skipped only after the column has moved, so that an empty cell still holds its place for
        // those that follow.
        if (value->kind == Cell::Kind::kEmpty) continue;
        if (Status put = sheet.put(row, column, std::move(*value)); !put) return Error{put.error()};
      }
    }
    // Ranges are merged after the loop above, when the cells' values are already in the sheet.
    for (const pugi::xml_node& m : childNamed(worksheet, "mergeCells").children()) {
      const std::string_view ref = attributeNamed(m, "ref").value();
      const size_t colon = ref.find(':');
      size_t r1, c1, r2, c2;
      // Both corners must parse before merge is called, as the four numbers have no value until
      // then.
      if (colon != std::string_view::npos && parseReference(ref.substr(0, colon), r1, c1) &&
          parseReference(ref.substr(colon + 1), r2, c2)) {
        sheet.merge(r1, c1, r2, c2);
      }
    }
    return std::move(sheet).finish();
  }

  // Not const, since read() takes from the archive's budget.
  ZipArchive& zip_;
  const ImportLimits& limits_;
  bool system1904_ = false;
  std::vector<std::string> shared_;
  std::vector<DateShape> shapes_;
};

}  // namespace

Result<Workbook> readXlsx(ZipArchive& zip, const ImportLimits& limits) {
  return XlsxReader(zip, limits).read();
}

}  // namespace calvara
