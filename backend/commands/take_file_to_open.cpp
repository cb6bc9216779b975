#include "backend/commands/command_bodies.h"

namespace calvara {

// The school file the program was started with, once: null after the first call.
Result<nlohmann::json> takeFileToOpenCommand(const CommandContext& context, const nlohmann::json&) {
  const std::optional<std::string> path = context.fileToOpen->take();
  return path ? nlohmann::json(*path) : nlohmann::json(nullptr);
}

}  // namespace calvara
