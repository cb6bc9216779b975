#include "backend/commands/command_bodies.h"

namespace calvara {

Result<nlohmann::json> readImageCommand(const CommandContext&, const nlohmann::json& args) {
  return textResult(readImage(stringArg(args, "path")));
}

}  // namespace calvara
