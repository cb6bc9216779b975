#include "backend/commands/command_bodies.h"

namespace calvara {

Result<nlohmann::json> openExportCommand(const CommandContext& context,
                                         const nlohmann::json& args) {
  return nullResult(openExport(stringArg(args, "path"), context.opener));
}

}  // namespace calvara
