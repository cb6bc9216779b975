// Running the timetable engine: the problem goes to a file, the engine runs as a child process
// with the input, output and stop-file paths, its progress lines go to a callback as they come,
// and the result file's text comes back unread. Stopping creates the stop file and terminates the
// engine by force if it has not ended after a delay.
//
// A plain C++ API shared by the window's run_solver and stop_solver commands and by the command
// line. runSolver blocks its calling thread until the engine has ended; every other call returns
// at once. Failures are one Portuguese message each.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "core/util/result.h"
#include "runner/solver_state.h"

namespace calvara {

inline constexpr char kEngineProgramName[] = "calvara-solver";
// How long an engine asked to stop may take before it is terminated.
inline constexpr std::chrono::milliseconds kForcedStopDelay{20'000};

// The three files of one run, all in the run folder and named from its stamp.
struct RunFiles {
  std::filesystem::path problem;  // problema-STAMP.json
  std::filesystem::path result;   // resultado-STAMP.json
  std::filesystem::path stop;     // parar-STAMP
};
RunFiles runFiles(const std::filesystem::path& folder, RunStamp stamp);

// Where the programs in `programFolder` find the engine: beside themselves (the build tree), or
// else in the installed package's folder for helper programs (…/bin → …/lib/calvara).
std::filesystem::path enginePathFor(const std::filesystem::path& programFolder);

// `program` when it is a file this process may execute; otherwise the reason, naming it.
Result<std::filesystem::path> findEngine(const std::filesystem::path& program);

// One progress line of the engine: invalid UTF-8 replaced, surrounding white space removed.
using ProgressSink = std::function<void(const std::string& line)>;

struct SolverRun {
  // The folder for the run files (created with its parents), or why it could not be found.
  Result<std::filesystem::path> runFolder;
  // The engine program (see findEngine), or why it could not be found.
  Result<std::filesystem::path> engine;
  // Called on the running thread, in order, for every line the engine writes to its standard
  // error, empty ones too. Whatever it throws is ignored. May be empty.
  ProgressSink onProgress;
};

// Runs the engine on `problem` and returns the result file's text, whatever the exit code,
// once the engine has ended. Fails when another run of `state` is under way. The run files are
// deleted before it returns; until then the run holds a lock on its problem file, which makes
// them its own. Call it on a thread that lives until it returns: the engine ends with the thread
// that started it (see ChildProcess).
Result<std::string> runSolver(SolverState& state, std::string_view problem, const SolverRun& run);

// Removes from `folder` the run files that no run holds: those a run killed with its program left
// behind. A run going on in another program (the window, the command line) keeps its files.
void removeAbandonedRunFiles(const std::filesystem::path& folder);

// Asks the running engine to stop by writing its stop file and arms its termination after
// `forcedStopDelay`, also when the file cannot be written (the failure is still reported).
// Succeeds without doing anything when no engine runs.
Status stopSolver(SolverState& state, std::chrono::milliseconds forcedStopDelay = kForcedStopDelay);

}  // namespace calvara
