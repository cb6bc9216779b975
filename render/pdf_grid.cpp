// Timetable grids: periods down, days (or rooms) across, at the largest font size with which
// the grids fit their page.
#include <algorithm>

#include "core/util/text.h"
#include "render/pdf_layout.h"

namespace calvara::pdf {
namespace {

constexpr double kPeriodColumn = 62;
// Tried from first to last, so the order must stay descending for the first size that fits to be
// the largest.
constexpr double kSizes[] = {9.5, 9, 8.5, 8, 7.5, 7, 6.5};

struct GridGeometry {
  const GridSection* section;
  double columnWidth;
};

// Text gets 3 points on both sides, the same inset paintRow uses; a different width here would
// wrap the text differently from what is drawn. An empty or continuation cell has no paragraphs
// and measures 5.
double cellHeight(const PdfCanvas& canvas, const CellSlot& cell, double f, double width) {
  return layout(canvas, cellParas(cell, f), width - 6).height + 5;
}

double neededRowHeight(const PdfCanvas& canvas, const GridGeometry& g, size_t row, double f) {
  double h = 18;
  for (const CellSlot& cell : g.section->cells[row]) {
    h = std::max(h, cellHeight(canvas, cell, f, g.columnWidth));
  }
  return h;
}

// Height that does not depend on the font size: 16 for a title, 20 or 30 allowed for the heading
// and 11 per break band. The 16 and 11 must match what GridPainter adds to the flow's position.
double fixedHeight(const GridSection& s) {
  double h = (s.title.empty() ? 0 : 16) + (s.columns.size() > 10 ? 30 : 20);
  for (const PeriodRow& r : s.rows) h += r.breakAfter ? 11 : 0;
  return h;
}

// The base row height with which the sections fit in `available` at size f, if they do.
std::optional<double> fitting(const PdfCanvas& canvas, const std::vector<GridGeometry>& set,
                              double f, double available) {
  // The set must not be empty, as size() - 1 is unsigned and would wrap; drawGrids returns before
  // choose in that case.
  double fixed = 8 * static_cast<double>(set.size() - 1);
  size_t rows = 0;
  for (const GridGeometry& g : set) {
    fixed += fixedHeight(*g.section);
    rows += g.section->rows.size();
  }
  // Shares the remaining height evenly among the rows. With 500 available, 60 fixed and 8 rows the
  // base is 55; with 40 rows the share of 11 is raised to 18.
  const double base =
      std::clamp((available - fixed) / static_cast<double>(std::max<size_t>(1, rows)), 18.0, 70.0);
  // Summed again because a row with much text outgrows the base: one that needs 80 against a base
  // of 55 adds 25, and the set no longer fits at this size.
  double total = fixed;
  for (const GridGeometry& g : set) {
    for (size_t r = 0; r < g.section->rows.size(); ++r) {
      total += std::max(base, neededRowHeight(canvas, g, r, f));
    }
  }
  // Rows at the base height fill the height exactly, give or take the rounding of the sums.
  if (total > available + 0.01) return std::nullopt;
  return base;
}

struct Choice {
  double font = 6.5;
  double rowHeight = 18;
  bool split = false;
};

// Prefers all grids together at the largest size that fits, then a page per grid with one size
// common to all. If even that fails, the smallest size is used and GridPainter breaks the rows
// over pages.
Choice choose(const PdfCanvas& canvas, const std::vector<GridGeometry>& grids, double available) {
  for (double f : kSizes) {
    if (auto base = fitting(canvas, grids, f, available)) return {f, *base, false};
  }
  if (grids.size() > 1) {
    for (double f : kSizes) {
      double smallest = 70;
      bool all = true;
      for (const GridGeometry& g : grids) {
        auto base = fitting(canvas, {g}, f, available);
        if (!base) {
          all = false;
          break;
        }
        smallest = std::min(smallest, *base);
      }
      if (all) return {f, smallest, true};
    }
  }
  return {6.5, 18, grids.size() > 1};
}

class GridPainter {
 public:
  GridPainter(SheetFlow& flow, const GridGeometry& g, double font, double rowHeight, bool color)
      : flow_(flow),
        canvas_(flow.canvas),
        g_(g),
        font_(font),
        rowHeight_(rowHeight),
        color_(color),
        headerBack_(lighten(color ? Rgb{0x4a, 0x25, 0x11} : Rgb{0x44, 0x44, 0x44}, 0.88)) {}

  void paint() {
    const GridSection& s = *g_.section;
    if (!s.title.empty()) {
      // The title, heading and first row move together, so a title or heading is not left alone at
      // the foot of a page.
      if (!flow_.fits(16 + header().height + firstRowHeight())) flow_.newPage();
      const Block title =
          layout(canvas_, {{s.title, {Face::kBold, 10, kText}, TextAlign::kLeft}}, flow_.width);
      draw(canvas_, title, flow_.left, flow_.y, flow_.width);
      flow_.y += 16;
    } else if (!flow_.fits(header().height + firstRowHeight())) {
      flow_.newPage();
    }
    paintHeader();
    for (size_t r = 0; r < s.rows.size(); ++r) {
      const double h = std::max(rowHeight_, neededRowHeight(canvas_, g_, r, font_));
      const double band = s.rows[r].breakAfter ? 11 : 0;
      if (!flow_.fits(h + band)) {
        flow_.newPage();
        paintHeader();  // the day headings again at the top of the new page
      }
      paintRow(r, h);
    }
  }

 private:
  struct Header {
    std::vector<Block> cells;
    double height = 20;
  };

  const Header& header() {
    // Laid out once and kept, because the height is needed for the page check and again on each
    // page that repeats the heading.
    if (header_) return *header_;
    Header h;
    const GridSection& s = *g_.section;
    const double size = s.columns.size() > 8 ? 7 : 8.5;
    h.cells.push_back(layout(canvas_, {{"Tempo", {Face::kBold, 8, kText}}}, kPeriodColumn - 4));
    for (const std::string& c : s.columns) {
      h.cells.push_back(layout(canvas_, {{c, {Face::kBold, size, kText}}}, g_.columnWidth - 4));
    }
    for (const Block& b : h.cells) h.height = std::max(h.height, b.height + 4);
    // Moving keeps the paragraphs where they are in memory; the lines point at them, and a copied
    // block would still point into the old one.
    header_ = std::move(h);
    return *header_;
  }

  double firstRowHeight() {
    return g_.section->rows.empty() ? 0
                                    : std::max(rowHeight_, neededRowHeight(canvas_, g_, 0, font_));
  }

  double tableWidth() const {
    return kPeriodColumn + g_.columnWidth * static_cast<double>(g_.section->columns.size());
  }

  void paintHeader() {
    const Header& h = header();
    const double top = flow_.y;
    // Draws the table's top and left edges; cellFrame adds the right and bottom of each cell, so
    // neighbours share one line.
    canvas_.line(flow_.left, top, flow_.left + tableWidth(), top, 0.8, kGridLine);
    canvas_.line(flow_.left, top, flow_.left, top + h.height, 0.8, kGridLine);
    double x = flow_.left;
    for (size_t i = 0; i < h.cells.size(); ++i) {
      const double w = i == 0 ? kPeriodColumn : g_.columnWidth;
      cellFrame(canvas_, x, top, w, h.height, headerBack_, std::nullopt, {});
      draw(canvas_, h.cells[i], x + 2, top + (h.height - h.cells[i].height) / 2, w - 4);
      x += w;
    }
    flow_.y += h.height;
  }

  void paintRow(size_t r, double h) {
    const GridSection& s = *g_.section;
    const PeriodRow& row = s.rows[r];
    const double top = flow_.y;
    canvas_.line(flow_.left, top, flow_.left, top + h, 0.8, kGridLine);
    cellFrame(canvas_, flow_.left, top, kPeriodColumn, h, std::nullopt, std::nullopt, {});
    const Block label = layout(
        canvas_,
        {{row.label, {Face::kBold, 8.5, kText}}, {row.time, {Face::kRegular, 7, kSecondary}}},
        kPeriodColumn - 4);
    draw(canvas_, label, flow_.left + 2, top + (h - label.height) / 2, kPeriodColumn - 4);

    double x = flow_.left + kPeriodColumn;
    for (const CellSlot& cell : s.cells[r]) {
      const CellLook look = cellLook(cell, color_);
      // A lesson over several periods loses the line beneath its rows until the last one: with
      // span 3, the lesson and the first continuation drop it and the continuation marked last
      // keeps it.
      Borders borders;
      if (cell) {
        if (const auto* lesson = std::get_if<LessonCell>(&*cell)) {
          if (lesson->span > 1) borders.bottom = 0;
        } else if (const auto* cont = std::get_if<ContCell>(&*cell)) {
          if (!cont->last) borders.bottom = 0;
        }
      }
      cellFrame(canvas_, x, top, g_.columnWidth, h, look.background, look.bar, borders);
      const Block text = layout(canvas_, cellParas(cell, font_), g_.columnWidth - 6);
      draw(canvas_, text, x + 3, top + (h - text.height) / 2, g_.columnWidth - 6);
      x += g_.columnWidth;
    }
    flow_.y += h;

    if (row.breakAfter) {
      const double bandTop = flow_.y;
      canvas_.line(flow_.left, bandTop, flow_.left, bandTop + 11, 0.8, kGridLine);
      cellFrame(canvas_, flow_.left, bandTop, tableWidth(), 11, kBand, std::nullopt, {});
      const TextStyle style{Face::kRegular, 6.5, kSecondary, 1.15, 0.5};
      canvas_.text(flow_.left, bandTop + (11 - 6.5 * 1.15) / 2, tableWidth(),
                   upperText(*row.breakAfter), style, TextAlign::kCenter);
      flow_.y += 11;
    }
  }

  SheetFlow& flow_;
  PdfCanvas& canvas_;
  const GridGeometry& g_;
  double font_;
  double rowHeight_;
  bool color_;
  Rgb headerBack_;
  std::optional<Header> header_;
};

}  // namespace

void drawGrids(SheetFlow& flow, const ExportSheet& sheet, const PrintOptions& options) {
  std::vector<GridGeometry> grids;
  for (const GridSection& s : sheet.grids) {
    grids.push_back({&s, (flow.width - kPeriodColumn) /
                             static_cast<double>(std::max<size_t>(1, s.columns.size()))});
  }
  if (grids.empty()) return;
  const Choice choice = choose(flow.canvas, grids, flow.available(sheet.notes));
  for (size_t i = 0; i < grids.size(); ++i) {
    if (i > 0) {
      if (choice.split) {
        flow.newPage();
      } else if (!flow.atTop()) {
        // The gap that fitting counted between grids; at the top of a page it is left out.
        flow.y += 8;
      }
    }
    GridPainter(flow, grids[i], choice.font, choice.rowHeight, options.color).paint();
  }
}

}  // namespace calvara::pdf
