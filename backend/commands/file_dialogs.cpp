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

Result<nlohmann::json> runDialog(const FileDialog& dialog, const nlohmann::json& args,
                                 std::string proposedName) {
  if (!dialog) return Error{"A janela de escolha de ficheiros não está disponível."};
  const FileDialogRequest request{stringArg(args, "title"), stringArg(args, "filterName"),
                                  splitExtensions(stringArg(args, "extensions")),
                                  std::move(proposedName)};
  const std::optional<std::string> chosen = dialog(request);
  if (!chosen) return nlohmann::json(nullptr);
  return nlohmann::json(*chosen);
}

}  // namespace

Result<nlohmann::json> openDialogCommand(const CommandContext& context,
                                         const nlohmann::json& args) {
  return runDialog(context.openDialog, args, {});
}

Result<nlohmann::json> saveDialogCommand(const CommandContext& context,
                                         const nlohmann::json& args) {
  return runDialog(context.saveDialog, args, stringArg(args, "proposedName"));
}

}  // namespace calvara
