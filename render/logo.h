// The school's logo as both renderers place it: a PNG or JPEG data URL, decoded.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace calvara {

struct LogoImage {
  bool png = true;  // else JPEG
  std::string bytes;
};

// A base64 data URL of media type image/png, image/jpeg or image/jpg (any letter case); none for
// anything else, which the renderers leave out (other images are turned into PNG before they
// reach the renderers, where the platform can decode them).
std::optional<LogoImage> logoImage(const std::optional<std::string>& logo);

}  // namespace calvara

namespace calvara {

// Width and height in pixels from the PNG or JPEG header; none when it cannot be read.
std::optional<std::pair<int, int>> imageSize(const LogoImage& image);

}  // namespace calvara
