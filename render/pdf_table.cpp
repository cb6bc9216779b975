// Table sheets: a heading row repeated on every page, then one row per table row.
#include <algorithm>
#include <numeric>

#include "core/util/json_text.h"
#include "render/pdf_layout.h"

namespace calvara::pdf {
namespace {

std::string valueText(const TableValue& v) {
  if (const auto* text = std::get_if<std::string>(&v)) return *text;
  std::string out;
  appendJsonNumber(out, std::get<double>(v));
  return out;
}

TextAlign alignOf(const TableColumn& c) {
  return c.align == Align::kCenter ? TextAlign::kCenter : TextAlign::kLeft;
}

}  // namespace

void drawTable(SheetFlow& flow, const ExportSheet& sheet) {
  PdfCanvas& canvas = flow.canvas;
  const double sum = std::accumulate(sheet.columns.begin(), sheet.columns.end(), 0.0,
                                     [](double a, const TableColumn& c) { return a + c.width; });
  std::vector<double> widths;
  // Column widths are relative: with 2, 1 and 1 on a page 800 wide the columns get 400, 200 and
  // 200.
  for (const TableColumn& c : sheet.columns) widths.push_back(flow.width * c.width / sum);
  // Lowest height of a body row; text that wraps can raise it.
  const double minRow = sheet.columns.size() == 7 ? 30 : 14;

  std::vector<Block> heading;
  double headingHeight = 0;
  for (size_t c = 0; c < sheet.columns.size(); ++c) {
    heading.push_back(layout(
        canvas, {{sheet.columns[c].label, {Face::kBold, 8, kText}, alignOf(sheet.columns[c])}},
        widths[c] - 6));
    // The 8 is 4 above and 4 below the text, as paintHeading's offset of 4 assumes.
    headingHeight = std::max(headingHeight, heading.back().height + 8);
  }
  // Draws at the flow's position and moves it down, so it can be called again after newPage; the
  // heading blocks are laid out once.
  auto paintHeading = [&] {
    const double top = flow.y;
    canvas.line(flow.left, top, flow.left + flow.width, top, 0.8, kGridLine);
    canvas.line(flow.left, top, flow.left, top + headingHeight, 0.8, kGridLine);
    double x = flow.left;
    for (size_t c = 0; c < heading.size(); ++c) {
      cellFrame(canvas, x, top, widths[c], headingHeight, kBand, std::nullopt, {0.8, 0.8});
      draw(canvas, heading[c], x + 3, top + 4, widths[c] - 6);
      x += widths[c];
    }
    flow.y += headingHeight;
  };
  // With no columns the loops above did not run, so the zero sum divided nothing.
  if (sheet.columns.empty()) return;
  // Keeps the heading together with at least one row of the lowest height.
  if (!flow.fits(headingHeight + minRow)) flow.newPage();
  paintHeading();

  for (const TableRow& row : sheet.rows) {
    const bool strong = row.style != RowStyle::kNormal;
    std::vector<Block> cells;
    double height = minRow;
    for (size_t c = 0; c < sheet.columns.size(); ++c) {
      // A row may have fewer cells than there are columns; the rest are drawn empty so that the
      // frame stays complete.
      const std::string text = c < row.cells.size() ? valueText(row.cells[c]) : "";
      cells.push_back(layout(
          canvas,
          {{text, {strong ? Face::kBold : Face::kRegular, 8, kText}, alignOf(sheet.columns[c])}},
          widths[c] - 6));
      height = std::max(height, cells.back().height + 4);
    }
    // Checked with the row's full height, since a row is not divided between pages.
    if (!flow.fits(height)) {
      flow.newPage();
      paintHeading();
    }
    const std::optional<Rgb> back = row.style == RowStyle::kTotal      ? std::optional<Rgb>(kTotal)
                                    : row.style == RowStyle::kSubtotal ? std::optional<Rgb>(kZebra)
                                                                       : std::nullopt;
    const double top = flow.y;
    canvas.line(flow.left, top, flow.left, top + height, 0.8, kGridLine);
    double x = flow.left;
    for (size_t c = 0; c < cells.size(); ++c) {
      // The line below a subtotal is 1.2 thick, the others 0.5.
      cellFrame(canvas, x, top, widths[c], height, back, std::nullopt,
                {0.8, row.style == RowStyle::kSubtotal ? 1.2 : 0.5});
      draw(canvas, cells[c], x + 3, top + 2, widths[c] - 6);
      x += widths[c];
    }
    flow.y += height;
  }
}

}  // namespace calvara::pdf
