#include "backend/commands/command_bodies.h"

namespace calvara {

Result<nlohmann::json> saveDocumentCommand(const CommandContext& context,
                                           const nlohmann::json& args) {
  return nullResult(saveDocument(stringArg(args, "path"), stringArg(args, "content"),
                                 context.dataFolder(), context.clock));
}

}  // namespace calvara
