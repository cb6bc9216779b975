/*
 * Decodes image bytes held in memory with Qt, either just to learn whether they can be read or to
 * write them out again as PNG.
 */
#include "backend/shell/png_image.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>

namespace calvara {

namespace {

QImage decoded(std::string_view bytes) {
  // fromRawData does not copy, so `bytes` must stay alive during decoding; the returned image has
  // its own pixels.
  return QImage::fromData(
      QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

constexpr char kUnreadable[] = "a imagem não pôde ser lida";

}  // namespace

Status decodeImage(std::string_view bytes) {
  if (decoded(bytes).isNull()) return Error{kUnreadable};
  return okStatus();
}

Result<std::string> imageAsPng(std::string_view bytes) {
  const QImage image = decoded(bytes);
  if (image.isNull()) return Error{kUnreadable};
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "PNG")) return Error{"a imagem não pôde ser convertida em PNG"};
  return png.toStdString();
}

}  // namespace calvara
