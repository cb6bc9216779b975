#include "backend/commands/command_bodies.h"

namespace calvara {

// The school file the program was started with, once: null after the first call. The user named
// it, so it may be opened (and saved once it reads as a school).
Result<nlohmann::json> takeFileToOpenCommand(const CommandContext& context, const nlohmann::json&) {
  const std::optional<std::string> path = context.fileToOpen->take();
  if (!path) return nlohmann::json(nullptr);
  context.grants->grant(*path, PathUse::kOpenSchool);
  return nlohmann::json(*path);
}

}  // namespace calvara
