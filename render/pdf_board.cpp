// The board of classes: one row per class, one narrow column per day and period.
#include <algorithm>

#include "render/pdf_layout.h"

namespace calvara::pdf {
namespace {

constexpr double kClassColumn = 74;
constexpr double kSmallestFont = 4.8, kLargestFont = 7.5;

// Paints one section. paint() is the entry: it sets w, font and periods from the section and the
// page width, and the other methods rely on them. rowHeight() measures a row and paintRow() draws
// it at that height, so the two must choose the same fonts and inner widths. flow.y moves down
// with the header and with each row.
struct BoardPainter {
  SheetFlow& flow;
  PdfCanvas& canvas;
  const MatrixSection& s;
  double h;  // row height
  bool color;
  double w = 0;  // period column width
  double font = 7.5;
  size_t periods = 0;

  // The size at which each line of the cell fits its width whole, down to the board's smallest:
  // a short label such as "R. Turma" broken in two would make its row, and the board, taller.
  double cellFont(const CellSlot& cell, double width) const {
    double f = font;
    // A line measuring 25 in a width of 20 at font 7.5 asks for 0.999 × 7.5 × 20 / 25 = 5.99. The
    // line that needs the smallest size decides for the cell, and the 0.999 keeps rounding from
    // pushing it over the width again. Below 4.8 the line wraps instead.
    for (const Para& p : cellParas(cell, font)) {
      const double needed = canvas.measure(p.text, p.style);
      if (needed > width) f = std::min(f, 0.999 * font * width / needed);
    }
    return std::max(f, kSmallestFont);
  }

  double rightBorder(size_t column) const {
    // With 6 periods a day, columns 5 and 11 end a day and get the thick border. The test for zero
    // comes first because the remainder needs a divisor.
    return periods > 0 && (column + 1) % periods == 0 ? 1.4 : 0.5;
  }

  void paintHeader() {
    const double top = flow.y;
    const double tableWidth = kClassColumn + w * static_cast<double>(s.days.size() * periods);
    canvas.line(flow.left, top, flow.left + tableWidth, top, 0.8, kGridLine);
    canvas.line(flow.left, top, flow.left, top + 28, 0.8, kGridLine);
    cellFrame(canvas, flow.left, top, kClassColumn, 28, kBand, std::nullopt, {1.4, 0.8});
    canvas.text(flow.left, top + (28 - 8 * 1.15) / 2, kClassColumn, "Turma",
                {Face::kBold, 8, kText}, TextAlign::kCenter);
    const Rgb band = lighten(color ? Rgb{0x4a, 0x25, 0x11} : Rgb{0x44, 0x44, 0x44}, 0.85);
    double x = flow.left + kClassColumn;
    for (const std::string& day : s.days) {
      const double blockWidth = w * static_cast<double>(periods);
      // No right border here, nor for the last period below: the thick line drawn after the
      // periods takes its place.
      cellFrame(canvas, x, top, blockWidth, 13, band, std::nullopt, {0, 0.5});
      canvas.text(x, top + (13 - 7.5 * 1.15) / 2, blockWidth, day, {Face::kBold, 7.5, kText},
                  TextAlign::kCenter);
      for (size_t t = 0; t < periods; ++t) {
        const bool last = t + 1 == periods;
        cellFrame(canvas, x + w * static_cast<double>(t), top + 13, w, 15, kZebra, std::nullopt,
                  {last ? 0.0 : 0.5, 0});
        // times may be shorter than periods; a period without a time gets an empty second line.
        const Block label =
            layout(canvas,
                   {{t < s.periods.size() ? s.periods[t] : "", {Face::kBold, 6.5, kText}},
                    {t < s.times.size() ? s.times[t] : "", {Face::kRegular, 4.6, kSecondary}}},
                   w);
        draw(canvas, label, x + w * static_cast<double>(t), top + 13 + (15 - label.height) / 2, w);
      }
      // The day's block carries the thick right border and the bottom border.
      canvas.line(x + blockWidth, top, x + blockWidth, top + 28, 1.4, kGridLine);
      canvas.line(x, top + 28, x + blockWidth, top + 28, 0.8, kGridLine);
      x += blockWidth;
    }
    flow.y += 28;
  }

  double rowHeight(const MatrixRow& row) const {
    double needed = h;
    for (size_t c = 0; c < row.cells.size(); ++c) {
      const CellSlot& cell = row.cells[c];
      // Empty slots and the continued part of a lesson add no height; the lesson itself is
      // measured across its span.
      if (!cell || std::holds_alternative<ContCell>(*cell)) continue;
      const auto* lesson = std::get_if<LessonCell>(&*cell);
      const double width = w * (lesson ? lesson->span : 1) - 2;
      needed = std::max(needed,
                        layout(canvas, cellParas(cell, cellFont(cell, width)), width).height + 2);
    }
    const Block label =
        layout(canvas, {{row.label, {Face::kBold, 7, kText}, TextAlign::kLeft}}, kClassColumn - 6);
    return std::max(needed, label.height + 6);
  }

  void paintRow(const MatrixRow& row, size_t index, double rh) {
    const double top = flow.y;
    canvas.line(flow.left, top, flow.left, top + rh, 0.8, kGridLine);
    // Only the class cell is striped. index counts from the start of the section, so the stripes
    // carry on over a page break.
    const std::optional<Rgb> zebra = index % 2 == 1 ? std::optional<Rgb>(kZebra) : std::nullopt;
    cellFrame(canvas, flow.left, top, kClassColumn, rh, zebra, std::nullopt, {1.4, 0.5});
    const Block label =
        layout(canvas, {{row.label, {Face::kBold, 7, kText}, TextAlign::kLeft}}, kClassColumn - 6);
    draw(canvas, label, flow.left + 3, top + (rh - label.height) / 2, kClassColumn - 6);
    for (size_t c = 0; c < row.cells.size(); ++c) {
      const CellSlot& cell = row.cells[c];
      if (cell && std::holds_alternative<ContCell>(*cell)) continue;
      const auto* lesson = cell ? std::get_if<LessonCell>(&*cell) : nullptr;
      const size_t span = lesson ? static_cast<size_t>(lesson->span) : 1;
      // A span is cut at the end of the row: a lesson of 3 periods in column 4 of a row of 6 cells
      // covers columns 4 and 5.
      const size_t lastColumn = std::min(c + span, row.cells.size()) - 1;
      const double x = flow.left + kClassColumn + w * static_cast<double>(c);
      const double width = w * static_cast<double>(lastColumn - c + 1);
      const CellLook look = cellLook(cell, color);
      cellFrame(canvas, x, top, width, rh, look.background, look.bar,
                {rightBorder(lastColumn), 0.5}, 1.5);
      const Block text = layout(canvas, cellParas(cell, cellFont(cell, width - 2)), width - 2);
      draw(canvas, text, x + 1, top + (rh - text.height) / 2, width - 2);
    }
    flow.y += rh;
  }

  void paint(bool first) {
    periods = s.periods.size();
    w = (flow.width - kClassColumn) /
        static_cast<double>(std::max<size_t>(1, s.days.size() * periods));
    // The tighter of width and height decides: w 26 and h 18 give min(6.05, 6.92) = 6.05.
    font = std::clamp(std::min(w / 4.3, h / 2.6), kSmallestFont, kLargestFont);
    if (!first && !flow.atTop()) flow.y += 8;
    // Title, header and first row are kept together, so a title is not left alone at the foot of a
    // page. rowHeight needs w and font, set above.
    const double firstRow = s.rows.empty() ? 0 : rowHeight(s.rows[0]);
    if (!flow.fits(16 + 28 + firstRow)) flow.newPage();
    canvas.text(flow.left, flow.y, flow.width, s.title, {Face::kBold, 10, kText}, TextAlign::kLeft);
    flow.y += 16;
    paintHeader();
    for (size_t r = 0; r < s.rows.size(); ++r) {
      const double rh = rowHeight(s.rows[r]);
      // A row is not split between pages, and the header is repeated above the rows that follow.
      if (!flow.fits(rh)) {
        flow.newPage();
        paintHeader();
      }
      paintRow(s.rows[r], r, rh);
    }
  }
};

}  // namespace

void drawBoard(SheetFlow& flow, const ExportSheet& sheet, const PrintOptions& options) {
  const double sections = static_cast<double>(sheet.matrices.size());
  size_t rows = 0;
  for (const MatrixSection& s : sheet.matrices) rows += s.rows.size();
  // 44 is a section's title (16) and header (28), 8 the gap between sections. With 500 points
  // available, 2 sections and 20 rows, h is (500 − 96) / 20 = 20.2. When there are too many rows,
  // h stops at 15 and the board runs on to further pages.
  const double h = std::clamp((flow.available(sheet.notes) - (44 * sections + 8 * (sections - 1))) /
                                  static_cast<double>(std::max<size_t>(1, rows)),
                              15.0, 30.0);
  for (size_t i = 0; i < sheet.matrices.size(); ++i) {
    BoardPainter{flow, flow.canvas, sheet.matrices[i], h, options.color}.paint(i == 0);
  }
}

}  // namespace calvara::pdf
