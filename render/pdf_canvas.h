// A thin drawing surface over libharu for the sheet layout: pages measured from their top-left
// corner in points, the three standard Helvetica faces with the Windows Latin-1 encoding (every
// Portuguese letter, ordinals, dashes and the middle dot), text measured with the faces'
// metrics, filled boxes, lines and images. Writer failures are kept, not thrown.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "render/colors.h"
#include "render/logo.h"

typedef void* HPDF_HANDLE;

namespace calvara {

enum class Face { kRegular, kBold, kOblique };
enum class TextAlign { kLeft, kCenter, kRight };

// UTF-8 to Windows-1252; characters it lacks become "?", control characters blanks.
std::string toWinAnsi(std::string_view utf8);

// One run of text to lay out in a box.
struct TextStyle {
  Face face = Face::kRegular;
  double size = 8;
  Rgb color{0x11, 0x11, 0x11};
  double lineHeight = 1.15;
  double charSpace = 0;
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

  // Width of Windows-1252 text.
  double measure(std::string_view text, const TextStyle& style) const;
  // The lines of the text within `width`: words are never hyphenated; a word wider than the
  // line is broken between characters so that nothing runs out of its box.
  std::vector<std::string> wrap(std::string_view text, const TextStyle& style, double width) const;

  void fillRect(double x, double y, double w, double h, const Rgb& color);
  void line(double x1, double y1, double x2, double y2, double width, const Rgb& color);
  // One line of Windows-1252 text whose line box starts at `top`, placed in [x, x + width].
  void text(double x, double top, double width, std::string_view text, const TextStyle& style,
            TextAlign align);
  // The image scaled to fit in the box, keeping its proportions, centred in it.
  void image(const LogoImage& logo, double x, double y, double w, double h);

  // Document properties; texts in UTF-8.
  void setInfo(std::string_view title, std::string_view author);
  // The finished file, or empty after a failure.
  std::string save();

  void fail(std::string message);

 private:
  HPDF_HANDLE doc_ = nullptr;
  HPDF_HANDLE fonts_[3] = {};
  std::vector<HPDF_HANDLE> pages_;
  HPDF_HANDLE page_ = nullptr;
  double width_ = 0, height_ = 0;
  std::string error_;
};

}  // namespace calvara
