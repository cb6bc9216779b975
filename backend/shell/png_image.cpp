#include "backend/shell/png_image.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>

namespace calvara {

Result<std::string> imageAsPng(std::string_view bytes) {
  const QImage image =
      QImage::fromData(QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size())));
  if (image.isNull()) return Error{"a imagem não pôde ser lida"};
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "PNG")) return Error{"a imagem não pôde ser convertida em PNG"};
  return png.toStdString();
}

}  // namespace calvara
