/*
 * Serves the open and save choosers through one routine; they differ only in the dialog used, the
 * proposed name and the extension step. The page's purpose is looked up, the native dialog is
 * shown, and the chosen path is granted before it is returned, so it already has its grant when
 * the page first names it.
 */
#include "backend/commands/command_bodies.h"
#include "backend/commands/dialog_purposes.h"
#include "core/model/file_flows.h"

namespace calvara {

namespace {

// The chosen path is the user's, granted for the purpose's use only; a save's ends in the
// purpose's extension, added here when the name lacks it.
Result<nlohmann::json> runDialog(const CommandContext& context, DialogKind kind,
                                 const nlohmann::json& args, std::string proposedName) {
  const bool saving = kind == DialogKind::kSave;
  const FileDialog& dialog = saving ? context.saveDialog : context.openDialog;
  if (!dialog) return Error{"A janela de escolha de ficheiros não está disponível."};
  const std::string& name = stringArg(args, "purpose");
  const DialogPurpose* purpose = findDialogPurpose(kind, name);
  // The kind counts here: "pdf" asked of the open dialog is refused.
  if (!purpose) return Error{"Escolha de ficheiro desconhecida: " + name + "."};
  const FileDialogRequest request{std::string(purpose->title), std::string(purpose->filterName),
                                  purpose->extensions, std::move(proposedName)};
  std::optional<std::string> chosen = dialog(request);
  if (!chosen) return nlohmann::json(nullptr);
  // Comes before the grant, so the path granted is the one returned: "turma" becomes "turma.pdf"
  // in both. A save purpose therefore needs at least one extension.
  if (saving) chosen = withExtension(*chosen, purpose->extensions.front());
  context.grants->grant(*chosen, purpose->use);
  return nlohmann::json(*chosen);
}

}  // namespace

Result<nlohmann::json> openDialogCommand(const CommandContext& context,
                                         const nlohmann::json& args) {
  return runDialog(context, DialogKind::kOpen, args, {});
}

Result<nlohmann::json> saveDialogCommand(const CommandContext& context,
                                         const nlohmann::json& args) {
  return runDialog(context, DialogKind::kSave, args, stringArg(args, "proposedName"));
}

}  // namespace calvara
