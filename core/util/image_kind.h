// What kind of image a logo's bytes are, told by the bytes themselves: a file renamed .png, or a
// data URL that names one type and holds another, is judged by what it holds.
#pragma once

#include <optional>
#include <string_view>

namespace calvara {

enum class ImageKind { kPng, kJpeg, kWebp };

// The kind the first bytes show (PNG signature, JPEG start of image, RIFF … WEBP); none for
// anything else.
std::optional<ImageKind> imageKind(std::string_view bytes);

// "image/png", "image/jpeg" or "image/webp".
std::string_view imageMediaType(ImageKind kind);

}  // namespace calvara
