// The logo as a reader sees it on the printed page: every kind of PNG and JPEG a phone, a scanner
// or a drawing program writes, decoded to its own colours and placed once.
#include "render/logo.h"

#include <turbojpeg.h>

#include "core/export/builders.h"
#include "logo_fixture.h"
#include "render/pdf.h"
#include "render_fixture.h"

namespace calvara {
namespace {

using testing::dataUrl;
using testing::pngFile;
using testing::run;

struct Colour {
  int r, g, b;
};
constexpr Colour kBlue{0x1f, 0x4e, 0x9a}, kGold{0xe0, 0xb0, 0x30}, kWhite{255, 255, 255};

// A JPEG of 16 × 8 pixels, its halves in two colours; CMYK ones store their inks inverted, as
// Adobe's programs write them, so that full values print white.
std::string jpegFile(Colour left, Colour right, bool cmyk) {
  const int width = 16, height = 8, channels = cmyk ? 4 : 3;
  std::string pixels;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const Colour c = x < width / 2 ? left : right;
      pixels += static_cast<char>(c.r);
      pixels += static_cast<char>(c.g);
      pixels += static_cast<char>(c.b);
      if (cmyk) pixels += '\xff';  // no black ink
    }
  }
  tjhandle handle = tjInitCompress();
  unsigned char* out = nullptr;
  unsigned long size = 0;
  tjCompress2(handle, reinterpret_cast<const unsigned char*>(pixels.data()), width,
              width * channels, height, cmyk ? TJPF_CMYK : TJPF_RGB, &out, &size, TJSAMP_444, 100,
              0);
  std::string file(reinterpret_cast<const char*>(out), size);
  tjFree(out);
  tjDestroy(handle);
  return file;
}

// Rows of 8 pixels × 4 of the two halves, each pixel given as its bytes.
std::string halves(std::string_view left, std::string_view right) {
  std::string out;
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 8; ++x) out += x < 4 ? left : right;
  }
  return out;
}

class LogoTest : public testing::RenderTest {
 protected:
  // The page as an RGB raster at 72 pixels per inch: one pixel a point.
  std::string page(const std::string& pdf) {
    run("pdftoppm -r 72 -f 1 -l 1 " + pdf + " " + (dir_ / "page").string());
    std::ifstream in(dir_ / "page-1.ppm", std::ios::binary);
    std::string magic;
    in >> magic >> width_ >> height_;
    int depth;
    in >> depth;
    in.get();
    std::string pixels(static_cast<size_t>(width_) * height_ * 3, '\0');
    in.read(pixels.data(), static_cast<std::streamsize>(pixels.size()));
    return pixels;
  }
  Colour at(const std::string& pixels, int x, int y) const {
    const size_t i = (static_cast<size_t>(y) * width_ + x) * 3;
    auto c = [&](size_t k) { return static_cast<unsigned char>(pixels[i + k]); };
    return {c(0), c(1), c(2)};
  }
  int width_ = 0, height_ = 0;
};

TEST_F(LogoTest, EveryKindOfLogoPrintsOnceInItsOwnColours) {
  const std::string blue16 = "\x1f\x1f\x4e\x4e\x9a\x9a", gold16 = "\xe0\xe0\xb0\xb0\x30\x30";
  const std::string palette = "\x1f\x4e\x9a\xe0\xb0\x30";
  const struct {
    const char* label;
    std::string file;
    Colour left, right;
    int tolerance;
    bool mask = false;  // has a soft mask for its transparency
  } cases[] = {
      {"8-bit RGB", testing::twoColourPng(), kBlue, kGold, 6},
      {"16-bit RGB",
       pngFile({.width = 8, .height = 4, .bitDepth = 16, .pixels = halves(blue16, gold16)}), kBlue,
       kGold, 6},
      {"1-bit palette",
       pngFile({.width = 8,
                .height = 4,
                .bitDepth = 1,
                .colorType = 3,
                .pixels = std::string(4, '\x0f'),
                .palette = palette}),
       kBlue, kGold, 6},
      {"palette with a transparent entry",
       pngFile({.width = 8,
                .height = 4,
                .colorType = 3,
                .pixels = halves(std::string_view("\0", 1), "\1"),
                .palette = palette,
                .transparency = std::string("\xff\x00", 2)}),
       kBlue, kWhite, 6, true},
      {"grey",
       pngFile({.width = 8, .height = 4, .colorType = 0, .pixels = halves("\x40", "\xc0")}),
       {0x40, 0x40, 0x40},
       {0xc0, 0xc0, 0xc0},
       6},
      {"16-bit grey and alpha",
       pngFile({.width = 8,
                .height = 4,
                .bitDepth = 16,
                .colorType = 4,
                .pixels = halves(std::string("\x40\x40\xff\xff"), std::string("\x40\x40\0\0", 4))}),
       {0x40, 0x40, 0x40},
       kWhite,
       6,
       true},
      {"RGBA",
       pngFile({.width = 8,
                .height = 4,
                .colorType = 6,
                .pixels = halves("\x1f\x4e\x9a\xff", std::string("\xe0\xb0\x30\0", 4))}),
       kBlue, kWhite, 6, true},
      {"JPEG", jpegFile(kBlue, kGold, false), kBlue, kGold, 20},
      {"CMYK JPEG", jpegFile(kBlue, kGold, true), kBlue, kGold, 20},
  };
  SchoolDocument doc = testing::exportSchool({"m1 0 0 1"});
  std::vector<ExportSheet> sheets =
      buildDocumentBatch(doc, {.kind = ExportKind::kTurmas, .classIds = {"k1", "k2"}}, {}).sheets;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    doc.school.logo = dataUrl("image/png", c.file);
    const auto bytes = makePdf(doc.school, sheets, {}, "01/02/2025");
    ASSERT_TRUE(bytes) << bytes.error();
    // One image in the file however many pages show it (a soft mask beside it when it has alpha).
    size_t images = 0;
    for (size_t p = bytes->find("/Subtype /Image"); p != std::string::npos;
         p = bytes->find("/Subtype /Image", p + 1)) {
      ++images;
    }
    EXPECT_EQ(images, c.mask ? 2u : 1u);
    // The logo box starts 2 and 3 points into the page's margins and is 56 × 46: a 2 : 1 logo
    // takes its width and the middle 28 points of its height. Each half is checked at its two
    // quarters, across and down, so that a picture drawn twice at half size fails too.
    const std::string pixels = page(save("logo.pdf", *bytes));
    for (int y : {47, 61}) {
      for (int x : {37, 51, 65, 79}) {
        const Colour want = x < 58 ? c.left : c.right;
        const Colour got = at(pixels, x, y);
        EXPECT_NEAR(got.r, want.r, c.tolerance) << x << "," << y;
        EXPECT_NEAR(got.g, want.g, c.tolerance) << x << "," << y;
        EXPECT_NEAR(got.b, want.b, c.tolerance) << x << "," << y;
      }
    }
  }
}

// A JPEG cut short would print its missing rows grey: it is damage, as a PNG's would be.
TEST(DecodeLogoTest, AJpegCutShortIsDamaged) {
  const std::string jpeg = jpegFile(kBlue, kGold, false);
  EXPECT_TRUE(decodeLogo(testing::dataUrl("image/jpeg", jpeg)));
  const auto cut = decodeLogo(testing::dataUrl("image/jpeg", jpeg.substr(0, jpeg.size() / 2)));
  ASSERT_FALSE(cut);
  EXPECT_EQ(cut.error(), "A imagem está danificada ou incompleta e não pode ser usada.");
}

}  // namespace
}  // namespace calvara
