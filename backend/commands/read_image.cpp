/*
 * Reads a logo chosen by the user, refusing a path not granted for kLogo before readImage touches
 * the disk.
 */
#include "backend/commands/command_bodies.h"

namespace calvara {

Result<nlohmann::json> readImageCommand(const CommandContext& context, const nlohmann::json& args) {
  const std::string& path = stringArg(args, "path");
  if (!context.grants->allows(path, PathUse::kLogo)) {
    return Error{"Não foi possível ler a imagem: " + notGrantedReason(PathUse::kLogo)};
  }
  return textResult(readImage(path, context.decodeImage));
}

}  // namespace calvara
