/*
 * Passes the page's request to close on to the context's hook and answers null.
 */
#include "backend/commands/command_bodies.h"

namespace calvara {

Result<nlohmann::json> closeWindowCommand(const CommandContext& context, const nlohmann::json&) {
  if (!context.closeWindow) return Error{"A janela do Calvara não está disponível."};
  context.closeWindow();
  return nlohmann::json(nullptr);
}

}  // namespace calvara
