#include <algorithm>
#include <cctype>
#include <sstream>

#include "backend/commands/command_bodies.h"

namespace calvara {

namespace {

// "png,jpg" → {"png", "jpg"}: the table's arguments are all texts.
std::vector<std::string> splitExtensions(const std::string& list) {
  std::vector<std::string> out;
  std::stringstream in(list);
  for (std::string item; std::getline(in, item, ',');) {
    if (!item.empty()) out.push_back(item);
  }
  return out;
}

bool endsWithExtension(const std::string& path, const std::string& extension) {
  if (path.size() <= extension.size() || path[path.size() - extension.size() - 1] != '.') {
    return false;
  }
  return std::equal(extension.begin(), extension.end(), path.end() - extension.size(),
                    [](char a, char b) { return std::tolower(a) == std::tolower(b); });
}

// The chosen path is the user's: granted, and for a save also with each extension of the
// filter added, as the page adds the school's when the name lacks it.
Result<nlohmann::json> runDialog(const CommandContext& context, const FileDialog& dialog,
                                 const nlohmann::json& args, std::string proposedName,
                                 bool saving) {
  if (!dialog) return Error{"A janela de escolha de ficheiros não está disponível."};
  const FileDialogRequest request{stringArg(args, "title"), stringArg(args, "filterName"),
                                  splitExtensions(stringArg(args, "extensions")),
                                  std::move(proposedName)};
  const std::optional<std::string> chosen = dialog(request);
  if (!chosen) return nlohmann::json(nullptr);
  context.grants->grant(*chosen);
  if (saving) {
    for (const std::string& extension : request.extensions) {
      if (!endsWithExtension(*chosen, extension)) context.grants->grant(*chosen + "." + extension);
    }
  }
  return nlohmann::json(*chosen);
}

}  // namespace

Result<nlohmann::json> openDialogCommand(const CommandContext& context,
                                         const nlohmann::json& args) {
  return runDialog(context, context.openDialog, args, {}, false);
}

Result<nlohmann::json> saveDialogCommand(const CommandContext& context,
                                         const nlohmann::json& args) {
  return runDialog(context, context.saveDialog, args, stringArg(args, "proposedName"), true);
}

}  // namespace calvara
