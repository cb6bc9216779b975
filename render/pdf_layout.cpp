/*
 * Wraps styled paragraphs into measured blocks, paints blocks and cell frames, and tracks the
 * position of one sheet over its pages. The work has two steps: layout finds the lines and their
 * height without drawing, which lets a caller compare the height with SheetFlow::fits or
 * available, and draw then places the same lines. For a cell, cellParas supplies the paragraphs
 * and cellLook the colours that cellFrame fills in before the text goes on top.
 */
#include "render/pdf_layout.h"

#include <cmath>

namespace calvara::pdf {

Block layout(const PdfCanvas& canvas, std::vector<Para> paras, double width) {
  Block block;
  // The loop must run over the block's own paragraphs, because the lines store pointers to them.
  block.paras = std::move(paras);
  double y = 0;
  for (const Para& p : block.paras) {
    y += p.spaceBefore;
    for (std::string& line : canvas.wrap(p.text, p.style, width)) {
      block.lines.push_back({std::move(line), &p, y});
      y += p.style.size * p.style.lineHeight;
    }
  }
  block.height = y;
  return block;
}

void draw(PdfCanvas& canvas, const Block& block, double x, double top, double width) {
  for (const Block::Line& line : block.lines) {
    canvas.text(x, top + line.top, width, line.text, line.para->style, line.para->align);
  }
}

void cellFrame(PdfCanvas& canvas, double x, double y, double w, double h,
               const std::optional<Rgb>& background, const std::optional<Rgb>& bar,
               const Borders& borders, double barWidth) {
  // Painted from back to front: the bar covers the background's left edge and the borders stay
  // visible over both.
  if (background) canvas.fillRect(x, y, w, h, *background);
  if (bar) canvas.fillRect(x, y, barWidth, h, *bar);
  if (borders.right > 0) canvas.line(x + w, y, x + w, y + h, borders.right, borders.rightColor);
  if (borders.bottom > 0) canvas.line(x, y + h, x + w, y + h, borders.bottom, kGridLine);
}

CellLook cellLook(const CellSlot& cell, bool color) {
  if (!cell) return {};
  if (std::holds_alternative<FreeCell>(*cell)) {
    return {color ? std::optional<Rgb>(kFreeBack) : std::nullopt, std::nullopt};
  }
  std::optional<std::string> text;
  if (const auto* lesson = std::get_if<LessonCell>(&*cell)) {
    // A conflict takes precedence over the lesson's own colour and shows even when colour is off.
    if (lesson->conflict) return {kConflictBack, kConflictBar};
    text = lesson->color;
  } else {
    text = std::get<ContCell>(*cell).color;
  }
  const std::optional<Rgb> c = text ? parseColor(*text) : std::nullopt;
  if (!c) return {};
  return {lighten(*c, 0.8), *c};
}

std::vector<Para> cellParas(const CellSlot& cell, double f) {
  std::vector<Para> out;
  if (!cell) return out;
  if (const auto* free = std::get_if<FreeCell>(&*cell)) {
    out.push_back({free->text, {Face::kOblique, 0.9 * f, kFreeText}});
    return out;
  }
  // A continuation cell yields nothing, so a long lesson's text appears in its first row alone.
  const auto* lesson = std::get_if<LessonCell>(&*cell);
  if (!lesson) return out;
  for (size_t i = 0; i < lesson->lines.size(); ++i) {
    const bool main = i == 0 || lesson->list;
    TextStyle style{i == 0 && !lesson->list ? Face::kBold : Face::kRegular, main ? f : 0.88 * f,
                    main ? kText : kDetail};
    out.push_back({lesson->lines[i], style});
  }
  return out;
}

namespace {

// Portrait width and height of the paper, in points; landscape swaps them.
std::pair<double, double> pageSize(const ExportSheet& sheet) {
  // Millimetres to points: 210 × 72 / 25.4 is 595.3.
  const double w = (sheet.paper == Paper::kA3 ? 297 : 210) * kMm;
  const double h = (sheet.paper == Paper::kA3 ? 420 : 297) * kMm;
  return sheet.orientation == Orientation::kLandscape ? std::pair{h, w} : std::pair{w, h};
}

}  // namespace

// Members are initialised in the order the class declares them, and width and limit read the page
// size set before them.
SheetFlow::SheetFlow(PdfCanvas& c, const ExportSheet& sheet, double signatureAllowance)
    : canvas(c),
      pageWidth(pageSize(sheet).first),
      pageHeight(pageSize(sheet).second),
      width(pageWidth - 2 * kMargin),
      limit(pageHeight - kMargin - kFooterBand),
      signatureAllowance_(signatureAllowance) {
  canvas.addPage(pageWidth, pageHeight);
}

void SheetFlow::newPage() {
  canvas.addPage(pageWidth, pageHeight);
  y = kMargin;
  // Remembered so that atTop holds until the position moves down.
  pageTop_ = y;
}

double SheetFlow::available(const std::vector<std::string>& notes) const {
  double notesHeight = 0;
  for (const std::string& note : notes) {
    // Measured as the notes will be printed: 7 pt, 4 above each.
    notesHeight +=
        4 +
        layout(canvas, {{note, {Face::kRegular, 7, kSecondary}, TextAlign::kLeft}}, width).height;
  }
  return pageHeight - 2 * kMargin - kFooterBand - kHeaderHeight - kHeaderGap - signatureAllowance_ -
         notesHeight - kSafety;
}

}  // namespace calvara::pdf
