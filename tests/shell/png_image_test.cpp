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

TEST(PngImage, AWebpLogoBecomesAPngOfTheSamePicture) {
  const std::string webp = decodeBase64(kWebp).value();
  auto png = imageAsPng(webp);
  ASSERT_TRUE(png) << png.error();
  ASSERT_TRUE(png->starts_with("\x89PNG\r\n\x1a\n"));
  const QImage back = QImage::fromData(QByteArray::fromStdString(*png), "PNG");
  EXPECT_EQ(back.size(), QSize(6, 3));
  EXPECT_EQ(back.pixel(5, 2), QImage::fromData(QByteArray::fromStdString(webp)).pixel(5, 2));

  auto refused = imageAsPng(std::string_view("RIFF\x10\0\0\0WEBPVP8 garbage", 20));
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error(), "a imagem não pôde ser lida");
}

}  // namespace
}  // namespace calvara
