/*
 * Gathers the run folder, the engine path and a progress callback into a SolverRun, then hands it
 * to runSolver with the shared solver state. A folder or engine that cannot be found travels
 * inside the run as an error.
 */
#include "backend/commands/command_bodies.h"

namespace calvara {

namespace {

inline constexpr char kProgressEvent[] = "solver-progress";

Result<std::filesystem::path> resolved(const std::function<Result<std::filesystem::path>()>& find,
                                       const char* missing) {
  if (!find) return Error{missing};
  return find();
}

}  // namespace

Result<nlohmann::json> runSolverCommand(const CommandContext& context, const nlohmann::json& args) {
  SolverRun run{resolved(context.runFolder, "o programa não indica nenhuma pasta"),
                resolved(context.enginePath, "o programa não indica onde está o motor"),
                {}};
  if (context.emitEvent) {
    // Holds a reference to the context's emitter, so the context must outlive every progress call.
    run.onProgress = [&emit = context.emitEvent](const std::string& line) {
      emit(kProgressEvent, line);
    };
  }
  return textResult(runSolver(*context.solverState, stringArg(args, "problem"), run));
}

}  // namespace calvara
