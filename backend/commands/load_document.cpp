#include "backend/commands/command_bodies.h"

namespace calvara {

Result<nlohmann::json> loadDocumentCommand(const CommandContext&, const nlohmann::json& args) {
  return textResult(loadDocument(stringArg(args, "path")));
}

}  // namespace calvara
