/*
 * Tells an image's format from its leading signature bytes and names the matching media type.
 */
#include "core/util/image_kind.h"

namespace calvara {

std::optional<ImageKind> imageKind(std::string_view bytes) {
  if (bytes.starts_with("\x89PNG\r\n\x1a\n")) return ImageKind::kPng;
  if (bytes.starts_with("\xff\xd8\xff")) return ImageKind::kJpeg;
  // RIFF also wraps other formats, such as WAV, so the tag at offset 8, after the four size bytes,
  // decides.
  if (bytes.size() >= 12 && bytes.starts_with("RIFF") && bytes.substr(8, 4) == "WEBP") {
    return ImageKind::kWebp;
  }
  return std::nullopt;
}

std::string_view imageMediaType(ImageKind kind) {
  switch (kind) {
    case ImageKind::kPng:
      return "image/png";
    case ImageKind::kJpeg:
      return "image/jpeg";
    case ImageKind::kWebp:
      return "image/webp";
  }
  return "image/png";
}

}  // namespace calvara
