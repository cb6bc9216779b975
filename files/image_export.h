// The small file steps of logos and exports: reading a logo image into a data URL, writing an
// exported PDF or XLSX file safely, and opening it with the system's application.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "core/util/result.h"

namespace calvara {

inline constexpr char kDamagedImageMessage[] =
    "A imagem está danificada ou incompleta e não pode ser usada.";

// 3 MiB; an image of exactly this size is accepted.
inline constexpr std::uintmax_t kMaxImageBytes = 3 * 1024 * 1024;

// Opens a file with the system's default application for its type, without waiting for it.
// On failure the error is the platform's own text.
using FileOpener = std::function<Status(const std::filesystem::path&)>;

// Decodes an image's bytes whole, as the platform would to show or print it: fails when it
// cannot, with its reason.
using ImageDecoder = std::function<Status(std::string_view bytes)>;

// "data:image/png;base64,..." for a .png, .jpg, .jpeg or .webp file of at most 3 MiB whose bytes
// are a PNG, JPEG or WebP image (the media type is the one the bytes show) that `decodes`
// accepts. The size is tested before the extension, the extension before the bytes.
Result<std::string> readImage(const std::filesystem::path& path, const ImageDecoder& decodes);

// Writes an exported file's bytes to `path` (.pdf or .xlsx) through the safe write, the
// temporary file's size checked before it replaces whatever was there.
Status saveExport(const std::filesystem::path& path, std::string_view bytes);

// Asks `opener` to open an existing .pdf or .xlsx file.
Status openExport(const std::filesystem::path& path, const FileOpener& opener);

}  // namespace calvara
