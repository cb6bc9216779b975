/*
 * Builds the name and path proposed for a saved file and reads back the kept print options, each
 * function working on its arguments alone. A path that was saved to goes through exportFolderOf,
 * and the folder it gives can feed the next exportSavePath.
 */
#include "core/views/print_files.h"

#include <nlohmann/json.hpp>

#include "core/util/text.h"

namespace calvara {

std::string proposedExportName(std::string_view label, std::string_view schoolName, int year,
                               std::string_view extension) {
  const std::string base = "Horário - " + std::string(label) + " - " + std::string(schoolName) +
                           " " + std::to_string(year);
  // The extension is joined after the cleaning, so the cut at 150 characters can't remove it.
  return cleanName(base, "\\/:*?\"<>|", 150) + "." + std::string(extension);
}

std::string exportSavePath(std::optional<std::string_view> folder, std::string_view name) {
  if (!folder || folder->empty()) return std::string(name);
  const char separator = folder->find('\\') != std::string_view::npos ? '\\' : '/';
  return std::string(*folder) + separator + std::string(name);
}

std::optional<std::string> exportFolderOf(std::string_view path) {
  const size_t last = path.find_last_of("\\/");
  // "/a.pdf" gives none, since the text before its separator is empty; "C:\x\a.pdf" gives "C:\x".
  if (last == std::string_view::npos || last == 0) return std::nullopt;
  return std::string(path.substr(0, last));
}

PrintOptions storedPrintOptions(std::optional<std::string_view> stored) {
  PrintOptions options;
  if (!stored) return options;
  // With exceptions off, text that is not JSON parses to a discarded value, which the object check
  // below turns into the defaults.
  const nlohmann::json value = nlohmann::json::parse(*stored, nullptr, false);
  if (!value.is_object()) return options;
  auto field = [&](const char* key) {
    const auto it = value.find(key);
    return it == value.end() ? nlohmann::json() : *it;
  };
  const nlohmann::json color = field("color");
  options.color = color.is_boolean() ? color.get<bool>() : true;
  // Anything else than a text of the table gives the default.
  const auto text = [&](const char* key) {
    const nlohmann::json v = field(key);
    return v.is_string() ? v.get<std::string>() : std::string();
  };
  options.teacherLabel =
      valueOf(kTeacherLabelTexts, text("teacherLabel")).value_or(TeacherLabel::kName);
  // A missing field reads as null, which differs from false, so signatures stay on.
  options.signatures = field("signatures") != false;
  options.paper = valueOf(kPaperTexts, text("paper"));
  options.orientation = valueOf(kOrientationTexts, text("orientation"));
  return options;
}

}  // namespace calvara
