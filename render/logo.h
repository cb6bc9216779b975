// The school's logo as both renderers place it: a PNG or JPEG data URL decoded whole, by
// decoders that report damage instead of printing garbage or aborting, into 8-bit RGB with its
// alpha, whatever the file's depth, palette or colour model.
#pragma once

#include <string>
#include <string_view>

#include "core/util/result.h"

namespace calvara {

// Larger logos are refused before they are decoded.
inline constexpr int kMaxLogoSide = 4096;
// Decoded logos are scaled down to this longer side: the header prints them about 2 cm wide.
inline constexpr int kLogoPrintSide = 512;

struct LogoImage {
  int width = 0, height = 0;
  std::string rgb;    // 3 bytes a pixel, row after row
  std::string alpha;  // 1 byte a pixel; empty when the image is opaque
};

// A base64 data URL (any letter case) whose bytes are a PNG or a JPEG, whatever type the URL
// names, decoded and scaled to at most kLogoPrintSide pixels a side. Fails with the Portuguese
// reason: not such an image, damaged or cut short, or larger than kMaxLogoSide a side.
Result<LogoImage> decodeLogo(std::string_view dataUrl);

// The image as an 8-bit PNG file, for the workbook.
std::string logoPng(const LogoImage& image);

}  // namespace calvara
