#include "backend/commands/command_bodies.h"

namespace calvara {

Result<nlohmann::json> saveDocumentCommand(const CommandContext& context,
                                           const nlohmann::json& args) {
  const std::string& path = stringArg(args, "path");
  if (!context.grants->allows(path, PathUse::kSchool)) {
    return Error{"Não foi possível gravar em " + path + ": " + notGrantedReason(PathUse::kSchool)};
  }
  // A backup that cannot be made (a full disk under the data folder) need not block the save:
  // the user decides.
  const SaveWithoutBackup askUser = [&context](const std::string& backupFailure) {
    return context.confirm &&
           context.confirm(backupFailure + "\n\nGravar a escola sem cópia de segurança?");
  };
  const Status saved =
      saveDocument(path, stringArg(args, "content"), context.dataFolder(), context.clock, askUser);
  if (saved) context.grants->remember(path);
  return nullResult(saved);
}

}  // namespace calvara
