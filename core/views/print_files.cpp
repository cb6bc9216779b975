#include "core/views/print_files.h"

#include <nlohmann/json.hpp>

#include "core/util/text.h"

namespace calvara {

std::string proposedExportName(std::string_view label, std::string_view schoolName, int year,
                               std::string_view extension) {
  const std::string base = "Horário - " + std::string(label) + " - " + std::string(schoolName) +
                           " " + std::to_string(year);
  return cleanName(base, "\\/:*?\"<>|", 150) + "." + std::string(extension);
}

std::string exportSavePath(std::optional<std::string_view> folder, std::string_view name) {
  if (!folder || folder->empty()) return std::string(name);
  const char separator = folder->find('\\') != std::string_view::npos ? '\\' : '/';
  return std::string(*folder) + separator + std::string(name);
}

std::string withExportExtension(std::string_view path, std::string_view extension) {
  const std::string suffix = "." + std::string(extension);
  bool ends = path.size() >= suffix.size();
  for (size_t i = 0; ends && i < suffix.size(); ++i) {
    const char c = path[path.size() - suffix.size() + i];
    const char lower = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    ends = lower == suffix[i];
  }
  return ends ? std::string(path) : std::string(path) + suffix;
}

std::optional<std::string> exportFolderOf(std::string_view path) {
  const size_t last = path.find_last_of("\\/");
  if (last == std::string_view::npos || last == 0) return std::nullopt;
  return std::string(path.substr(0, last));
}

PrintOptions storedPrintOptions(std::optional<std::string_view> stored) {
  PrintOptions options;
  if (!stored) return options;
  const nlohmann::json value = nlohmann::json::parse(*stored, nullptr, false);
  if (!value.is_object()) return options;
  auto field = [&](const char* key) {
    const auto it = value.find(key);
    return it == value.end() ? nlohmann::json() : *it;
  };
  const nlohmann::json color = field("color");
  options.color = color.is_boolean() ? color.get<bool>() : true;
  const nlohmann::json label = field("teacherLabel");
  options.teacherLabel = label == "code"   ? TeacherLabel::kCode
                         : label == "none" ? TeacherLabel::kNone
                                           : TeacherLabel::kName;
  options.signatures = field("signatures") != false;
  const nlohmann::json paper = field("paper");
  if (paper == "A4") options.paper = Paper::kA4;
  if (paper == "A3") options.paper = Paper::kA3;
  const nlohmann::json orientation = field("orientation");
  if (orientation == "landscape") options.orientation = Orientation::kLandscape;
  if (orientation == "portrait") options.orientation = Orientation::kPortrait;
  return options;
}

}  // namespace calvara
