// How the file store names things: the extension test, the temporary file beside a document
// and the stem that names a document's backup copies.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace calvara {

// The part of the file name after its last ".", in ASCII lower case. A name without a dot, or
// whose only dot is its first character (".png"), has no extension.
std::optional<std::string> lowerExtension(const std::filesystem::path& path);

// escola.horario -> escola.horario.tmp, beside it; a name without extension gets ".horario.tmp".
std::filesystem::path documentTempPath(const std::filesystem::path& document);

// The file name without its last extension, as UTF-8 text ("escola" when there is no file name).
std::string documentStem(const std::filesystem::path& document);

}  // namespace calvara
