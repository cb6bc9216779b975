#include "render/logo.h"

#include "core/util/base64.h"
#include "core/util/text.h"

namespace calvara {
namespace {

std::string lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

}  // namespace

std::optional<LogoImage> logoImage(const std::optional<std::string>& logo) {
  if (!logo) return std::nullopt;
  const std::string_view url = trimText(*logo);
  const size_t comma = url.find(',');
  if (comma == std::string_view::npos) return std::nullopt;
  const std::string head = lower(url.substr(0, comma));
  LogoImage image;
  if (head == "data:image/png;base64") {
    image.png = true;
  } else if (head == "data:image/jpeg;base64" || head == "data:image/jpg;base64") {
    image.png = false;
  } else {
    return std::nullopt;
  }
  auto bytes = decodeBase64(url.substr(comma + 1));
  if (!bytes) return std::nullopt;
  image.bytes = std::move(*bytes);
  return image;
}

}  // namespace calvara

namespace calvara {

std::optional<std::pair<int, int>> imageSize(const LogoImage& image) {
  const std::string& b = image.bytes;
  auto byte = [&](size_t i) { return static_cast<unsigned char>(b[i]); };
  auto be16 = [&](size_t i) { return (byte(i) << 8) | byte(i + 1); };
  if (image.png) {
    if (b.size() < 24 || b.compare(12, 4, "IHDR") != 0) return std::nullopt;
    const int w = (be16(16) << 16) | be16(18), h = (be16(20) << 16) | be16(22);
    if (w <= 0 || h <= 0) return std::nullopt;
    return std::pair{w, h};
  }
  // JPEG: walk the segments up to a start-of-frame marker.
  size_t p = 2;
  while (p + 9 < b.size()) {
    if (byte(p) != 0xFF) return std::nullopt;
    const int marker = byte(p + 1);
    const size_t length = static_cast<size_t>(be16(p + 2));
    if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
      const int h = be16(p + 5), w = be16(p + 7);
      if (w <= 0 || h <= 0) return std::nullopt;
      return std::pair{w, h};
    }
    p += 2 + length;
  }
  return std::nullopt;
}

}  // namespace calvara
