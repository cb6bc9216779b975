/*
 * Draws on PDF pages through libharu, in points measured from the top left corner, which each
 * drawing call turns into PDF's bottom-left origin. Measuring, wrapping and printing all pass text
 * through pdfChar, so the widths used for layout are those of the characters printed. The first
 * error is kept in error_; after it the drawing calls do nothing and save returns an empty string,
 * so callers can draw everything and check ok() at the end. Pages, fonts and images are handles
 * owned by the one document.
 */
#include "render/pdf_canvas.h"

#include <hpdf.h>
#include <hpdf_doc.h>
#include <hpdf_font.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "core/util/text.h"
#include "render/printable_text.h"

namespace calvara {
namespace {

// libharu calls this from its own C code, so the error is recorded for later rather than thrown
// through it.
void onError(HPDF_STATUS code, HPDF_STATUS detail, void* user) {
  auto* canvas = static_cast<PdfCanvas*>(user);
  canvas->fail("Erro do gerador de PDF (" + std::to_string(code) + "/" + std::to_string(detail) +
               ").");
}

// The character as the PDF prints it: the writer's Unicode fonts take 16-bit codes only, and
// tabs and line breaks inside a line are blanks.
char32_t pdfChar(std::string_view text, size_t& p) {
  const char32_t c = nextPrintable(text, p);
  if (c == '\t' || c == '\n' || c == '\r') return U' ';
  // The 16-bit limit also keeps the character inside the advance tables, which have 0x10000
  // entries a face.
  return c > 0xFFFF ? 0xFFFD : c;
}

std::string pdfText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t p = 0; p < text.size();) appendUtf8(out, pdfChar(text, p));
  return out;
}

// libharu's fonts with Unicode text carry the character's code as its CID, but the ToUnicode map
// it writes maps every code to CID 0, which readers reject: text would not copy or search. The
// right map is the identity, written in ranges of one high byte (surrogates have none).
const std::string& identityToUnicode() {
  // Built on the first call and shared afterwards. The 256 high bytes less the 8 of the surrogates
  // give 248 ranges, in blocks of 100, 100 and 48.
  static const std::string map = [] {
    std::string ranges;
    int inBlock = 0;
    auto hex = [](int v) {
      static constexpr char kDigits[] = "0123456789ABCDEF";
      return std::string{kDigits[v >> 4], kDigits[v & 15]};
    };
    std::string blocks;
    // A block opens with its number of entries, so its ranges are gathered before the block is
    // written.
    auto flush = [&] {
      if (inBlock == 0) return;
      blocks += std::to_string(inBlock) + " beginbfrange\n" + ranges + "endbfrange\n";
      ranges.clear();
      inBlock = 0;
    };
    for (int high = 0; high < 256; ++high) {
      if (high >= 0xD8 && high <= 0xDF) continue;
      ranges += "<" + hex(high) + "00> <" + hex(high) + "FF> <" + hex(high) + "00>\n";
      if (++inBlock == 100) flush();  // readers take at most 100 entries a block
    }
    flush();
    return "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
           "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
           "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
           "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n" +
           blocks + "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
  }();
  return map;
}

HPDF_Page page(HPDF_HANDLE h) { return static_cast<HPDF_Page>(h); }
HPDF_Font font(HPDF_HANDLE h) { return static_cast<HPDF_Font>(h); }

void setFill(HPDF_Page p, const Rgb& c) {
  HPDF_Page_SetRGBFill(p, static_cast<HPDF_REAL>(c.r / 255), static_cast<HPDF_REAL>(c.g / 255),
                       static_cast<HPDF_REAL>(c.b / 255));
}

}  // namespace

PdfCanvas::PdfCanvas() {
  // libharu keeps this address for onError, so the canvas must stay where it was built.
  HPDF_Doc doc = HPDF_New(onError, this);
  doc_ = doc;
  if (!doc) {
    fail("Não foi possível iniciar o gerador de PDF.");
    return;
  }
  HPDF_SetCompressionMode(doc, HPDF_COMP_ALL);
  // Must precede HPDF_GetFont below, which asks for the "UTF-8" encoding by name.
  HPDF_UseUTFEncodings(doc);
  const char* files[3] = {"LiberationSans-Regular.ttf", "LiberationSans-Bold.ttf",
                          "LiberationSans-Italic.ttf"};
  for (int i = 0; i < 3; ++i) {
    const std::string path = std::string(kFontFolder) + "/" + files[i];
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
      fail("Falta o tipo de letra " + path + " (pacote fonts-liberation2).");
      return;
    }
    const char* name = HPDF_LoadTTFontFromFile(doc, path.c_str(), HPDF_TRUE);
    HPDF_Font f = name ? HPDF_GetFont(doc, name, "UTF-8") : nullptr;
    if (!f) {
      fail("Não foi possível ler o tipo de letra " + path + ".");
      return;
    }
    auto* attr = static_cast<HPDF_FontAttr>(f->attr);
    // The font's map is still in memory here: its content is dropped and replaced before the
    // document is saved.
    if (attr->cmap_stream) {
      HPDF_MemStream_FreeData(attr->cmap_stream->stream);
      HPDF_Stream_WriteStr(attr->cmap_stream->stream, identityToUnicode().c_str());
    }
    fonts_[i] = f;
    // -1 marks a width not yet asked for; advance() fills the table in as characters turn up.
    advances_[i].assign(0x10000, -1);
  }
}

PdfCanvas::~PdfCanvas() {
  if (doc_) HPDF_Free(static_cast<HPDF_Doc>(doc_));
}

// Later errors often follow from the first, so only the first message is kept.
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

// index must be from 0 to pageCount() - 1, in the order of addPage. The size is restored too,
// because the drawing calls flip y with height_.
void PdfCanvas::usePage(int index) {
  page_ = pages_[index];
  width_ = HPDF_Page_GetWidth(page(page_));
  height_ = HPDF_Page_GetHeight(page(page_));
}

double PdfCanvas::advance(Face face, char32_t c) const {
  const int i = static_cast<int>(face);
  // Without a font the width is 0, so layout can still run after a failed start.
  if (!fonts_[i]) return 0;
  short& w = advances_[i][c];
  if (w < 0) w = static_cast<short>(HPDF_Font_GetUnicodeWidth(font(fonts_[i]), c));
  return w;
}

// Treats text as one line. Three characters of 500 units at size 8 measure 1500 × 8 / 1000 = 12; a
// charSpace of 0.5 adds 1.5, as it is counted after the last character too.
double PdfCanvas::measure(std::string_view text, const TextStyle& style) const {
  double units = 0;
  size_t count = 0;
  for (size_t p = 0; p < text.size(); ++count) units += advance(style.face, pdfChar(text, p));
  return units * style.size / 1000.0 + style.charSpace * static_cast<double>(count);
}

// Splits at each '\n', then fills lines word by word. Runs of blanks become one space, and blanks
// at either end of a line are dropped. Empty text gives one empty line, and "a\n" gives "a" and an
// empty line.
std::vector<std::string> PdfCanvas::wrap(std::string_view text, const TextStyle& style,
                                         double width) const {
  auto widthOf = [&](char32_t c) {
    return advance(style.face, c) * style.size / 1000.0 + style.charSpace;
  };
  const double space = widthOf(U' ');
  std::vector<std::string> lines;
  struct Char {
    size_t end;  // byte offset in the word after this character
    double width;
    bool mark;  // "/" or "-", after which a long word is best broken
  };
  std::vector<Char> chars;
  std::string word;
  size_t start = 0;
  while (true) {
    const size_t end = std::min(text.find('\n', start), text.size());
    std::string line;
    double lineWidth = 0;
    size_t p = start;
    // Words end at blanks, and at the control characters printed as blanks.
    auto blankAt = [&](size_t at, size_t& next) {
      next = at;
      return pdfChar(text, next) == U' ';
    };
    while (true) {
      size_t next = p;
      while (p < end && blankAt(p, next)) p = next;
      if (p >= end) break;
      word.clear();
      chars.clear();
      double wordWidth = 0;
      while (p < end) {
        size_t after = p;
        const char32_t c = pdfChar(text, after);
        if (c == U' ') break;
        p = after;
        appendUtf8(word, c);
        chars.push_back({word.size(), widthOf(c), c == '/' || c == '-'});
        wordWidth += chars.back().width;
      }
      // In a width of 50, a line of 30 and a space of 2.5 take a word of 15 (47.5) but not one of
      // 20 (52.5).
      if (!line.empty() && lineWidth + space + wordWidth <= width) {
        line += ' ';
        line += word;
        lineWidth += space + wordWidth;
        continue;
      }
      if (!line.empty()) lines.push_back(std::move(line));
      // The word starts a line; while it is wider than the line, its first part that fits
      // (at least one character) goes on a line of its own.
      size_t from = 0;  // first character of what is left of the word
      // Each turn takes at least one character and the last one always stays, so the loop ends
      // even if a single character is wider than the line.
      while (wordWidth > width && chars.size() - from > 1) {
        size_t cut = from + 1;  // one past the last character that goes
        double w = chars[from].width;
        while (cut < chars.size() && w + chars[cut].width <= width) w += chars[cut++].width;
        // Looks back for a mark to break after, provided the piece keeps at least two characters.
        // With characters 10 wide and a width of 65, "Ab/cdefgh" fits six, but the cut moves back
        // to 3: "Ab/" goes and "cdefgh", now 60 wide, starts the next line.
        for (size_t k = cut - 1; k > from + 1; --k) {
          if (chars[k - 1].mark) {
            cut = k;
            break;
          }
        }
        // Cuts fall on the byte offsets where characters end, so a multi-byte UTF-8 character is
        // not split.
        const size_t first = from == 0 ? 0 : chars[from - 1].end;
        lines.push_back(word.substr(first, chars[cut - 1].end - first));
        for (size_t k = from; k < cut; ++k) wordWidth -= chars[k].width;
        from = cut;
      }
      const size_t first = from == 0 ? 0 : chars[from - 1].end;
      line = word.substr(first);
      lineWidth = wordWidth;
    }
    // Pushed even when empty, which keeps blank lines in the text.
    lines.push_back(std::move(line));
    if (end == text.size()) break;
    start = end + 1;
  }
  return lines;
}

void PdfCanvas::fillRect(double x, double y, double w, double h, const Rgb& color) {
  if (!ok() || w <= 0 || h <= 0) return;
  HPDF_Page p = page(page_);
  setFill(p, color);
  // PDF wants the lower edge, measured from the bottom: on a page 595 high, y 40 and h 10 give
  // 545.
  HPDF_Page_Rectangle(p, static_cast<HPDF_REAL>(x), static_cast<HPDF_REAL>(height_ - y - h),
                      static_cast<HPDF_REAL>(w), static_cast<HPDF_REAL>(h));
  HPDF_Page_Fill(p);
}

void PdfCanvas::line(double x1, double y1, double x2, double y2, double width, const Rgb& color) {
  // PDF draws a line of width 0 as the thinnest the device can, so none is drawn here.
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

// Prints one line without wrapping or clipping: text wider than width runs over on the right, on
// both sides or on the left, by its alignment. At size 10 with a line height of 1.15 the baseline
// falls 8.305 below top.
void PdfCanvas::text(double x, double top, double width, std::string_view text,
                     const TextStyle& style, TextAlign align) {
  if (!ok() || text.empty()) return;
  const std::string s = pdfText(text);
  const double w = measure(s, style);
  const double left = align == TextAlign::kLeft     ? x
                      : align == TextAlign::kCenter ? x + (width - w) / 2
                                                    : x + width - w;
  // The face rises 0.718 em above its baseline and falls 0.207 below; centre that in the line.
  const double baseline = top + style.size * ((style.lineHeight - 0.925) / 2 + 0.718);
  HPDF_Page p = page(page_);
  setFill(p, style.color);
  HPDF_Page_BeginText(p);
  HPDF_Page_SetFontAndSize(p, font(fonts_[static_cast<int>(style.face)]),
                           static_cast<HPDF_REAL>(style.size));
  HPDF_Page_SetCharSpace(p, static_cast<HPDF_REAL>(style.charSpace));
  HPDF_Page_TextOut(p, static_cast<HPDF_REAL>(left), static_cast<HPDF_REAL>(height_ - baseline),
                    s.c_str());
  HPDF_Page_EndText(p);
}

std::optional<PdfImage> PdfCanvas::embed(const LogoImage& logo) {
  if (!ok() || logo.width <= 0 || logo.height <= 0) return std::nullopt;
  HPDF_Doc doc = static_cast<HPDF_Doc>(doc_);
  auto raw = [&](const std::string& bytes, HPDF_ColorSpace space) {
    return HPDF_LoadRawImageFromMem(doc, reinterpret_cast<const HPDF_BYTE*>(bytes.data()),
                                    static_cast<HPDF_UINT>(logo.width),
                                    static_cast<HPDF_UINT>(logo.height), space, 8);
  };
  HPDF_Image image = raw(logo.rgb, HPDF_CS_DEVICE_RGB);
  if (!image) return std::nullopt;
  // Empty alpha means an opaque logo, which needs no mask.
  if (!logo.alpha.empty()) {
    HPDF_Image mask = raw(logo.alpha, HPDF_CS_DEVICE_GRAY);
    if (!mask || HPDF_Image_AddSMask(image, mask) != HPDF_OK) return std::nullopt;
    doc->pdf_version = std::max(doc->pdf_version, HPDF_VER_14);  // soft masks came with 1.4
  }
  return PdfImage{image, static_cast<double>(logo.width), static_cast<double>(logo.height)};
}

void PdfCanvas::image(const PdfImage& img, double x, double y, double w, double h) {
  if (!ok()) return;
  // The smaller ratio fits the whole picture in the box without distortion. A 200 × 100 logo in a
  // box of 56 × 46 is scaled by 0.28 to 56 × 28, with 9 points free above and below.
  const double scale = std::min(w / img.width, h / img.height);
  const double dw = img.width * scale, dh = img.height * scale;
  HPDF_Page_DrawImage(page(page_), static_cast<HPDF_Image>(img.handle),
                      static_cast<HPDF_REAL>(x + (w - dw) / 2),
                      static_cast<HPDF_REAL>(height_ - y - (h + dh) / 2),
                      static_cast<HPDF_REAL>(dw), static_cast<HPDF_REAL>(dh));
}

void PdfCanvas::setInfo(std::string_view title, std::string_view author) {
  if (!ok()) return;
  HPDF_Doc doc = static_cast<HPDF_Doc>(doc_);
  // Text strings as UTF-16 with its byte-order mark, which every reader takes.
  auto utf16 = [](std::string_view s) {
    std::string out = "\xFE\xFF";
    auto unit = [&](unsigned u) {
      out += static_cast<char>(u >> 8);
      out += static_cast<char>(u & 0xFF);
    };
    for (size_t p = 0; p < s.size();) {
      unsigned cp = nextPrintable(s, p);
      if (cp > 0xFFFF) {
        // Characters beyond 16 bits become a surrogate pair: U+1F600 leaves 0xF600, written as
        // D83D DE00.
        cp -= 0x10000;
        unit(0xD800 + (cp >> 10));
        unit(0xDC00 + (cp & 0x3FF));
      } else {
        unit(cp);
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
    // libharu copies the bytes, so entries may end with this function; the const_cast only
    // satisfies its signature.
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
  // Reading up to the end of the stream may report a status other than OK, so it counts as a
  // failure only when bytes are missing too. size comes back as the number of bytes read.
  if (HPDF_ReadFromStream(doc, reinterpret_cast<HPDF_BYTE*>(out.data()), &size) != HPDF_OK &&
      size != out.size()) {
    fail("Não foi possível ler o PDF gerado.");
    return {};
  }
  out.resize(size);
  return out;
}

}  // namespace calvara
