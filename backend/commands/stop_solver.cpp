/*
 * Stops the solver through the shared state, using the context's forced-stop delay.
 */
#include "backend/commands/command_bodies.h"

namespace calvara {

Result<nlohmann::json> stopSolverCommand(const CommandContext& context, const nlohmann::json&) {
  return nullResult(stopSolver(*context.solverState, context.forcedStopDelay));
}

}  // namespace calvara
