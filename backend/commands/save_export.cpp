/*
 * Passes an export's target path and base64 data to saveExport.
 */
#include "backend/commands/command_bodies.h"

namespace calvara {

Result<nlohmann::json> saveExportCommand(const CommandContext&, const nlohmann::json& args) {
  return nullResult(saveExport(stringArg(args, "path"), stringArg(args, "dataBase64")));
}

}  // namespace calvara
