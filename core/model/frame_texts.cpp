/*
 * Joins the school's name and year, or the file's name and its unsaved state, into ready display
 * texts; nothing is stored, so callers ask again after a change.
 */
#include "core/model/frame_texts.h"

#include "core/model/file_flows.h"

namespace calvara {

std::string schoolHeading(const SchoolInfo& school) {
  return "— " + school.name + " (" + std::to_string(school.year) + ")";
}

std::string fileStateText(const std::optional<std::string>& path, bool dirty) {
  std::string text = path ? fileNameOf(*path) : "Ainda não gravado";
  if (dirty) text += " • alterações por gravar";
  return text;
}

std::string saveSuggestion(const SchoolInfo& school) {
  return school.name + " " + std::to_string(school.year);
}

}  // namespace calvara
