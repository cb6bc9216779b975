/*
 * Gives the page the recent list and removes entries from it; both commands leave locking and
 * storage to the grants object.
 */
#include "backend/commands/command_bodies.h"

namespace calvara {

Result<nlohmann::json> recentFilesCommand(const CommandContext& context, const nlohmann::json&) {
  return nlohmann::json(context.grants->recent());
}

Result<nlohmann::json> forgetRecentFileCommand(const CommandContext& context,
                                               const nlohmann::json& args) {
  context.grants->forget(stringArg(args, "path"));
  return nlohmann::json(nullptr);
}

}  // namespace calvara
