#include "render/pdf_canvas.h"

#include <hpdf.h>
#include <hpdf_doc.h>

#include <algorithm>
#include <cmath>

#include "core/util/text.h"

namespace calvara {
namespace {

void onError(HPDF_STATUS code, HPDF_STATUS detail, void* user) {
  auto* canvas = static_cast<PdfCanvas*>(user);
  canvas->fail("Erro do gerador de PDF (" + std::to_string(code) + "/" + std::to_string(detail) +
               ").");
}

unsigned decode(std::string_view s, size_t& p) {
  const size_t n = utf8Length(s, p);
  if (n == 0) {
    ++p;
    return 0xFFFD;
  }
  auto b = [&](size_t i) { return static_cast<unsigned char>(s[p + i]); };
  unsigned cp = n == 1   ? b(0)
                : n == 2 ? ((b(0) & 0x1Fu) << 6) | (b(1) & 0x3Fu)
                : n == 3 ? ((b(0) & 0x0Fu) << 12) | ((b(1) & 0x3Fu) << 6) | (b(2) & 0x3Fu)
                         : ((b(0) & 0x07u) << 18) | ((b(1) & 0x3Fu) << 12) | ((b(2) & 0x3Fu) << 6) |
                               (b(3) & 0x3Fu);
  p += n;
  return cp;
}

// The characters of 0x80–0x9F that Windows-1252 has.
char winAnsiHigh(unsigned cp) {
  static constexpr std::pair<unsigned, unsigned char> kTable[] = {
      {0x20AC, 0x80}, {0x201A, 0x82}, {0x0192, 0x83}, {0x201E, 0x84}, {0x2026, 0x85},
      {0x2020, 0x86}, {0x2021, 0x87}, {0x02C6, 0x88}, {0x2030, 0x89}, {0x0160, 0x8A},
      {0x2039, 0x8B}, {0x0152, 0x8C}, {0x017D, 0x8E}, {0x2018, 0x91}, {0x2019, 0x92},
      {0x201C, 0x93}, {0x201D, 0x94}, {0x2022, 0x95}, {0x2013, 0x96}, {0x2014, 0x97},
      {0x02DC, 0x98}, {0x2122, 0x99}, {0x0161, 0x9A}, {0x203A, 0x9B}, {0x0153, 0x9C},
      {0x017E, 0x9E}, {0x0178, 0x9F}};
  for (const auto& [code, byte] : kTable) {
    if (code == cp) return static_cast<char>(byte);
  }
  return '?';
}

HPDF_Page page(HPDF_HANDLE h) { return static_cast<HPDF_Page>(h); }
HPDF_Font font(HPDF_HANDLE h) { return static_cast<HPDF_Font>(h); }

void setFill(HPDF_Page p, const Rgb& c) {
  HPDF_Page_SetRGBFill(p, static_cast<HPDF_REAL>(c.r / 255), static_cast<HPDF_REAL>(c.g / 255),
                       static_cast<HPDF_REAL>(c.b / 255));
}

}  // namespace

std::string toWinAnsi(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (size_t p = 0; p < utf8.size();) {
    const unsigned cp = decode(utf8, p);
    if (cp < 0x20) {
      out += ' ';
    } else if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
      out += static_cast<char>(cp);
    } else {
      out += winAnsiHigh(cp);
    }
  }
  return out;
}

PdfCanvas::PdfCanvas() {
  HPDF_Doc doc = HPDF_New(onError, this);
  doc_ = doc;
  if (!doc) {
    fail("Não foi possível iniciar o gerador de PDF.");
    return;
  }
  HPDF_SetCompressionMode(doc, HPDF_COMP_ALL);
  const char* names[3] = {"Helvetica", "Helvetica-Bold", "Helvetica-Oblique"};
  for (int i = 0; i < 3; ++i) fonts_[i] = HPDF_GetFont(doc, names[i], "CP1252");
}

PdfCanvas::~PdfCanvas() {
  if (doc_) HPDF_Free(static_cast<HPDF_Doc>(doc_));
}

void PdfCanvas::fail(std::string message) {
  if (error_.empty()) error_ = std::move(message);
}

void PdfCanvas::addPage(double width, double height) {
  if (!ok()) return;
  HPDF_Page p = HPDF_AddPage(static_cast<HPDF_Doc>(doc_));
  if (!p) return fail("Não foi possível acrescentar uma página ao PDF.");
  HPDF_Page_SetWidth(p, static_cast<HPDF_REAL>(width));
  HPDF_Page_SetHeight(p, static_cast<HPDF_REAL>(height));
  pages_.push_back(p);
  page_ = p;
  width_ = width;
  height_ = height;
}

void PdfCanvas::usePage(int index) {
  page_ = pages_[index];
  width_ = HPDF_Page_GetWidth(page(page_));
  height_ = HPDF_Page_GetHeight(page(page_));
}

double PdfCanvas::measure(std::string_view text, const TextStyle& style) const {
  if (!fonts_[0] || text.empty()) return 0;
  const std::string s(text);
  const HPDF_TextWidth tw = HPDF_Font_TextWidth(font(fonts_[static_cast<int>(style.face)]),
                                                reinterpret_cast<const HPDF_BYTE*>(s.data()),
                                                static_cast<HPDF_UINT>(s.size()));
  return tw.width * style.size / 1000.0 + style.charSpace * static_cast<double>(tw.numchars);
}

std::vector<std::string> PdfCanvas::wrap(std::string_view text, const TextStyle& style,
                                         double width) const {
  std::vector<std::string> lines;
  size_t start = 0;
  while (true) {
    const size_t end = text.find('\n', start);
    const std::string_view paragraph =
        text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    std::string current;
    size_t p = 0;
    while (p <= paragraph.size()) {
      size_t q = paragraph.find(' ', p);
      if (q == std::string_view::npos) q = paragraph.size();
      std::string word(paragraph.substr(p, q - p));
      p = q + 1;
      if (word.empty() && q < paragraph.size()) continue;
      const std::string joined = current.empty() ? word : current + " " + word;
      if (current.empty() || measure(joined, style) <= width) {
        current = joined;
      } else {
        lines.push_back(current);
        current = word;
      }
      // A word wider than the line is cut after its last fitting "/" or "-", else between
      // characters.
      while (measure(current, style) > width && current.size() > 1) {
        size_t cut = current.size() - 1;
        while (cut > 1 && measure(current.substr(0, cut), style) > width) --cut;
        const size_t mark = current.find_last_of("/-", cut - 1);
        if (mark != std::string::npos && mark > 0) cut = mark + 1;
        lines.push_back(current.substr(0, cut));
        current = current.substr(cut);
      }
    }
    lines.push_back(current);
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return lines;
}

void PdfCanvas::fillRect(double x, double y, double w, double h, const Rgb& color) {
  if (!ok() || w <= 0 || h <= 0) return;
  HPDF_Page p = page(page_);
  setFill(p, color);
  HPDF_Page_Rectangle(p, static_cast<HPDF_REAL>(x), static_cast<HPDF_REAL>(height_ - y - h),
                      static_cast<HPDF_REAL>(w), static_cast<HPDF_REAL>(h));
  HPDF_Page_Fill(p);
}

void PdfCanvas::line(double x1, double y1, double x2, double y2, double width, const Rgb& color) {
  if (!ok() || width <= 0) return;
  HPDF_Page p = page(page_);
  HPDF_Page_SetLineWidth(p, static_cast<HPDF_REAL>(width));
  HPDF_Page_SetRGBStroke(p, static_cast<HPDF_REAL>(color.r / 255),
                         static_cast<HPDF_REAL>(color.g / 255),
                         static_cast<HPDF_REAL>(color.b / 255));
  HPDF_Page_MoveTo(p, static_cast<HPDF_REAL>(x1), static_cast<HPDF_REAL>(height_ - y1));
  HPDF_Page_LineTo(p, static_cast<HPDF_REAL>(x2), static_cast<HPDF_REAL>(height_ - y2));
  HPDF_Page_Stroke(p);
}

void PdfCanvas::text(double x, double top, double width, std::string_view text,
                     const TextStyle& style, TextAlign align) {
  if (!ok() || text.empty()) return;
  const double w = measure(text, style);
  const double left = align == TextAlign::kLeft     ? x
                      : align == TextAlign::kCenter ? x + (width - w) / 2
                                                    : x + width - w;
  // Helvetica rises 0.718 em above its baseline and falls 0.207 below; centre that in the line.
  const double baseline = top + style.size * ((style.lineHeight - 0.925) / 2 + 0.718);
  HPDF_Page p = page(page_);
  setFill(p, style.color);
  HPDF_Page_BeginText(p);
  HPDF_Page_SetFontAndSize(p, font(fonts_[static_cast<int>(style.face)]),
                           static_cast<HPDF_REAL>(style.size));
  HPDF_Page_SetCharSpace(p, static_cast<HPDF_REAL>(style.charSpace));
  const std::string s(text);
  HPDF_Page_TextOut(p, static_cast<HPDF_REAL>(left), static_cast<HPDF_REAL>(height_ - baseline),
                    s.c_str());
  HPDF_Page_EndText(p);
}

void PdfCanvas::image(const LogoImage& logo, double x, double y, double w, double h) {
  if (!ok()) return;
  HPDF_Doc doc = static_cast<HPDF_Doc>(doc_);
  const auto* bytes = reinterpret_cast<const HPDF_BYTE*>(logo.bytes.data());
  const auto size = static_cast<HPDF_UINT>(logo.bytes.size());
  // A logo the writer cannot read is left out, as any other unusable logo.
  HPDF_Error_Handler ignore = [](HPDF_STATUS, HPDF_STATUS, void*) {};
  HPDF_SetErrorHandler(doc, ignore);
  HPDF_Image img = logo.png ? HPDF_LoadPngImageFromMem(doc, bytes, size)
                            : HPDF_LoadJpegImageFromMem(doc, bytes, size);
  HPDF_ResetError(doc);
  HPDF_SetErrorHandler(doc, onError);
  if (!img) return;
  const double iw = HPDF_Image_GetWidth(img), ih = HPDF_Image_GetHeight(img);
  if (iw <= 0 || ih <= 0) return;
  const double scale = std::min(w / iw, h / ih);
  const double dw = iw * scale, dh = ih * scale;
  HPDF_Page_DrawImage(page(page_), img, static_cast<HPDF_REAL>(x + (w - dw) / 2),
                      static_cast<HPDF_REAL>(height_ - y - (h + dh) / 2),
                      static_cast<HPDF_REAL>(dw), static_cast<HPDF_REAL>(dh));
}

void PdfCanvas::setInfo(std::string_view title, std::string_view author) {
  if (!ok()) return;
  HPDF_Doc doc = static_cast<HPDF_Doc>(doc_);
  // Text strings as UTF-16 with its byte-order mark, which every reader takes.
  auto utf16 = [](std::string_view s) {
    std::string out = "\xFE\xFF";
    for (size_t p = 0; p < s.size();) {
      unsigned cp = decode(s, p);
      if (cp > 0xFFFF) {
        cp -= 0x10000;
        const unsigned hi = 0xD800 + (cp >> 10), lo = 0xDC00 + (cp & 0x3FF);
        for (unsigned u : {hi, lo}) {
          out += static_cast<char>(u >> 8);
          out += static_cast<char>(u & 0xFF);
        }
      } else {
        out += static_cast<char>(cp >> 8);
        out += static_cast<char>(cp & 0xFF);
      }
    }
    return out;
  };
  HPDF_SetInfoAttr(doc, HPDF_INFO_CREATOR, "Calvara");
  HPDF_SetInfoAttr(doc, HPDF_INFO_PRODUCER, "Calvara");
  // Written as hex strings, which may hold the zero bytes of UTF-16.
  const std::pair<const char*, std::string> entries[] = {{"Title", utf16(title)},
                                                         {"Author", utf16(author)}};
  for (const auto& [key, value] : entries) {
    HPDF_Dict_Add(
        doc->info, key,
        HPDF_Binary_New(doc->mmgr, reinterpret_cast<HPDF_BYTE*>(const_cast<char*>(value.data())),
                        static_cast<HPDF_UINT>(value.size())));
  }
  HPDF_Dict_Add(doc->catalog, "Lang", HPDF_String_New(doc->mmgr, "pt", nullptr));
}

std::string PdfCanvas::save() {
  if (!ok()) return {};
  HPDF_Doc doc = static_cast<HPDF_Doc>(doc_);
  if (HPDF_SaveToStream(doc) != HPDF_OK) {
    fail("Não foi possível gravar o PDF.");
    return {};
  }
  std::string out(HPDF_GetStreamSize(doc), '\0');
  HPDF_UINT32 size = static_cast<HPDF_UINT32>(out.size());
  HPDF_ResetStream(doc);
  if (HPDF_ReadFromStream(doc, reinterpret_cast<HPDF_BYTE*>(out.data()), &size) != HPDF_OK &&
      size != out.size()) {
    fail("Não foi possível ler o PDF gerado.");
    return {};
  }
  out.resize(size);
  return out;
}

}  // namespace calvara
