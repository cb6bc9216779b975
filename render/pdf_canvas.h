// A thin drawing surface over libharu for the sheet layout: pages measured from their top-left
// corner in points, three faces of Liberation Sans (Helvetica's widths, Latin, Greek and
// Cyrillic) embedded as subsets with Unicode text, text measured with the faces' widths, filled
// boxes, lines and images. Texts are UTF-8 in and pass through printableText's rules. Writer
// failures are kept, not thrown.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "render/colors.h"
#include "render/logo.h"

typedef void* HPDF_HANDLE;

namespace calvara {

enum class Face { kRegular, kBold, kOblique };
enum class TextAlign { kLeft, kCenter, kRight };

// Where the embedded fonts are read from (Debian's fonts-liberation2).
inline constexpr std::string_view kFontFolder = "/usr/share/fonts/truetype/liberation2";

// One run of text to lay out in a box.
struct TextStyle {
  Face face = Face::kRegular;
  double size = 8;
  Rgb color{0x11, 0x11, 0x11};
  double lineHeight = 1.15;
  double charSpace = 0;
};

// An image embedded once in the document, to be drawn on any of its pages.
struct PdfImage {
  HPDF_HANDLE handle = nullptr;
  double width = 0, height = 0;  // pixels
};

class PdfCanvas {
 public:
  PdfCanvas();
  ~PdfCanvas();
  PdfCanvas(const PdfCanvas&) = delete;
  PdfCanvas& operator=(const PdfCanvas&) = delete;

  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }

  void addPage(double width, double height);
  int pageCount() const { return static_cast<int>(pages_.size()); }
  void usePage(int index);
  double pageWidth() const { return width_; }
  double pageHeight() const { return height_; }

  double measure(std::string_view text, const TextStyle& style) const;
  // The lines of the text within `width`, broken at spaces and line feeds: words are never
  // hyphenated; a word wider than the line is broken after its last fitting "/" or "-", else
  // between characters, so that nothing runs out of its box. Time grows with the text's length.
  std::vector<std::string> wrap(std::string_view text, const TextStyle& style, double width) const;

  void fillRect(double x, double y, double w, double h, const Rgb& color);
  void line(double x1, double y1, double x2, double y2, double width, const Rgb& color);
  // One line of text whose line box starts at `top`, placed in [x, x + width].
  void text(double x, double top, double width, std::string_view text, const TextStyle& style,
            TextAlign align);
  std::optional<PdfImage> embed(const LogoImage& logo);
  // The image scaled to fit in the box, keeping its proportions, centred in it.
  void image(const PdfImage& image, double x, double y, double w, double h);

  void setInfo(std::string_view title, std::string_view author);
  // The finished file, or empty after a failure.
  std::string save();

  void fail(std::string message);

 private:
  // Advance of a character in thousandths of the font size.
  double advance(Face face, char32_t c) const;

  HPDF_HANDLE doc_ = nullptr;
  HPDF_HANDLE fonts_[3] = {};
  mutable std::array<std::vector<short>, 3> advances_;  // per face, by character; -1: not read
  std::vector<HPDF_HANDLE> pages_;
  HPDF_HANDLE page_ = nullptr;
  double width_ = 0, height_ = 0;
  std::string error_;
};

}  // namespace calvara
