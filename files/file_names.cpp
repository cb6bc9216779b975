/*
 * Derives names from the text of a path alone, without touching the disk.
 */
#include "files/file_names.h"

#include "core/util/text.h"

namespace calvara {

std::optional<std::string> lowerExtension(const std::filesystem::path& path) {
  const std::string name = path.filename().string();
  const std::size_t dot = name.rfind('.');
  if (dot == std::string::npos || dot == 0) return std::nullopt;
  std::string extension = name.substr(dot + 1);
  for (char& c : extension) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return extension;
}

std::filesystem::path documentTempPath(const std::filesystem::path& document) {
  // Only the last extension is swapped, whatever it was: escola.bak also gives escola.horario.tmp.
  return std::filesystem::path(document).replace_extension("horario.tmp");
}

std::string documentStem(const std::filesystem::path& document) {
  // A path that ends in a slash has an empty file name too.
  if (document.filename().empty()) return "escola";
  return toUtf8Lossy(document.stem().string());
}

}  // namespace calvara
