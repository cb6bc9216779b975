// A WebP logo as the renderers get it: turned into PNG by Qt's image plugins.
#include "backend/shell/png_image.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QImage>

#include "core/util/base64.h"

namespace calvara {
namespace {

// 6 × 3 pixels, lossless WebP.
constexpr char kWebp[] = "UklGRi4AAABXRUJQVlA4TCEAAAAvBYAAAJmM6H9sIgrf/4BCthGgIc5f5x6GQRnkmACktAsA";

// The PNG is read back and compared with Qt's own decoding of the WebP, so the expected colour is
// not written down here. In a 6 × 3 picture the pixel (5, 2) is the bottom right corner.
TEST(PngImage, AWebpLogoBecomesAPngOfTheSamePicture) {
  const std::string webp = decodeBase64(kWebp).value();
  auto png = imageAsPng(webp);
  ASSERT_TRUE(png) << png.error();
  ASSERT_TRUE(png->starts_with("\x89PNG\r\n\x1a\n"));
  const QImage back = QImage::fromData(QByteArray::fromStdString(*png), "PNG");
  EXPECT_EQ(back.size(), QSize(6, 3));
  EXPECT_EQ(back.pixel(5, 2), QImage::fromData(QByteArray::fromStdString(webp)).pixel(5, 2));

  // The explicit length keeps the zero bytes: a view made from the bare literal would end after
  // "RIFF\x10". Twenty bytes reach as far as "garb", so there is a WebP header with no picture
  // behind it.
  auto refused = imageAsPng(std::string_view("RIFF\x10\0\0\0WEBPVP8 garbage", 20));
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error(), "a imagem não pôde ser lida");
}

// 1 × 1 pixel PNG.
constexpr char kPng[] =
    "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk+"
    "M9QDwADhgGAWjR9awAAAABJRU5ErkJggg==";

// The first 45 bytes of a PNG still hold its signature (8 bytes) and its whole header chunk (25),
// so a check of the header alone would let the cut picture through.
TEST(PngImage, OnlyImagesQtDecodesWholeAreTaken) {
  const std::string png = decodeBase64(kPng).value();
  const struct {
    const char* name;
    std::string bytes;
    bool decodes;
  } cases[] = {
      {"a PNG", png, true},
      {"a WebP", decodeBase64(kWebp).value(), true},
      {"a PNG signature and garbage", png.substr(0, 8) + std::string(200, '\x5a'), false},
      {"a PNG cut in its picture data", png.substr(0, 45), false},
      {"a JPEG signature alone", "\xff\xd8\xff\xe0", false},
      {"nothing", "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Status decoded = decodeImage(c.bytes);
    EXPECT_EQ(decoded.ok(), c.decodes);
    if (!c.decodes) {
      EXPECT_EQ(decoded.error(), "a imagem não pôde ser lida");
    }
  }
}

}  // namespace
}  // namespace calvara
