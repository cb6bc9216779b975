/*
 * Opens an exported file through the context's opener, but only when the path is granted for
 * kExported; a refused path never reaches openExport.
 */
#include "backend/commands/command_bodies.h"

namespace calvara {

Result<nlohmann::json> openExportCommand(const CommandContext& context,
                                         const nlohmann::json& args) {
  const std::string& path = stringArg(args, "path");
  if (!context.grants->allows(path, PathUse::kExported)) {
    return Error{"Não foi possível abrir " + path + ": " + notGrantedReason(PathUse::kExported)};
  }
  return nullResult(openExport(path, context.opener));
}

}  // namespace calvara
