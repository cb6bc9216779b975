/*
 * Gives the UI the backups folder's path as text, or the error met in resolving it.
 */
#include "backend/commands/command_bodies.h"

namespace calvara {

Result<nlohmann::json> backupsFolderCommand(const CommandContext& context, const nlohmann::json&) {
  Result<std::filesystem::path> folder = backupsFolder(context.dataFolder());
  if (!folder) return Error{folder.error()};
  return nlohmann::json(folder->string());
}

}  // namespace calvara
