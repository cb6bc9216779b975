// What the PDF's page flow shares between the header, the bodies of each kind and the notes:
// the page frame of one sheet (margins, the running position, page breaks), paragraphs laid
// out in a box, and cells with their backgrounds, bars and borders.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/export/sheet.h"
#include "core/model/document.h"
#include "render/pdf_canvas.h"

namespace calvara::pdf {

inline constexpr double kMm = 72.0 / 25.4;
inline constexpr double kMargin = 10 * kMm;
inline constexpr double kFooterBand = 16;
inline constexpr double kHeaderHeight = 58;
inline constexpr double kHeaderGap = 6;
inline constexpr double kSafety = 18;
inline constexpr double kSignatureAllowance = 46;

inline const Rgb kGridLine{0x9a, 0x9a, 0x9a};
inline const Rgb kSecondary{0x66, 0x66, 0x66};
inline const Rgb kWarning{0xc9, 0x2a, 0x2a};
inline const Rgb kText{0x11, 0x11, 0x11};
inline const Rgb kDetail{0x33, 0x33, 0x33};
inline const Rgb kConflictBack{0xff, 0xe3, 0xe3};
inline const Rgb kConflictBar{0xe0, 0x31, 0x31};
inline const Rgb kFreeBack{0xeb, 0xfb, 0xee};
inline const Rgb kFreeText{0x2b, 0x8a, 0x3e};
inline const Rgb kBand{0xf1, 0xf3, 0xf5};
inline const Rgb kZebra{0xf8, 0xf9, 0xfa};
inline const Rgb kTotal{0xe9, 0xec, 0xef};

// One paragraph of a box: UTF-8 text, its style, alignment and the space above it.
struct Para {
  std::string text;
  TextStyle style;
  TextAlign align = TextAlign::kCenter;
  double spaceBefore = 0;
};

// Paragraphs wrapped to a width, ready to draw.
struct Block {
  struct Line {
    std::string text;
    const Para* para;
    double top;
  };
  std::vector<Para> paras;
  std::vector<Line> lines;
  double height = 0;
};
Block layout(const PdfCanvas& canvas, std::vector<Para> paras, double width);
// Draws the block at (x, top) within `width`.
void draw(PdfCanvas& canvas, const Block& block, double x, double top, double width);

struct Borders {
  double right = 0.8;
  double bottom = 0.8;
  Rgb rightColor = kGridLine;
};

// A cell's background and left bar, then its right and bottom borders.
void cellFrame(PdfCanvas& canvas, double x, double y, double w, double h,
               const std::optional<Rgb>& background, const std::optional<Rgb>& bar,
               const Borders& borders, double barWidth = 2.5);

// The background and bar of a grid or board cell by its kind and colour.
struct CellLook {
  std::optional<Rgb> background;
  std::optional<Rgb> bar;
};
CellLook cellLook(const CellSlot& cell, bool color);
// The paragraphs of a grid or board cell at font size f.
std::vector<Para> cellParas(const CellSlot& cell, double f);

// The frame of one sheet across its pages.
class SheetFlow {
 public:
  SheetFlow(PdfCanvas& canvas, const ExportSheet& sheet, double signatureAllowance);

  PdfCanvas& canvas;
  const double pageWidth, pageHeight;
  const double left = kMargin;
  const double width;  // usable width
  const double limit;  // lowest y the content may reach
  double y = kMargin;

  // A further page of the same size; the position moves to its top.
  void newPage();
  bool fits(double height) const { return y + height <= limit + 0.01; }
  bool atTop() const { return y <= pageTop_ + 0.01; }
  // The height grids and boards may use: the page below the header, less the room that the
  // notes and the signature lines will take.
  double available(const std::vector<std::string>& notes) const;
  void markTop() { pageTop_ = y; }

 private:
  double signatureAllowance_;
  double pageTop_ = kMargin;
};

// Bodies by kind, drawn from the flow's position on.
void drawGrids(SheetFlow& flow, const ExportSheet& sheet, const PrintOptions& options);
void drawBoard(SheetFlow& flow, const ExportSheet& sheet, const PrintOptions& options);
void drawTable(SheetFlow& flow, const ExportSheet& sheet);

}  // namespace calvara::pdf
