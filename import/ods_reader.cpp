// ODS (OpenDocument spreadsheet): content.xml's tables, with repeated rows and cells (a run of
// empty ones, however long, costs nothing), spanned cells, typed values and text paragraphs.
#include <string>

#include "import/cell_values.h"
#include "import/readers.h"
#include "import/sheet_builder.h"
#include "import/xml.h"

namespace calvara {

namespace {

// Row groups and header rows nest rows a level or two deep; deeper nesting is not followed.
constexpr int kMaxRowNesting = 8;

// A paragraph's text: spans and links followed, text:s, text:tab and text:line-break written.
void appendParagraph(const pugi::xml_node& node, std::string& out, int depth) {
  // Walks the children in document order, so text between nested elements keeps its place.
  for (const pugi::xml_node& part : node.children()) {
    if (part.type() == pugi::node_pcdata || part.type() == pugi::node_cdata) {
      out += part.value();
      continue;
    }
    const std::string_view name = localName(part);
    if (name == "s") {
      // A missing count means one space; the cap of 1000 keeps a huge count from filling memory.
      out.append(std::min<size_t>(attributeNamed(part, "c").as_uint(1), 1000), ' ');
    } else if (name == "tab") {
      out += '\t';
    } else if (name == "line-break") {
      out += '\n';
    } else if (name != "annotation" && name != "note" && depth < kMaxRowNesting) {
      appendParagraph(part, out, depth + 1);
    }
  }
}

// Joins the cell's paragraphs and headings with line breaks. The `first` flag, rather than a test
// for empty text, keeps the break after an empty first paragraph.
std::string cellText(const pugi::xml_node& cell) {
  std::string text;
  bool first = true;
  for (const pugi::xml_node& p : cell.children()) {
    const std::string_view name = localName(p);
    if (name != "p" && name != "h") continue;
    if (!first) text += '\n';
    first = false;
    appendParagraph(p, text, 0);
  }
  return text;
}

// Prefers the typed attribute to the shown text, which may be rounded or formatted. A number, date
// or time that cannot be parsed, or a string without its attribute, falls through to the
// paragraphs' text.
Cell cellValue(const pugi::xml_node& cell) {
  const std::string_view type = attributeNamed(cell, "value-type").value();
  if (type == "float" || type == "percentage" || type == "currency") {
    if (auto n = numberCell(attributeNamed(cell, "value").value())) return *n;
  } else if (type == "date") {
    if (auto d = isoDateCell(attributeNamed(cell, "date-value").value())) return *d;
  } else if (type == "time") {
    if (auto t = isoTimeCell(attributeNamed(cell, "time-value").value())) return *t;
  } else if (type == "boolean") {
    return boolCell(std::string_view(attributeNamed(cell, "boolean-value").value()) == "true");
  } else if (type == "string") {
    if (const auto value = attributeNamed(cell, "string-value")) return textCell(value.value());
  }
  return textCell(cellText(cell));
}

// Reads one table into one sheet. Call rows() on the table first and finish() last, as finish()
// moves the sheet out. `row_` is the next row's position and is shared by all nesting levels, so
// rows inside groups carry on the numbering.
class TableReader {
 public:
  TableReader(std::string name, const ImportLimits& limits) : sheet_(std::move(name), limits) {}

  Status rows(const pugi::xml_node& parent, int depth) {
    for (const pugi::xml_node& child : parent.children()) {
      const std::string_view name = localName(child);
      if (name == "table-row") {
        if (Status s = row(child); !s) return s;
      } else if ((name == "table-header-rows" || name == "table-row-group" ||
                  name == "table-rows") &&
                 depth < kMaxRowNesting) {
        // A failure inside a group ends the whole table, as it does for a plain row.
        if (Status s = rows(child, depth + 1); !s) return s;
      }
    }
    return okStatus();
  }

  Result<Sheet> finish() && { return std::move(sheet_).finish(); }

 private:
  Status row(const pugi::xml_node& r) {
    // A missing or zero count is taken as one, so each row element moves the position on.
    const size_t repeat =
        std::max<size_t>(attributeNamed(r, "number-rows-repeated").as_ullong(1), 1);
    // The cells of one row, each with how often it repeats; empty ones only move the column.
    struct Placed {
      size_t column, repeat;
      Cell cell;
      size_t rowSpan, columnSpan;
    };
    std::vector<Placed> cells;
    size_t column = 0;
    for (const pugi::xml_node& c : r.children()) {
      const std::string_view name = localName(c);
      if (name != "table-cell" && name != "covered-table-cell") continue;
      const size_t times =
          std::max<size_t>(attributeNamed(c, "number-columns-repeated").as_ullong(1), 1);
      // A covered cell lies under a merged one: its content is ignored, but it still takes up its
      // columns.
      Cell value = name == "table-cell" ? cellValue(c) : Cell{};
      if (value.kind != Cell::Kind::kEmpty) {
        cells.push_back({column, times, std::move(value),
                         attributeNamed(c, "number-rows-spanned").as_ullong(1),
                         attributeNamed(c, "number-columns-spanned").as_ullong(1)});
      }
      // The capped step keeps a huge repeat count from making the column wrap round to a small
      // number.
      column += std::min<size_t>(times, 1u << 20);
    }
    // A row without values skips the loops, so an empty row repeated a million times costs one
    // addition.
    if (!cells.empty()) {
      for (size_t k = 0; k < repeat; ++k) {
        for (const Placed& p : cells) {
          // A value at column 2 repeated 3 times goes to columns 2, 3 and 4. The counts are not
          // capped here: a huge one stops when put() meets a limit and fails.
          for (size_t t = 0; t < p.repeat; ++t) {
            if (Status s = sheet_.put(row_ + k, p.column + t, p.cell); !s) return s;
            // Spans count cells while merge() takes the last position, hence the minus one: column
            // 1 spanning 2 ends at column 2. The inner max turns a zero span into one, so the
            // subtraction cannot wrap below the start.
            if (p.rowSpan > 1 || p.columnSpan > 1) {
              sheet_.merge(row_ + k, p.column + t, row_ + k + std::max<size_t>(p.rowSpan, 1) - 1,
                           p.column + t + std::max<size_t>(p.columnSpan, 1) - 1);
            }
          }
        }
      }
    }
    // Moves past all the repeats, also for an empty row, so later rows keep their place.
    row_ += std::min<size_t>(repeat, 1u << 24);
    return okStatus();
  }

  SheetBuilder sheet_;
  size_t row_ = 0;
};

}  // namespace

// Reads each table of content.xml into a sheet, in file order, and stops at the first error
// without giving a partial workbook. An absent content.xml is reported as not being a spreadsheet,
// while a failure to read it keeps its own message.
Result<Workbook> readOds(ZipArchive& zip, const ImportLimits& limits) {
  auto bytes = zip.read("content.xml");
  if (!bytes) return Error{std::string(kNotSpreadsheet)};
  if (!*bytes) return Error{bytes->error()};
  pugi::xml_document xml;
  if (Status s = loadXml(xml, bytes->value(), kNotSpreadsheet); !s) return Error{s.error()};
  const pugi::xml_node spreadsheet =
      childNamed(childNamed(xml.document_element(), "body"), "spreadsheet");
  Workbook out;
  for (const pugi::xml_node& table : spreadsheet.children()) {
    if (localName(table) != "table") continue;
    // A new reader for each table starts again at row 0 with its own cell count, so the limits
    // apply to each sheet and not to the workbook.
    TableReader reader(attributeNamed(table, "name").value(), limits);
    if (Status s = reader.rows(table, 0); !s) return Error{s.error()};
    Result<Sheet> sheet = std::move(reader).finish();
    if (!sheet) return Error{sheet.error()};
    out.sheets.push_back(std::move(sheet).value());
  }
  if (out.sheets.empty()) return Error{"A folha de cálculo não tem nenhuma folha com células."};
  return out;
}

}  // namespace calvara
